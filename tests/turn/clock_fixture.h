// A small campaign the phase clock can run: both sides hold bases of the
// scenario, base 78 is Japanese, the calendar is in December 1941.
#pragma once

#include "campaign_state.h"
#include "events.h"
#include "officer.h"
#include "phase_clock.h"
#include "platform/host.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/turn_driver.h"

namespace clockfx {

// The common dialogs of the turn tests, one for the program: OK, yes and
// the proposals unless a test says otherwise; campaign_with_bases puts the
// defaults back.
inline dlgfx::CommonDialogs& dialogs() { return turndrv::dialogs(); }

inline void campaign_with_bases() {
  fx::empty_campaign();
  // No event files read, as at a program start: a turn start draws for the
  // events of the tables another test of the program read.
  event_tables() = EventTables{};
  fx::idle_production();
  turndrv::reset_clock();
  scn_no_set(0);
  dialogs().clear();
  dialogs().defaults();
  platform::set_message_box_responder(nullptr);
  GAME_DATE& d = campaign().date;
  d.turn = 10;
  d.phase = 0;
  d.year = 16;
  d.month = 12;
  d.day = 8;
  d.last_turn = 500;
  d.scn_kind = 0;
  d.season = 1;
  fx::base(78, 0, "japan-key");
  fx::base(10, 0, "japan");
  fx::base(20, 2, "allied");
}

// Runs timer ticks until the clock stops (at most `limit`); returns the
// number of phases that ran.
inline int run_ticks(int limit = 50) {
  int phases = 0;
  for (int i = 0; i < limit && run_stopped == 0 && !game_ended; ++i) {
    const int before = campaign().date.phase + 6 * campaign().date.turn;
    phase_proc(nullptr);
    if (campaign().date.phase + 6 * campaign().date.turn != before || game_ended) ++phases;
  }
  return phases;
}

inline int boxes_with(const char* text) {
  int n = 0;
  for (const auto& t : dialogs().told())
    if (t == text) ++n;
  return n;
}

}  // namespace clockfx
