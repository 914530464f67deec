// The screens a battle rule opens above the battle screens: the player's
// landing of a formation whose carriers or airfield are gone, and the
// tactical game. The program's start-up sets them (game_hooks_install,
// shell/game_hooks.h), and so do the tests' support; each hook left unset
// does what its comment says.
#pragma once

#include "platform/win32.h"

struct TAC_LAUNCH;

struct CombatScreens {
  // The player lands a returning formation on the ships of its home task
  // force (kind 0) or submarine fleet (kind 1). Unset: nothing lands;
  // the formation is disbanded after it, as when the dialog cannot run.
  int (*fleet_landing)(HWND owner, int formation, int kind, int fleet) = nullptr;
  // Fights the battle on the tactical map; nonzero when it was fought
  // there. Unset: 0, the battle is fought on its battle screen.
  int (*tactical_battle)(HWND owner, TAC_LAUNCH* launch) = nullptr;
};

void combat_screens_set(const CombatScreens& screens);
const CombatScreens& combat_screens();
