// Orders given as a player gives them on the running main screen: the fleet
// list and a fleet's command menu, the route input on the map and its
// dialog, the fleet's search status (a click on the menu's search button
// at its centre) and the search formation of one sector, cancelled.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "campaign_state.h"
#include "play_scripts.h"
#include "support/play_harness.h"

namespace {

TEST(Orders, AFleetRoutedOnTheMap) {
  play::Script s("orders");
  play::Answer& main = plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, false});
  plays::turns_until(main, 2);
  main.click(1113);
  s.expect(IDD_ICH03, "the fleet list").look(plays::shot("orders_fleet_list")).click_at(100, 34);
  s.expect(IDD_COM_SHIP, "the fleet menu").look(plays::shot("orders_fleet_menu")).click(1051);
  main.look(plays::shot("orders_route_input"));
  main.click_at(560, 480);
  main.look(plays::shot("orders_route_point"));
  main.click_in(IDD_COM04, IDC_COM04_DECIDE);
  auto routed = std::make_shared<int>(0);
  s.expect(IDD_COM_SHIP, "the fleet menu again")
      .look([routed](HWND w) {
        // The fleet of the menu now has the point clicked as its waypoint.
        char name[64] = {};
        GetWindowTextA(w, name, sizeof name);
        for (const TF_DATA& f : campaign().tf[0])
          if (f.exists && std::strncmp(f.name, name, sizeof f.name) == 0 && f.way[0].x != -1) ++*routed;
      })
      .look(plays::shot("orders_route_decided"))
      .click(1058);  // the search status, at its centre
  main.look(plays::shot("orders_search_status"));
  main.click_in(IDD_SEARCH_ENEMY, IDC_SEARCH_SECTOR0);
  s.expect(IDD_COM46, "the search formation of the first sector")
      .look(plays::shot("orders_search_formation"))
      .click(IDC_COM46_STOP);
  s.expect(IDD_WIN_MSG, "put back as it was").click(IDC_MSG_OK);
  main.close_box(IDD_SEARCH_ENEMY);
  s.expect(IDD_COM_SHIP, "the fleet menu after the search status").click(IDC_COMSHIP_CLOSE);
  plays::interrupt(s, main);
  s.expect(IDD_LOADGAME, "the save list of an unsaved run").click(IDCANCEL);
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 9);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(*routed, 1) << "the fleet has no waypoint after the route was decided";
}

// With the settings' tactical switch on, the battles of the turn run are
// fought in the tactical game: each window is started in fast mode, watched
// a moment and skipped to its end, and the campaign goes on from it (the
// next phase runs, the run ends as ever).
TEST(Orders, ABattleFoughtInTheTacticalGame) {
  play::Script s("a tactical battle in the campaign");
  auto fought = std::make_shared<int>(0);
  play::Answer& tac = s.respond(IDD_TACTICS, "a battle in the tactical game");
  tac.look([fought](HWND) { ++*fought; });
  plays::tac_button(tac, 6);
  plays::tac_button(tac, 3);
  tac.pause(1500).look(plays::shot("orders_tactical_battle"));
  plays::tac_button(tac, 0);  // the rest of the battle at once
  play::Answer wait;
  wait.pause(1000);
  tac.repeat("the tactical battle's end", [] { return !play::open(IDD_TACTICS); }, wait, 4000);
  play::Answer& main = plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, true});
  play::Answer phase;
  phase.click(plays::kPhaseButton).wait("the phase run to stop", plays::run_idle);
  main.repeat("a tactical battle", [fought] { return *fought > 0 && plays::run_idle(); }, phase, 60);
  main.click(plays::kPhaseButton).wait("the phase after the tactical battle", plays::run_idle);
  plays::interrupt(s, main);
  s.expect(IDD_LOADGAME, "the save list of an unsaved run").click(IDCANCEL);
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 37);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_GE(r.count(IDD_TACTICS), 1);
  std::printf("tactical battles fought: %d\n", r.count(IDD_TACTICS));
  EXPECT_NE(r.transcript_text().find(" TAC"), std::string::npos) << r.transcript_text();
}

}  // namespace
