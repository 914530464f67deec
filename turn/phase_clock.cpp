/*
 * Drives the campaign one phase at a time. The run requests set a budget and clear run_stopped;
 * the next phase_proc call then runs thinking, detection and the air, fleet and land innings in
 * that order, and hands over to phase_end_proc. That checks for the end of the campaign, moves the
 * phase and date on, uses up the budget and closes the turn after the sixth phase. phase_busy is
 * set when a phase starts and released in phase_end_proc, game_over or phase_busy_clear, so a new
 * way out of a phase must reach one of them.
 */
#include "phase_clock.h"

#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "innings.h"
#include "map_view.h"
#include "officer.h"
#include "scout.h"
#include "sighting.h"
#include "question.h"
#include "battle_openers.h"
#include "land_battle.h"
#include "window_message.h"
#include "main_window.h"
#include "dev_refill.h"
#include "think.h"
#include "transport_end.h"
#include "turn_advance.h"
#include "turn_start.h"

i32 run_stopped = 1;
i32 run_budget = 0;
u8 phase_busy = 0;
u8 game_ended = 0;
i16 just_loaded = 0;
i16 ceasefire_seen = 0;
u8 unsaved_run = 0;
i32 end_code = -1;
i16 think_all_off = 0;

namespace {

// The toggle button shows whether the clock runs: repaint it at once.
void toggle_repaint(HWND window) {
  if (!window) return;
  HWND button = GetDlgItem(window, RUN_TOGGLE_BUTTON);
  if (!button) return;
  InvalidateRect(button, nullptr, FALSE);
  UpdateWindow(button);
}

HWND main_window() { return game_main_window(); }

// The campaign is over: the main screen closes with 1 and no phase runs again.
LRESULT game_over(HWND window, int code) {
  end_code = code;
  if (window) EndDialog(window, 1);
  phase_busy = 0;
  // Stays 1 after phase_busy is released, so phase_proc keeps refusing ticks until
  // phase_state_init.
  game_ended = 1;
  return 1;
}

// Ceasefire count needed before the Allies offer a ceasefire.
int ceasefire_offer_threshold() {
  if (campaign().date.scn_kind == 2) return 10;
  return scn_no_get() == 5 ? 100 : 5;
}

}  // namespace

// ---- run requests ----------------------------------------------------------

void run_request_turn() {
  if (run_stopped != 1) return;
  // Counts the current phase too: at phase 2 the budget is 4, for phases 2, 3, 4 and 5.
  run_budget = 6 - campaign().date.phase;
  unsaved_run = 1;
  run_stopped = 0;
  toggle_repaint(main_window());
}

void run_request_phase() {
  if (run_stopped != 1) return;
  run_budget = 1;
  unsaved_run = 1;
  run_stopped = 0;
  toggle_repaint(main_window());
}

void run_request_toggle() {
  unsaved_run = 1;
  if (run_stopped == 1) {
    // phase_end_proc neither counts a negative budget down nor takes it as used up, so the run
    // goes on until something stops it.
    run_budget = -1;
    run_stopped = 0;
  } else {
    run_stopped = 1;
  }
  toggle_repaint(main_window());
}

void run_stop() {
  run_stopped = 1;
  toggle_repaint(main_window());
}

void report_run_stop() {
  if (campaign().env.reports == 1) run_stop();
}

// ---- phase step ------------------------------------------------------------

int phase_proc(HWND window) {
  if (phase_busy == 1 || run_stopped == 1 || game_ended == 1) return 0;
  phase_busy = 1;
  if (just_loaded == 1) just_loaded = 0;

  CampaignState& c = campaign();
  // The first turn opens with the Allied bases marked as having sent their
  // formations, and base 100 marked in every phase of it.
  if (c.date.turn == 1 && c.date.scn_kind != 2) {
    if (c.date.phase == 0) {
      for (int b = 0; b < BASE_MAX; ++b)
        if (base_in_scenario(b, -1) && c.base[b].nation != 0) c.base[b].af_sent = 1;
    }
    c.base[100].af_sent = 1;
    c.base[100].raid_reported = 1;
  }

  if (!think_all_off) think_phase();
  sf_detect();

  map_screen_redraw(0);
  map_screen_inning(0);
  air_inning(window);

  map_screen_inning(1);
  fleet_inning(window);

  map_screen_redraw(0);
  map_screen_inning(2);
  land_inning(0, 0);

  // Called directly rather than posted, so the phase is closed before this tick returns.
  phase_end_proc(window, WM_PHASE_END, 0, 0);
  map_screen_inning(3);
  return 0;
}

// ---- end of a phase -------------------------------------------------------

namespace {
void (*g_phase_end_observer)() = nullptr;
}  // namespace

void phase_end_observer_set(void (*observer)()) { g_phase_end_observer = observer; }

LRESULT phase_end_proc(HWND window, UINT, WPARAM flag, LPARAM) {
  if (g_phase_end_observer) g_phase_end_observer();
  CampaignState& c = campaign();
  GAME_DATE& d = c.date;

  int allied = 0;
  int japanese = 0;
  for (int b = 0; b < BASE_MAX; ++b) {
    if (!base_counted(b) || c.base[b].kind == 4) continue;
    if (c.base[b].nation != 0)
      ++allied;
    else
      ++japanese;
  }
  if (allied == 0) {
    WindowMessage("停戦します。", 0, 0, nullptr, window);
    return game_over(window, game_end_code(1, 0));
  }
  if (japanese == 0) {
    WindowMessage("停戦します。", 0, 0, nullptr, window);
    return game_over(window, game_end_code(0, 4));
  }

  const int n = d.japan_kind2;
  // A declined offer is not repeated until the count changes: with a threshold of 5, refusing at 5
  // stores 5, and the question returns at 6.
  if (n != ceasefire_seen && n >= ceasefire_offer_threshold()) {
    if (WindowUNION(window, "連合軍が停戦を申し入れてきました。\n停戦を受入れますか？", nullptr, 0) == 0)
      return game_over(window, game_end_code(1, 0));
  }
  ceasefire_seen = static_cast<i16>(n);

  d.phase = static_cast<u8>(d.phase + 1);
  if (run_budget > 0) {
    if (--run_budget == 0) run_stop();
  } else if (run_budget == 0) {
    run_stop();
  }

  // Tested on the number already raised, so the date moves at 2, 4 and 6; the sixth phase must
  // still read 6 here and is set back to 0 only below.
  if (d.phase % 2 == 0)
    date_advance(1);
  else
    date_event_think();

  jp_bs_recover();

  if (d.phase == 6) {
    if (!think_all_off) trans_think_af();
    transe_main();
    d.phase = 0;
    const int result = turn_advance();
    // Results other than these four let the campaign go on into turn_start.
    if (result == 1 || result == 2 || result == 4 || result == 5)
      return game_over(window, game_end_code(0, result));
    turn_start();
  }

  scout_cycle();
  bs_seen_chk();
  if (flag == 0) map_screen_redraw(0);
  // Released last, so ticks dispatched by dialogs opened above are still refused.
  phase_busy = 0;
  return 1;
}

int land_inning_resume(HWND, UINT, LPARAM packed) {
  phase_busy = 1;
  const auto bits = static_cast<unsigned long>(packed);
  // For example, 0x00010003 unpacks to slot 3, side 1.
  land_inning(static_cast<int>(bits & 0xFFFFu), static_cast<int>((bits >> 16) & 0xFFFFu));
  return 1;
}

int land_order_battle(HWND, UINT, LPARAM packed) {
  const auto bits = static_cast<unsigned long>(packed);
  const int slot = static_cast<int>(bits & 0xFFFFu);
  const int side = static_cast<int>((bits >> 16) & 0xFFFFu);
  if (land_attack_check(slot, side) == 1) WindowBAT05(slot, side);
  return 1;
}

// ---- end codes --------------------------------------------------------------

int game_end_code(int type, int reason) {
  const GAME_DATE& d = campaign().date;
  const int kind = d.scn_kind;
  const bool long_war = kind == 1 || kind == 3;
  if (type == 1) {
    const int scn = scn_no_get();
    const int limit = scn == 5 ? 12 : scn == 4 ? 10 : 5;
    // The count is weighed before the date: in scenario 4 a count of 10 gives 0 on whatever turn,
    // while 9 goes on to the checks below.
    if (d.japan_kind2 >= limit) return 0;
    if (!long_war) return 4;
    // The turn bounds are inclusive: a long war gives 6 at turn 438, 5 at 439, 3 at 480, 1 at 540
    // and -1 from 701.
    const int t = d.turn;
    if (t <= 438) return 6;
    if (t <= 479) return 5;
    if (t <= 539) return 3;
    if (t <= 700) return 1;
    return -1;
  }
  if (type == 0) {
    switch (reason) {
      case 1: return long_war ? 1 : 2;
      case 2: return long_war ? 1 : 4;
      case 4:
      case 5: return 6;
      default: return -1;
    }
  }
  return -1;
}

u8 phase_busy_get() { return phase_busy; }
void phase_busy_clear() { phase_busy = 0; }
void phase_state_init() { game_ended = 0; }

// ---- step delay -----------------------------------------------------------

int step_delay_ms() {
  static constexpr int steps[3] = {1, 3, 5};
  int speed = campaign().env.speed;
  if (speed < 0) speed = 0;
  if (speed > 2) speed = 2;
  return steps[speed] * 15;
}

void step_delay_wait(DWORD start) {
  const DWORD delay = static_cast<DWORD>(step_delay_ms());
  for (;;) {
    // Unsigned subtraction stays right when the tick counter wraps: start 0xFFFFFFF0 and now 0x10
    // give 32 ms. Testing before Sleep keeps delay - spent from wrapping below 0.
    const DWORD spent = GetTickCount() - start;
    if (spent >= delay) return;
    Sleep(delay - spent);
  }
}
