// The screens the turn engine opens for the player: the orders asked in
// the innings and the pages and plans of the turn and month changes. The
// program's start-up sets them (game_hooks_install, shell/game_hooks.h),
// and so do the tests' support. Each hook left unset gives the answer its
// comment says (a cancelled dialog, or the page not shown), so the rules
// also run without the screens linked.
#pragma once

#include "platform/win32.h"

struct CLICK_UNIT_LIST;
struct EVENT_DATA;

struct TurnScreens {
  // An interceptor formation from a detecting base (kind 0) or task force
  // (kind 1) at the sortie percentage; the new formation, or -1 when none
  // was launched. Unset: -1.
  int (*intercept_form)(int detector, int kind, int percent) = nullptr;
  // Whether a formation bombs the base (1), and its base target. Unset: 0,
  // cancelled.
  int (*base_target)(int formation, int base) = nullptr;
  // The ship-target priority against a fleet or a base's port, of a strike
  // or a submarine fleet; -1 cancelled. Unset: -1.
  int (*ship_target)(int index, int fleet, int submarine) = nullptr;
  // A task force's stance and target against the enemy it meets. Unset:
  // the stance it has.
  void (*tf_stance)(int tf) = nullptr;
  // Which of several units under a strike it bombs; the list index, or
  // one outside the list when cancelled. Unset: -1, cancelled.
  int (*bomb_unit)(CLICK_UNIT_LIST* list, int formation) = nullptr;
  // The page of a turn or capture event; closing it applies the event's
  // changes. Unset: the changes are applied without a page.
  void (*event_page)(const EVENT_DATA& ev) = nullptr;
  // The technology offered for a diplomacy event; its result code. Unset:
  // 0, nothing taken.
  int (*diplo_offer)(HWND owner) = nullptr;
  // The month's losses; the plant plan at the month change; the aircrew
  // plan at a turn start (mode 1). Unset: not shown.
  void (*month_losses)(HWND owner) = nullptr;
  void (*plant_plan)(HWND owner, int plant, int unused) = nullptr;
  void (*crew_plan)(HWND owner, int mode) = nullptr;
};

void turn_screens_set(const TurnScreens& screens);
const TurnScreens& turn_screens();
