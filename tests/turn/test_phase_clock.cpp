/*
 * Drives the phase clock through its requests, its ticks and its end-of-phase handling. A request
 * clears run_stopped and sets run_budget; each phase_proc call then runs one phase, unless the
 * clock is busy, stopped or ended, and the clock stops itself once the budget is used up. At a
 * phase's end phase_end_proc looks for a side without bases or a ceasefire offer, and may end the
 * game with a code as given by game_end_code. The clock's state is global, so tests that need a
 * clean start partway call campaign_with_bases again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "officer.h"
#include "phase_clock.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace {

const char* const kOffer = "連合軍が停戦を申し入れてきました。\n停戦を受入れますか？";
const char* const kCeasefire = "停戦します。";

class PhaseClock : public ::testing::Test {
 protected:
  // The virtual clock: a phase step waits its delay of up to 75 ms, which
  // on the real clock made the suite wait some 25 s.
  void SetUp() override {
    platform::use_virtual_clock();
    clockfx::campaign_with_bases();
  }
  void TearDown() override { clockfx::dialogs().defaults(); }
};

// A turn request runs the phases left in the turn, 6 minus the current one, so starting from phase
// 3 gives 3 and from phase 5 gives 1. A phase request runs one phase wherever it starts.
TEST_F(PhaseClock, RunBudgets) {
  struct Case {
    const char* request;
    int start_phase;
    int phases;  // phases run before the clock stops
  };
  const Case cases[] = {
      {"1T", 0, 6}, {"1T", 3, 3}, {"1T", 5, 1}, {"1P", 0, 1}, {"1P", 4, 1},
  };
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    campaign().date.phase = static_cast<u8>(t.start_phase);
    // The std::string makes this a comparison of the text; two const char pointers would compare
    // addresses.
    if (std::string(t.request) == "1T")
      run_request_turn();
    else
      run_request_phase();
    EXPECT_EQ(run_stopped, 0);
    EXPECT_EQ(unsaved_run, 1);
    EXPECT_EQ(clockfx::run_ticks(), t.phases) << t.request << " from " << t.start_phase;
    EXPECT_EQ(run_stopped, 1);
    EXPECT_EQ(phase_busy, 0);
  }
}

TEST_F(PhaseClock, RestOfTurnFromPhaseThreeEndsAfterTheTurnAdvance) {
  campaign().date.phase = 3;
  run_request_turn();
  // The budget is fixed at the request: 6 - 3 = 3 phases. The last of them advances the turn from
  // 10 to 11 and sets the phase back to 0.
  EXPECT_EQ(run_budget, 3);
  EXPECT_EQ(clockfx::run_ticks(), 3);
  EXPECT_EQ(campaign().date.phase, 0);
  EXPECT_EQ(+campaign().date.turn, 11);
}

TEST_F(PhaseClock, RequestsOnlyWhileStoppedExceptTheToggle) {
  run_request_toggle();
  EXPECT_EQ(run_stopped, 0);
  // -1 stands for a run without a limit. The refused requests below must leave it alone, or a
  // continuous run would turn into a short one.
  EXPECT_EQ(run_budget, -1);
  run_request_phase();  // refused while running
  EXPECT_EQ(run_budget, -1);
  run_request_turn();
  EXPECT_EQ(run_budget, -1);
  // A continuous run goes on through turns until toggled off.
  for (int i = 0; i < 13; ++i) phase_proc(nullptr);
  EXPECT_EQ(run_stopped, 0);
  // 13 ticks are two turns of 6 phases and one phase more, so turn 10 becomes 12 and the phase
  // stands at 1.
  EXPECT_EQ(+campaign().date.turn, 12);
  EXPECT_EQ(campaign().date.phase, 1);
  run_request_toggle();
  EXPECT_EQ(run_stopped, 1);
  phase_proc(nullptr);
  EXPECT_EQ(campaign().date.phase, 1);
}

TEST_F(PhaseClock, TicksDoNothingWhileBusyStoppedOrEnded) {
  run_request_toggle();
  // Each of the three conditions is set alone and cleared before the next, so each must hold the
  // tick back by itself.
  phase_busy = 1;
  phase_proc(nullptr);
  EXPECT_EQ(campaign().date.phase, 0);
  phase_busy = 0;
  game_ended = 1;
  phase_proc(nullptr);
  EXPECT_EQ(campaign().date.phase, 0);
  game_ended = 0;
  run_stopped = 1;
  phase_proc(nullptr);
  EXPECT_EQ(campaign().date.phase, 0);
  phase_state_init();
  EXPECT_EQ(game_ended, 0);
}

TEST_F(PhaseClock, TickDuringTheOfferDialogDoesNothing) {
  // The question is answered while the phase waits for it; a tick that the
  // dialog dispatches meanwhile finds the clock busy.
  campaign().date.japan_kind2 = 5;
  // -1 is neither a phase nor a busy value expected here, so the test fails if the dialog never
  // calls back.
  int phase_seen = -1;
  int busy_seen = -1;
  clockfx::dialogs().answer_yes(false);
  // The callback holds references to this test's locals, so it must not be called once the body
  // has returned.
  clockfx::dialogs().before_answer([&](const dlgfx::Shown&) {
    phase_proc(nullptr);
    phase_seen = campaign().date.phase;
    busy_seen = phase_busy_get();
  });
  run_request_phase();
  phase_proc(nullptr);
  EXPECT_EQ(busy_seen, 1);
  EXPECT_EQ(phase_seen, 0);
  // The outer tick goes on after the refusal and advances one phase; had the inner tick run as
  // well, the phase would have moved twice.
  EXPECT_EQ(campaign().date.phase, 1);
  EXPECT_EQ(phase_busy, 0);
}

TEST_F(PhaseClock, CeasefireOfferComesOncePerChangeOfTheCount) {
  struct Case {
    int scn_no, kind, count;
    bool offered;
  };
  // The count that brings the offer depends on scenario and kind: in scenario 0 kind 0 asks at 5
  // but not at 4, and kind 2 at 10 but not at 9. Scenario 5 with kind 0 waits for 100.
  const Case cases[] = {
      {0, 0, 4, false}, {0, 0, 5, true},   {0, 1, 7, true},   {5, 0, 99, false},
      {5, 0, 100, true}, {0, 2, 9, false}, {0, 2, 10, true}, {3, 3, 5, true},
  };
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    scn_no_set(t.scn_no);
    campaign().date.scn_kind = static_cast<u8>(t.kind);
    campaign().date.japan_kind2 = static_cast<i16>(t.count);
    clockfx::dialogs().answer_yes(false);
    phase_end_proc(nullptr, WM_PHASE_END, 0, 0);
    EXPECT_EQ(clockfx::boxes_with(kOffer), t.offered ? 1 : 0) << t.scn_no << "/" << t.kind << "/" << t.count;
    // The count is remembered even when no offer was made, and the second call compares against
    // it.
    EXPECT_EQ(ceasefire_seen, t.count);
    // Declined: no new offer while the count stays, even above the threshold.
    phase_end_proc(nullptr, WM_PHASE_END, 0, 0);
    EXPECT_EQ(clockfx::boxes_with(kOffer), t.offered ? 1 : 0);
    EXPECT_EQ(game_ended, 0);
  }
  // The count changes: asked again, and accepted this time.
  clockfx::campaign_with_bases();
  campaign().date.japan_kind2 = 5;
  clockfx::dialogs().answer_yes(false);
  phase_end_proc(nullptr, WM_PHASE_END, 0, 0);
  campaign().date.japan_kind2 = 6;
  clockfx::dialogs().answer_yes(true);
  const int phase = campaign().date.phase;
  // A return of 1 reports that the game has ended. The caller's phase then stays where it was, as
  // checked below.
  EXPECT_EQ(phase_end_proc(nullptr, WM_PHASE_END, 0, 0), 1);
  // One box came from count 5 and one from count 6. The boxes of the table above are no longer
  // counted, since campaign_with_bases starts the record again.
  EXPECT_EQ(clockfx::boxes_with(kOffer), 2);
  EXPECT_EQ(game_ended, 1);
  EXPECT_EQ(end_code, 0);  // the count has reached the limit of 5
  EXPECT_EQ(campaign().date.phase, phase);
}

TEST_F(PhaseClock, OneSideWithoutBasesEndsMidTurn) {
  // No Allied base other than kind 4: ceasefire with the code by kind and turn.
  campaign().base[20].kind = 4;
  campaign().date.scn_kind = 1;
  campaign().date.turn = 500;
  campaign().date.phase = 2;
  run_request_turn();
  phase_proc(nullptr);
  EXPECT_EQ(clockfx::boxes_with(kCeasefire), 1);
  EXPECT_EQ(game_ended, 1);
  // The early end must still release the busy flag that the tick had taken.
  EXPECT_EQ(phase_busy, 0);
  // Turn 500 with kind 1 and no count reached gives 3, as in the EndCodes table.
  EXPECT_EQ(end_code, 3);
  EXPECT_EQ(campaign().date.phase, 2);
  phase_proc(nullptr);  // ended: nothing more runs
  EXPECT_EQ(clockfx::boxes_with(kCeasefire), 1);

  // No Japanese base: code 6.
  clockfx::campaign_with_bases();
  // Bases 10 and 78 are the Japanese ones of the fixture; both must change hands before the side
  // counts as having none.
  campaign().base[10].nation = 3;
  campaign().base[78].nation = 3;
  phase_end_proc(nullptr, WM_PHASE_END, 0, 0);
  EXPECT_EQ(game_ended, 1);
  EXPECT_EQ(end_code, 6);

  // Bases outside the scenario do not count.
  clockfx::campaign_with_bases();
  campaign().base[20].scn_mask = 2;  // kind 2 only
  phase_end_proc(nullptr, WM_PHASE_END, 0, 0);
  EXPECT_EQ(game_ended, 1);
}

TEST_F(PhaseClock, EndCodes) {
  struct Case {
    int type, reason, scn_no, kind, turn, count, code;
  };
  // For type 1 a count at the scenario's limit gives 0 before anything else: 5 in scenario 0, 10
  // in scenario 4, 12 in scenario 5. Below the limit, kinds 0 and 2 give 4 here, while kinds 1 and
  // 3 go by turn: up to 438 gives 6, 439 to 479 gives 5, 480 to 539 gives 3, 540 to 700 gives 1,
  // and 701 gives -1, no code.
  const Case cases[] = {
      // surrender / ceasefire: the limit by scenario, then kind and turn
      {1, 0, 0, 1, 500, 5, 0},    {1, 0, 0, 1, 500, 4, 3},    {1, 0, 4, 0, 10, 10, 0},
      {1, 0, 4, 0, 10, 9, 4},     {1, 0, 5, 3, 10, 12, 0},    {1, 0, 5, 3, 10, 11, 6},
      {1, 0, 0, 1, 438, 0, 6},    {1, 0, 0, 1, 439, 0, 5},    {1, 0, 0, 1, 479, 0, 5},
      {1, 0, 0, 3, 480, 0, 3},    {1, 0, 0, 3, 539, 0, 3},    {1, 0, 0, 1, 540, 0, 1},
      {1, 0, 0, 1, 700, 0, 1},    {1, 0, 0, 1, 701, 0, -1},   {1, 7, 0, 2, 701, 0, 4},
      // the turn advance's results
      {0, 1, 0, 1, 0, 0, 1},      {0, 1, 0, 0, 0, 0, 2},      {0, 2, 0, 3, 0, 0, 1},
      {0, 2, 0, 2, 0, 0, 4},      {0, 4, 0, 0, 0, 0, 6},      {0, 5, 0, 1, 0, 0, 6},
      {0, 0, 0, 0, 0, 0, -1},     {0, 3, 0, 0, 0, 0, -1},     {2, 1, 0, 0, 0, 0, -1},
  };
  for (const Case& t : cases) {
    scn_no_set(t.scn_no);
    campaign().date.scn_kind = static_cast<u8>(t.kind);
    campaign().date.turn = static_cast<i16>(t.turn);
    campaign().date.japan_kind2 = static_cast<i16>(t.count);
    EXPECT_EQ(game_end_code(t.type, t.reason), t.code)
        << t.type << "," << t.reason << " scn " << t.scn_no << " kind " << t.kind << " turn " << t.turn
        << " n " << t.count;
  }
}

TEST_F(PhaseClock, DateMovesAfterEvenPhasesAndTheTurnAdvances) {
  run_request_turn();
  EXPECT_EQ(clockfx::run_ticks(), 6);
  EXPECT_EQ(campaign().date.day, 11);
  EXPECT_EQ(+campaign().date.turn, 11);
  EXPECT_EQ(campaign().date.phase, 0);
}

TEST_F(PhaseClock, TimeUpEndsTheGameAtTheTurnEnd) {
  campaign().date.scn_kind = 1;
  // The turn advance from 10 to 11 reaches this last turn, so the game ends inside the run's sixth
  // phase.
  campaign().date.last_turn = 11;
  campaign().date.hold_needed = 10;
  campaign().date.japan_held = 10;
  run_request_turn();
  clockfx::run_ticks();
  EXPECT_EQ(game_ended, 1);
  EXPECT_EQ(end_code, 1);
  EXPECT_EQ(+campaign().date.turn, 11);
  EXPECT_EQ(phase_busy, 0);
}

TEST_F(PhaseClock, FirstTurnMarksTheAlliedBases) {
  // The marks last for the phase (the scout cycle clears them at its end):
  // they are read while the ceasefire question of the phase's end is open.
  campaign().date.turn = 1;
  // A count of 5 makes the phase end with the offer, which is the moment at which the callback
  // reads the marks.
  campaign().date.japan_kind2 = 5;
  fx::base(100, 0, "base100");
  fx::base(30, 2, "outside").scn_mask = 0;
  std::vector<int> marks;
  clockfx::dialogs().answer_yes(false);
  clockfx::dialogs().before_answer([&marks](const dlgfx::Shown&) {
    for (int b : {20, 30, 10, 100}) marks.push_back(campaign().base[b].af_sent);
    marks.push_back(campaign().base[100].raid_reported);
  });
  run_request_phase();
  phase_proc(nullptr);
  // In order: base 20 is marked, 30 is outside the scenario, 10 is Japanese and unmarked, and 100
  // is marked although nation 0 holds it, with raid_reported set as well.
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 0, 1, 1}));
  EXPECT_EQ(campaign().base[100].af_sent, 0);
  // Drops the callback before the second run, which would otherwise add to marks again.
  clockfx::dialogs().defaults();

  clockfx::campaign_with_bases();
  campaign().date.turn = 1;
  campaign().date.scn_kind = 2;
  fx::base(100, 0, "base100");
  campaign().base[20].scn_mask = 2;
  campaign().base[10].scn_mask = 2;
  campaign().base[78].scn_mask = 2;
  run_request_phase();
  phase_proc(nullptr);
  EXPECT_EQ(campaign().base[20].af_sent, 0);
  EXPECT_EQ(campaign().base[100].af_sent, 0);
}

TEST_F(PhaseClock, PhaseStepClearsJustLoaded) {
  just_loaded = 1;
  run_request_phase();
  phase_proc(nullptr);
  EXPECT_EQ(just_loaded, 0);
}

TEST_F(PhaseClock, ReportsStopTheRunOnlyWithTheReportsSwitch) {
  run_request_toggle();
  campaign().env.reports = 0;
  report_run_stop();
  EXPECT_EQ(run_stopped, 0);
  campaign().env.reports = 1;
  report_run_stop();
  EXPECT_EQ(run_stopped, 1);
}

TEST_F(PhaseClock, StepDelayBySpeed) {
  platform::use_virtual_clock(1000, 1);
  // The speed is held to the range 0 to 2 and the delay is 15 + 30 * speed: 7 counts as 2 and
  // gives 75, -3 counts as 0 and gives 15.
  const int speeds[] = {0, 1, 2, 7, -3};
  const int delays[] = {15, 45, 75, 75, 15};
  for (int i = 0; i < 5; ++i) {
    campaign().env.speed = static_cast<i16>(speeds[i]);
    EXPECT_EQ(step_delay_ms(), delays[i]);
    const DWORD start = GetTickCount();
    step_delay_wait(start);
    // The wait may overshoot, so the delay is a lower bound. The unsigned difference stays right
    // even if the tick counter wraps.
    EXPECT_GE(GetTickCount() - start, static_cast<DWORD>(delays[i]));
  }
}

}  // namespace
