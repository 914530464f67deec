// What the records' rules ask of the libraries above them: the choices of
// the player (a dialog) and of the computer side, the turn engine's and the
// map's state of a newly loaded scenario, the end of a fleet's search and a
// captured base's event. The program's start-up sets them
// (game_hooks_install, shell/game_hooks.h), and so do the tests' support.
// Each hook left unset does what its comment says, so the records also run
// alone, without the rules or the screens linked.
#pragma once

#include "platform/win32.h"
#include "records.h"

struct RecordHooks {
  // A full aircraft list of the player's: which of the 32 merged types
  // (type 255 = empty) stay, at most 16 written to `out`. Unset: the
  // first 16 types stay, as when the dialog cannot run.
  void (*ac_keep_player)(AC_STACK* work, AC_STACK* out, HWND owner) = nullptr;
  // The same choice of the computer side, by the home-base rule when
  // `home_base`. Unset: the first 16 types stay.
  void (*ac_keep_computer)(const AC_STACK* work, AC_STACK* out, bool home_base) = nullptr;
  // A beaten garrison's retreat to one of its candidate bases (255 = none),
  // the player's choice and the computer side's. Unset: no retreat; the
  // garrison goes with the base.
  void (*retreat_player)(int base, const int candidates[5], HWND owner) = nullptr;
  void (*retreat_computer)(int base, const int candidates[5]) = nullptr;
  // A scenario's tables are loaded and its lists built: the turn engine and
  // the map start from it (run stopped, sighting, fleet ranges, the last
  // diplomacy state from the loaded war flags). Unset: nothing beyond the
  // records.
  void (*scenario_start)() = nullptr;
  // A fleet's search ends: its search aircraft land on their ships and
  // the sectors are cleared. Unset: the sectors are cleared, the aircraft
  // still out are not landed.
  void (*fleet_scout_end)(int side, int fleet) = nullptr;
  // Japan has taken the base: its capture event, if any. Unset: none.
  void (*capture_event)(int base) = nullptr;
};

void record_hooks_set(const RecordHooks& hooks);
const RecordHooks& record_hooks();
