/*
 * Keeps the single hook table; each set replaces every hook.
 */
#include "turn_screens.h"

namespace {
TurnScreens g_screens;
}  // namespace

void turn_screens_set(const TurnScreens& screens) { g_screens = screens; }
const TurnScreens& turn_screens() { return g_screens; }
