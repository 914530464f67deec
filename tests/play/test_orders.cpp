// Orders given as a player gives them on the running main screen, each in a
// short play of its own (campaign 1 gives them too, among its forty turns):
// the fleet list and a fleet's command menu, the route input on the map and
// its dialog, the fleet's search status and the search formation of one
// sector, cancelled; and a battle of the turn run fought in the tactical
// game, after which the campaign goes on.
#include <gtest/gtest.h>

#include <memory>

#include "play_scripts.h"
#include "support/play_harness.h"

namespace {

TEST(Orders, AFleetRoutedOnTheMap) {
  play::Script s("orders");
  play::Answer& main = plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, false});
  plays::turns_until(main, 2);
  auto routed = std::make_shared<int>(0);
  plays::fleet_orders(s, main, routed, "orders");
  play::Harness h;
  const play::RunResult r = plays::interrupt_unsaved_and_run(s, main, h, 9);
  if (HasFailure()) return;
  EXPECT_EQ(*routed, 1) << "the fleet has no waypoint after the route was decided";
  plays::compare_transcript("orders_route", r.transcript_text());
}

// With the settings' tactical switch on, the battles of the turn run are
// fought in the tactical game; the switch is turned off again from the
// system menu and the next phase runs, the run ends as ever.
TEST(Orders, ABattleFoughtInTheTacticalGame) {
  play::Script s("a tactical battle in the campaign");
  auto fought = std::make_shared<int>(0);
  plays::tactical_battles(s, fought, "orders_tactical_battle");
  play::Answer& main = plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, true});
  plays::phases_until_tactical(s, main, fought, 60);
  main.click(plays::kPhaseButton).wait("the phase after the tactical battle", plays::run_idle);
  play::Harness h;
  const play::RunResult r = plays::interrupt_unsaved_and_run(s, main, h, 37);
  if (HasFailure()) return;
  EXPECT_GE(r.count(IDD_TACTICS), 1);
  EXPECT_NE(r.transcript_text().find(" TAC"), std::string::npos) << r.transcript_text();
  plays::compare_transcript("orders_tactical_battle", r.transcript_text());
}

}  // namespace
