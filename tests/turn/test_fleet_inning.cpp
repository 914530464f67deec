// The fleet inning: contacts of submarine fleets and task forces, routes,
// pursuits, typhoons and shallow water, the at-sea supply, and a run of the
// fixture scenario in which two fleets meet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "fleet_inning.h"
#include "fleet_ops.h"
#include "geometry.h"
#include "land_mask.h"
#include "movement.h"
#include "phase_clock.h"
#include "platform/host.h"
#include "ship_list.h"
#include "sighting.h"
#include "support/battles_fought.h"
#include "support/model_fixtures.h"
#include "support/turn_driver.h"

namespace {

constexpr int kDestroyer = 1;  // classes of the ships the fleets are built from
constexpr int kTransport = 2;

std::vector<std::string> told() { return clockfx::dialogs().told(); }

int count_of(const std::vector<std::string>& texts, const std::string& text) {
  int n = 0;
  for (const auto& t : texts) n += t == text ? 1 : 0;
  return n;
}

// The land mask all land or all sea.
void land_everywhere(bool land) {
  // Static storage keeps the bytes valid after this function returns, while the map is still being
  // consulted.
  static std::uint8_t grid[LANDMAP_BYTES];
  std::memset(grid, land ? 0xFF : 0x00, sizeof grid);
  g_land_map.SetGrid(grid, LANDMAP_BYTES);
}

class FleetInning : public ::testing::Test {
 protected:
  // Tests that loop over a table of cases call this again for each case, without TearDown in
  // between. Everything that an inning leaves behind therefore has to be reset here: the recorded
  // battles, the sight masks of both sides and the run_stopped flag. Tests that need land set the
  // mask after this call.
  void SetUp() override {
    clockfx::campaign_with_bases();
    platform::use_virtual_clock();
    platform::set_dialogs_interactive(false);
    battles_.clear();
    sf_sight_mask[0] = sf_sight_mask[1] = 0;
    tf_sight_mask[0] = tf_sight_mask[1] = 0;
    campaign().env.reports = 1;
    run_stopped = 0;
    for (int s = 0; s < SIDES; ++s) {
      fx::ship_class(s, kDestroyer, TYPE_DESTROYER, 100, 20);
      // Submarine classes are numbered apart from ship classes, so number 1 can be a destroyer in
      // one table and a submarine in the other.
      fx::subm_class(s, kDestroyer, 50, 20);
    }
  }
  // The land mask, the clock and the prepared dialog answers are global and would otherwise carry
  // over into the next test.
  void TearDown() override {
    land_everywhere(false);
    platform::use_real_clock();
    clockfx::dialogs().defaults();
  }

  // A task force (or transport fleet) of one 20-knot destroyer at (x, y).
  static TF_DATA& task_force(int side, int idx, const char* name, int x, int y) {
    TF_DATA& f = fx::fleet(side, idx, name);
    f.x = static_cast<i16>(x);
    f.y = static_cast<i16>(y);
    // The ship number follows from the fleet number, so fleet 3 has ship 103; tests use this to
    // look at the ship afterwards. Fleet numbers from TF_COMBAT_MAX up are transport fleets and
    // get a merchant ship instead of a destroyer.
    const int ship = 100 + idx;
    const bool transport = idx >= TF_COMBAT_MAX;
    if (transport) fx::ship_class(side, kTransport, TYPE_TRANSPORT, 100, 20);
    SHIP_DATA& s = fx::ship(side, ship, transport ? KIND_MERCHANT : KIND_WARSHIP,
                            transport ? kTransport : kDestroyer, ST_INTACT, name);
    s.set_NOW_STEP(100);
    s.range = 3000;
    // Membership is recorded twice: in the ship (which kind of fleet, and its number) and in the
    // fleet's own ship list through tf_ins. Both must agree.
    s.set_BELONG(transport ? BEL_TRANSPORT : BEL_TF);
    s.BEL_VAL = static_cast<u8>(idx);
    tf_ins(idx, ship, side);
    return f;
  }
  static SF_DATA& submarines(int side, int idx, const char* name, int x, int y) {
    SF_DATA& f = fx::subfleet(side, idx, name);
    f.x = static_cast<i16>(x);
    f.y = static_cast<i16>(y);
    // Numbers from 200 up keep the boats clear of the ships that task_force makes from 100 up, so
    // a side can have both kinds of fleet in one test.
    const int ship = 200 + idx;
    SHIP_DATA& s = fx::ship(side, ship, KIND_SUBMARINE, kDestroyer, ST_INTACT, name);
    s.set_NOW_STEP(50);
    s.range = 3000;
    s.set_BELONG(BEL_SF);
    s.BEL_VAL = static_cast<u8>(idx);
    sf_ins(idx, ship, side);
    return f;
  }
  static void typhoon_at(int x, int y) {
    campaign().level.weather = 1;
    // The weather grid is indexed by row first, y before x. One entry covers a whole cell of
    // WEATHER_CELL by WEATHER_CELL, so all fleets inside it share the same weather.
    u16& cell = campaign().weather[y / WEATHER_CELL][x / WEATHER_CELL];
    cell = weather_code_put(cell, 7);
  }
  // Codes used by the tests here: 1 rain, 2 heavy rain, 3 squall, 4 fog, 5 snow and 7 typhoon. The
  // weather rule is switched on as well, since the grid is meant to count from this call on.
  static void weather_at_cell(int x, int y, int code) {
    campaign().level.weather = 1;
    u16& cell = campaign().weather[y / WEATHER_CELL][x / WEATHER_CELL];
    cell = weather_code_put(cell, code);
  }
  std::vector<std::string> screens() const {
    std::vector<std::string> out;
    for (const BattleOpened& b : fought()) out.push_back(b.screen);
    return out;
  }
  // The battles the inning fought, from the battle transcript.
  std::vector<BattleOpened> fought() const { return battles_.fought(); }
  btlfx::BattleRecorder battles_;
};

// ---- the checks --------------------------------------------------------------------

TEST_F(FleetInning, FleetsMeetWithinFiftyInFairWeatherAtSea) {
  struct Case {
    const char* what;
    int dx;          // distance east of the Japanese fleet
    int enemy_port;  // -1 at sea
    int own_weather, enemy_weather;  // weather rule on when either is not 0
    int expect;      // fleet_btl_chk of the Japanese fleet
  } cases[] = {
      {"at fifty", 50, -1, 0, 0, 3},
      {"at fifty-one", 51, -1, 0, 0, -1},
      {"enemy in port", 10, 20, 0, 0, -1},
      {"rain, squall and snow are fightable", 10, -1, 1, 5, 3},
      {"squall here", 10, -1, 3, 0, 3},
      {"fog here", 10, -1, 4, 0, -1},
      {"heavy rain there", 10, -1, 0, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from a fresh campaign; the fleets and weather of the case before would
    // otherwise still be there.
    SetUp();
    task_force(0, 2, "jp", 1000, 1000);
    task_force(1, 3, "al", 1000 + c.dx, 1000).port = static_cast<i16>(c.enemy_port);
    if (c.own_weather != 0 || c.enemy_weather != 0) {
      // Own fleet in cell 0, the enemy moved into the next cell down.
      weather_at_cell(1000, 1000, c.own_weather);
      // Own and enemy weather can differ only if the fleets lie in different cells, so they are
      // placed on either side of a cell border, at y 1995 and 2010. With 10 between them in x the
      // distance is about 18, well within 50, so only the weather decides the result.
      campaign().tf[1][3].y = 2010;
      campaign().tf[1][3].x = static_cast<i16>(1000 + c.dx);
      campaign().tf[0][2].y = 1995;
      weather_at_cell(1000, 2010, c.enemy_weather);
    }
    // The result is the number of the enemy fleet met, here 3, or -1 when there is none to fight.
    EXPECT_EQ(fleet_btl_chk(2, 0), c.expect);
  }
}

TEST_F(FleetInning, ChecksFindTheFirstFleetInIndexOrderAndSkipPairsThatMet) {
  task_force(0, 4, "jp", 1000, 1000);
  // The transport fleet is nearer (10 away, against 20) but has the higher number, so finding 9
  // shows that the search goes by index and not by distance.
  task_force(1, 20, "al transport", 1010, 1000);
  task_force(1, 9, "al", 1020, 1000);
  EXPECT_EQ(fleet_btl_chk(4, 0), 9);
  EXPECT_EQ(fleet_btl_chk(9, 1), 4);
  // Being in port works both ways: the fleet finds no enemy, and the enemy does not find it
  // either.
  campaign().tf[0][4].port = 10;
  EXPECT_EQ(fleet_btl_chk(4, 0), -1);  // in port itself
  EXPECT_EQ(fleet_btl_chk(9, 1), -1);

  submarines(1, 5, "boats", 1000, 1040);
  campaign().tf[0][4].port = -1;
  EXPECT_EQ(sf_contact_chk(5, 1), 4);
  // The mark sits on the attacked fleet and is indexed by the number of the submarine fleet. It
  // rules out this pair alone, so other boats may still attack the same prey.
  campaign().tf[0][4].contact_sf[5] = 1;  // this boat attacked it this turn
  EXPECT_EQ(sf_contact_chk(5, 1), -1);
  campaign().sf[1][5].port = 20;
  EXPECT_EQ(sf_contact_chk(5, 1), -1);
}

TEST_F(FleetInning, StanceNamesAndTheGasolineQuestion) {
  const struct {
    int stance;
    const char* name;
  } names[] = {{6, "積極戦"}, {7, "消極戦"}, {8, "退避戦"}, {5, "keep"}, {255, "keep"}};
  for (const auto& n : names) {
    // The buffer starts with a known word because stances other than 6, 7 and 8 must leave it
    // untouched.
    char text[16] = "keep";
    btl_stance_name_get(n.stance, text);
    EXPECT_STREQ(text, n.name) << n.stance;
  }
  // Returns 0 to sail and -1 to stay in port. The computer's side gets -1 without a question.
  EXPECT_EQ(gas_short_confirm(1), -1);
  EXPECT_TRUE(told().empty());  // the computer side is not asked
  clockfx::dialogs().answer_yes(true);
  EXPECT_EQ(gas_short_confirm(0), 0);
  clockfx::dialogs().answer_yes(false);
  EXPECT_EQ(gas_short_confirm(0), -1);
  // Two questions for the two calls of the player's side, whichever answer was given.
  EXPECT_EQ(count_of(told(), "ガソリンが不足しています。このまま出港しますか？"), 2);
}

// ---- contacts ----------------------------------------------------------------------

TEST_F(FleetInning, AJapaneseSubmarineAttacksOnceATurnAndTwoBoatsMayShareAPrey) {
  task_force(1, 2, "TF-A", 5000, 5000);
  // The boats are 30 and 40 away from the prey, both within the contact distance, so both attack
  // in the same inning.
  submarines(0, 0, "伊号隊", 5030, 5000);
  submarines(0, 1, "呂号隊", 5000, 5040);
  // A priority other than 0 is set so that its fall to 0 after the attack can be seen.
  campaign().sf[0][0].target_prio = 3;
  fleet_inning(nullptr);
  ASSERT_EQ(fought().size(), 2u);
  EXPECT_EQ(fought()[0].screen, "WindowBAT07");
  // For a submarine attack the three values are the fleet attacked, the submarine fleet and the
  // attacking side: Allied fleet 2, boats 0, side 0.
  EXPECT_EQ((std::vector<int>{fought()[0].a, fought()[0].b, fought()[0].c}),
            (std::vector<int>{2, 0, 0}));
  EXPECT_EQ(fought()[1].b, 1);
  EXPECT_EQ(campaign().tf[1][2].contact_sf[0], 1);
  EXPECT_EQ(campaign().tf[1][2].contact_sf[1], 1);
  // The ship-target dialog was cancelled and left 255: the attack takes
  // any ship, and the priority is 0 from then on.
  EXPECT_EQ(campaign().sf[0][0].target_prio, 0);
  EXPECT_EQ(count_of(told(), "伊号隊より入電！敵艦隊接近中！"), 1);
  EXPECT_EQ(run_stopped, 1);
  // Another inning of the same turn: no second attack.
  battles_.clear();
  // The contact flags last until the turn advances. No turn passes between these two innings, so
  // both pairs remain marked and neither boat attacks again.
  fleet_inning(nullptr);
  EXPECT_TRUE(fought().empty());
}

TEST_F(FleetInning, AnAlliedSubmarineAttackEndsItsChaseByMission) {
  struct Case {
    unsigned kind;
    unsigned expect_kind;
    unsigned expect_arg1;
  } cases[] = {{9, 4, 7}, {3, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    task_force(0, 6, "第六艦隊", 5000, 5000);
    SF_DATA& sub = submarines(1, 2, "TG", 5000, 5020);
    sub.pursue_side = 0;
    sub.pursue_index = 6;
    // The arguments 12 and 7 differ so that the result shows which one was kept. Mission 9 is a
    // chase: it ends and becomes kind 4 with 7, the second argument, as its first. Mission 3 is
    // left as it is, with 12.
    sf_mission_set(2, static_cast<int>(c.kind), 12, 7);
    fleet_inning(nullptr);
    ASSERT_FALSE(fought().empty());
    EXPECT_EQ(fought()[0].screen, "WindowBAT07");
    EXPECT_EQ(fought()[0].c, 1);
    // The pursuit itself ends in both cases, whatever the mission.
    EXPECT_EQ(+campaign().sf[1][2].pursue_index, -1);
    EXPECT_EQ(sf_mission_kind_get(2), c.expect_kind);
    EXPECT_EQ(sf_mission_arg1_get(2), c.expect_arg1);
    // The attack does not leave the Allied boats marked as sighted.
    EXPECT_EQ(sf_sight_mask[1], 0);
    EXPECT_EQ(count_of(told(), "第六艦隊より入電！敵潜水艦を発見！"), 1);
  }
}

TEST_F(FleetInning, TaskForcesThatMeetFightOneFleetBattleATurn) {
  // The targets 17 and 33 are set only to be compared afterwards: a battle must leave the target
  // of either fleet as it was.
  task_force(0, 1, "第一艦隊", 3000, 3000).target = 17;
  task_force(1, 4, "TF-B", 3040, 3000).target = 33;
  fleet_inning(nullptr);
  ASSERT_EQ(screens(), (std::vector<std::string>{"WindowBAT08"}));
  EXPECT_EQ(fought()[0].a, 1);
  EXPECT_EQ(fought()[0].b, 4);
  EXPECT_EQ(fought()[0].c, 0);
  // Each fleet marks the other under the other's number, so the pair is ruled out from whichever
  // side the next check is made.
  EXPECT_EQ(campaign().tf[0][1].contact_tf[4], 1);
  EXPECT_EQ(campaign().tf[1][4].contact_tf[1], 1);
  EXPECT_EQ(campaign().tf[0][1].target, 17);
  EXPECT_EQ(campaign().tf[1][4].target, 33);
  EXPECT_EQ(count_of(told(), "第一艦隊より入電！敵艦隊接近中！"), 1);
  EXPECT_EQ(run_stopped, 1);
  fleet_inning(nullptr);
  // The record was not cleared in between, so a count of 1 means that the second inning added no
  // battle.
  EXPECT_EQ(fought().size(), 1u);
}

// ---- routes, typhoons and shallow water --------------------------------------------

TEST_F(FleetInning, ATyphoonIsAskedAboutOnceAnInning) {
  struct Case {
    const char* what;
    int side;
    bool yes;
    bool route_kept;
    unsigned step_after;  // durability of the destroyer
  } cases[] = {
      {"player refuses: route cleared, no damage", 0, false, false, 100},
      {"player sails in: damaged once", 0, true, true, 99},
      {"computer sails in unasked", 1, false, true, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    clockfx::dialogs().answer_yes(c.yes);
    TF_DATA& f = task_force(c.side, 3, "嵐", 1000, 1000);
    // The fleet starts inside the typhoon's cell, so the rule applies from its first move and not
    // after some way along the route.
    f.way[0] = WAYPOINT{1000, 3000};  // south, through a typhoon
    typhoon_at(1000, 1000);
    fleet_inning(nullptr);
    // Side 0 is the player's and is asked once in the whole inning, even when the fleet sails on
    // through the storm. The computer's side is not asked.
    EXPECT_EQ(count_of(told(), "台風に突入しますか"), c.side == 0 ? 1 : 0);
    EXPECT_EQ(way_has_first(campaign().tf[c.side][3].way), c.route_kept);
    // Ship 103 belongs to fleet 3. Falling from 100 to 99 over a whole inning means that the storm
    // did its damage once and not at every step.
    EXPECT_EQ(+ship_data_get(c.side, 103).get_NOW_STEP(), c.step_after);
    if (c.route_kept) {
      EXPECT_GT(+campaign().tf[c.side][3].y, 1000);
    } else {
      EXPECT_EQ(+campaign().tf[c.side][3].y, 1000);  // never moved
    }
  }
}

TEST_F(FleetInning, TransportFleetsWaitOutATyphoonUnasked) {
  // Fleet 16 is built as a transport fleet. Although it belongs to the player, it stays where it
  // is without a question, unlike the task force in the test above.
  TF_DATA& f = task_force(0, 16, "輸送船団", 1000, 1000);
  f.way[0] = WAYPOINT{1000, 3000};
  typhoon_at(1000, 1000);
  fleet_inning(nullptr);
  EXPECT_EQ(+campaign().tf[0][16].y, 1000);
  EXPECT_TRUE(told().empty());
}

TEST_F(FleetInning, OnlyThePlayersFleetsRunAground) {
  // The whole map is land, so every move would run aground. The three fleets are 2000 apart in y,
  // which keeps contacts out of the test.
  land_everywhere(true);
  TF_DATA& jp = task_force(0, 2, "第二艦隊", 1000, 1000);
  jp.way[0] = WAYPOINT{2000, 1000};
  SF_DATA& boats = submarines(0, 1, "第一潜水隊", 1000, 3000);
  boats.way[0] = WAYPOINT{2000, 3000};
  TF_DATA& al = task_force(1, 2, "TF-C", 1000, 5000);
  al.way[0] = WAYPOINT{2000, 5000};
  fleet_inning(nullptr);
  // The comparison also fixes the order of the reports: task forces come before submarine fleets.
  EXPECT_EQ(told(), (std::vector<std::string>{"第二艦隊は座礁の危険性が有るので停止します。",
                                              "第一潜水隊は座礁の危険性が有るので停止します。"}));
  EXPECT_FALSE(way_has_first(campaign().tf[0][2].way));
  EXPECT_EQ(+campaign().tf[0][2].x, 1000);
  EXPECT_FALSE(way_has_first(campaign().sf[0][1].way));
  // The Allied fleet sails on under the same mask, as the grounding check stops the player's
  // fleets only.
  EXPECT_GT(+campaign().tf[1][2].x, 1000);
  EXPECT_EQ(run_stopped, 1);
}

TEST_F(FleetInning, AFleetReachesItsWaypointsAndEntersItsDestination) {
  BS_DATA& port = fx::base(30, 0, "泊地");
  port.x = 1200;
  port.y = 1000;
  port.port_cap = -1;
  TF_DATA& f = task_force(0, 5, "第五艦隊", 1000, 1000);
  // The route has two legs of 100 each and ends exactly on the base's position. One inning must
  // cover both, drop the waypoints that were reached, and then put the fleet into port because
  // that base is its destination.
  f.way[0] = WAYPOINT{1100, 1000};
  f.way[1] = WAYPOINT{1200, 1000};
  f.dest = 30;
  fleet_inning(nullptr);
  EXPECT_EQ(+campaign().tf[0][5].x, 1200);
  EXPECT_FALSE(way_has_first(campaign().tf[0][5].way));
  EXPECT_EQ(+campaign().tf[0][5].port, 30);
}

TEST_F(FleetInning, AFleetNamedByALandingOrBombardmentHoldsItsPlace) {
  struct Case {
    int flags;  // 2 landing, 4 bombardment, 0 land attack
    bool held;
  } cases[] = {{2, true}, {4, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    SetUp();
    TF_DATA& f = task_force(0, 7, "上陸部隊", 1000, 1000);
    f.way[0] = WAYPOINT{3000, 1000};
    LAND_ORDER& o = campaign().land_order[0][3];
    o = LAND_ORDER{};
    o.set_in_use(1);
    o.set_landing((c.flags & 2) != 0);
    o.set_bombard((c.flags & 4) != 0);
    // In a landing or bombardment the source is a fleet number, here fleet 7, which must wait in
    // place for the order. In a land attack the same field does not name a fleet, so fleet 7 sails
    // although the number matches.
    o.set_source(7);
    o.set_target(20);
    fleet_inning(nullptr);
    EXPECT_EQ(campaign().tf[0][7].x == 1000, c.held);
  }
}

// ---- pursuits ----------------------------------------------------------------------

TEST_F(FleetInning, APursuitEndsWhenTheTargetIsLostOrLandIsInTheWay) {
  struct Case {
    const char* what;
    int side;        // of the pursuer
    bool sighted;    // the Allied target seen by the Japanese side
    int target_port; // -1 at sea
    bool land;
    const char* told;  // nullptr: nothing
    bool stops_run;
  } cases[] = {
      {"out of sight", 0, false, -1, false, "目標艦隊　的　が消失追う者　停止します。", true},
      {"in port", 0, true, 20, false, "目標艦隊　的　が消失追う者　停止します。", true},
      {"land between", 0, true, -1, true, "目標艦隊　的　との間に陸地が有ります追う者　停止します。", true},
      {"computer pursuer, land between", 1, true, -1, true, nullptr, false},
      {"computer pursuer, target in port", 1, true, 20, false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    land_everywhere(c.land);
    TF_DATA& p = task_force(c.side, 2, "追う者", 1000, 1000);
    // At 800 apart the two are far outside the contact distance, so no battle can end the pursuit
    // before the rule being tested does.
    task_force(1 - c.side, 8, "的", 1800, 1000).port = static_cast<i16>(c.target_port);
    p.pursue_side = static_cast<i16>(1 - c.side);
    p.pursue_index = 8;
    // The sighting of the step runs after the movement: the target is seen
    // before the inning, or not.
    campaign().level.fog = 1;
    // In the mask of side 1, bit n stands for Allied fleet n, so bit 8 marks the target as seen.
    // With the fog level at 1 an unmarked target counts as lost.
    if (c.sighted) tf_sight_mask[1] = static_cast<u16>(1u << 8);
    fleet_inning(nullptr);
    EXPECT_EQ(+campaign().tf[c.side][2].pursue_index, -1);
    // The pursuit is given up before the pursuer makes its first move.
    EXPECT_EQ(+campaign().tf[c.side][2].x, 1000);
    if (c.told)
      EXPECT_EQ(told(), (std::vector<std::string>{c.told}));
    else
      EXPECT_TRUE(told().empty());
    // For the computer's pursuer the reason matters: a target in port stops the run, land in the
    // way does not. Neither gives a message.
    EXPECT_EQ(run_stopped, c.stops_run ? 1 : 0);
    land_everywhere(false);
  }
}

TEST_F(FleetInning, TwoFleetsChasingEachOtherStopWhenTheyMeet) {
  campaign().level.fog = 0;
  // All sixteen bits are set so that the Allied fleet counts as seen from the start and the chase
  // is not dropped as lost.
  tf_sight_mask[1] = 0xFFFF;
  TF_DATA& a = task_force(0, 1, "甲", 1000, 1000);
  TF_DATA& b = task_force(1, 1, "B", 1100, 1000);
  a.pursue_side = 1;
  a.pursue_index = 1;
  b.pursue_side = 0;
  b.pursue_index = 1;
  fleet_inning(nullptr);
  EXPECT_EQ(+campaign().tf[0][1].pursue_index, -1);
  EXPECT_EQ(+campaign().tf[1][1].pursue_index, -1);
  // They begin 100 apart and close in on each other. Both pursuits end at the meeting point, so
  // neither fleet runs past the other.
  EXPECT_EQ(+campaign().tf[0][1].x, +campaign().tf[1][1].x);
}

TEST_F(FleetInning, AnAlliedSubmarineChasesUnderTheCoastAndFallsBackWhenItLosesThePrey) {
  // The mask that stops the player's pursuers in the test further up does not hold back an Allied
  // submarine.
  land_everywhere(true);
  task_force(0, 9, "prey", 1500, 1000);
  SF_DATA& sub = submarines(1, 4, "TG4", 1000, 1000);
  sub.pursue_side = 0;
  sub.pursue_index = 9;
  // Mission 10 is given the arguments 9 and 3. Once the prey is lost it falls back to kind 8 with
  // the second argument, 3, as its first, in the same way as mission 9 becomes kind 4 after an
  // attack.
  sf_mission_set(4, 10, 9, 3);
  // Far enough that no contact is made in the inning.
  fleet_inning(nullptr);
  EXPECT_GT(+campaign().sf[1][4].x, 1000);
  // The pursuit must outlast the first inning, so that its end in the second can come only from
  // the prey entering port.
  EXPECT_EQ(+campaign().sf[1][4].pursue_index, 9);
  campaign().tf[0][9].port = 10;  // the prey went into port
  fleet_inning(nullptr);
  EXPECT_EQ(+campaign().sf[1][4].pursue_index, -1);
  EXPECT_EQ(sf_mission_kind_get(4), 8u);
  EXPECT_EQ(sf_mission_arg1_get(4), 3u);
  EXPECT_TRUE(told().empty());
}

// ---- supply ------------------------------------------------------------------------

TEST_F(FleetInning, TheLastHourSuppliesFleetsThatWereNotStopped) {
  struct Case {
    const char* what;
    int weather;
    bool held;
    bool supplied;
  } cases[] = {
      {"fair weather", 0, false, true},
      {"squall", 3, false, true},
      {"rain", 1, false, false},
      {"held for a landing", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    campaign().level.supply = 0;
    // The tanker's class, number 9, is defined for this test alone; the fleet needs a tanker
    // besides the destroyer to be supplied at sea.
    fx::ship_class(0, 9, TYPE_TANKER, 100, 20).full_range = 5000;
    campaign().ship_class[0][kDestroyer].full_range = 6000;
    TF_DATA& f = task_force(0, 3, "補給部隊", 1000, 1000);
    f.way[0] = WAYPOINT{3000, 1000};
    SHIP_DATA& tanker = fx::ship(0, 300, KIND_MERCHANT, 9);
    tanker.set_BELONG(BEL_TF);
    tanker.BEL_VAL = 3;
    tf_ins(3, 300, 0);
    // The destroyer starts nearly empty, at 10 of 6000. A range of exactly 6000 after the inning
    // can therefore come only from the supply.
    ship_data_get(0, 103).range = 10;
    if (c.weather != 0) weather_at_cell(1000, 1000, c.weather);
    // The landing order names fleet 3 as its source, so the fleet is held in place, and a held
    // fleet is not supplied even in fair weather.
    if (c.held) {
      LAND_ORDER& o = campaign().land_order[0][0];
      o = LAND_ORDER{};
      o.set_in_use(1);
      o.set_landing(1);
      o.set_source(3);
    }
    fleet_inning(nullptr);
    EXPECT_EQ(ship_data_get(0, 103).range == 6000, c.supplied);
  }
}

// ---- the fixture scenario ----------------------------------------------------------

struct ScenarioRun {
  // The campaign tables as bytes, so that two runs can be compared in full and not just in a few
  // chosen fields.
  std::string tables;
  std::vector<BattleOpened> battles;
  bool held_in_first_phase = false;
  bool order_cleared = false;
};

// The fixture's first task forces of both sides sail on crossing routes to
// the same point and stay there; the Japanese one is first the source of a
// bombardment of an Allied base, carried out by the land inning of the
// first phase. Two turns are run.
ScenarioRun run_crossing(std::uint32_t seed) {
  ScenarioRun out;
  turndrv::Driver run;
  btlfx::BattleRecorder battles;
  run.seed(seed);  // the opening turn start draws already
  EXPECT_TRUE(run.load_fixture());
  // Loading already runs the opening turn start. Clearing the record here makes the first entry
  // the first battle of the phases run below.
  battles.clear();
  think_all_off = 1;  // the computer's planning leaves the routes given here alone
  CampaignTables& t = campaign();
  TF_DATA& jp = t.tf[0][0];
  TF_DATA& al = t.tf[1][0];
  jp.x = 4000;
  jp.y = 3000;
  al.x = 4600;
  al.y = 2400;
  // A waypoint of -1, -1 is an empty one. The whole route is cleared so that no point from the
  // fixture's own route follows the ones set here.
  for (auto& w : jp.way) w = WAYPOINT{-1, -1};
  for (auto& w : al.way) w = WAYPOINT{-1, -1};
  // Both routes end at (4400, 2600). The Japanese fleet comes straight from the south-west; the
  // Allied one first goes down to y 3000 and then back up, so the two end in the same place even
  // if they miss each other on the way.
  jp.way[0] = WAYPOINT{4400, 2600};  // north-east
  al.way[0] = WAYPOINT{4400, 3000};  // south-west, then across the other's path
  al.way[1] = WAYPOINT{4400, 2600};
  LAND_ORDER& o = t.land_order[0][0];
  o = LAND_ORDER{};
  o.set_in_use(1);
  o.set_bombard(1);
  // The source is Japanese fleet 0 and the target is base 4, the numbers that the first recorded
  // battle must show.
  o.set_source(0);
  o.set_target(4);
  run.phases(1);
  // Read after a single phase, because once the order is carried out the fleet is free to sail and
  // its starting position is lost.
  out.held_in_first_phase = t.tf[0][0].x == 4000 && t.tf[0][0].y == 3000;
  out.order_cleared = t.land_order[0][0].get_in_use() == 0;
  run.turns(2);
  out.tables = run.table_bytes();
  out.battles = battles.fought();
  // The switch is global; left on, it would turn off the computer's planning in later tests too.
  think_all_off = 0;
  return out;
}

TEST(FleetInningScenario, CrossingFleetsMeetOnceATurnAndTheBombardmentIsCarriedOut) {
  const ScenarioRun first = run_crossing(4242);
  EXPECT_TRUE(first.held_in_first_phase);
  EXPECT_TRUE(first.order_cleared);
  // The bombardment in the first phase, then the fleets meet at the
  // crossing and fight: at most one fleet battle a turn (the contact flags
  // go at the turn advance; a fleet that was beaten may be gone or
  // withdrawn by the next), always the Japanese fleet 0 against the Allied
  // fleet 0.
  std::vector<BattleOpened> bat08;
  for (const BattleOpened& b : first.battles)
    if (b.screen == "WindowBAT08") bat08.push_back(b);
  ASSERT_FALSE(first.battles.empty());
  // Fleet 0, base 4, side 0: the bombardment comes before any fleet battle.
  EXPECT_EQ(first.battles[0], (BattleOpened{"WindowBAT17", 0, 4, 0}));
  EXPECT_GE(bat08.size(), 1u);
  EXPECT_LE(bat08.size(), 2u);
  for (const BattleOpened& b : bat08) EXPECT_EQ(b, (BattleOpened{"WindowBAT08", 0, 0, 0}));
  EXPECT_TRUE(platform::dialog_failures().empty());

  // The same seed must give the same game down to the last byte. This fails if any step draws on
  // something other than the seeded generator, such as the real clock or state left over from the
  // first run.
  const ScenarioRun second = run_crossing(4242);
  EXPECT_TRUE(second.tables == first.tables);
  EXPECT_TRUE(second.battles == first.battles);
}

}  // namespace
