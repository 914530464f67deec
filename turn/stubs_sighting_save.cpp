// Stand-in until the sighting module keeps its bits: they are held here, so
// a save and a load carry them unchanged.
#include "sighting_save.h"

namespace {
SIGHT_SAVE g_sight{};
}

void sight_save_get(SIGHT_SAVE* out) { *out = g_sight; }
void sight_save_set(const SIGHT_SAVE& in) { g_sight = in; }
