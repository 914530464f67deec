/*
 * Keeps one shared hook set; setting it replaces every hook together.
 */
#include "combat_screens.h"

namespace {
CombatScreens g_screens;
}  // namespace

void combat_screens_set(const CombatScreens& screens) { g_screens = screens; }
const CombatScreens& combat_screens() { return g_screens; }
