// The air inning: detection of raids and the interception orders, the
// targets under a formation, reconnaissance, the strikes and their screens,
// weather losses, the release of interceptors, and whole flights on the
// fixture scenario.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "air_formation.h"
#include "air_inning.h"
#include "battle_openers.h"
#include "support/battles_fought.h"
#include "campaign_state.h"
#include "clock_fixture.h"
#include "diplomacy.h"
#include "random.h"
#include "sighting.h"
#include "intercept_form.h"
#include "support/model_fixtures.h"
#include "support/turn_driver.h"
#include "platform/dialog_responders.h"
#include "resource_ids.h"
#include "unit_choice.h"

// The bombing-target choice and the interception order are the real
// dialogs, answered here. Without a test's answer the choice is cancelled
// and the order dialog closed: nobody takes off.
namespace airfx {
int choice = -1;
int choice_calls = 0;
}  // namespace airfx

namespace airfx {
// The bombing-target choice is the real dialog, answered here: the entry
// `choice` is picked, or the choice is cancelled (-1). choice_calls counts
// the dialogs that opened. Registered at every test's start, after the
// program's common dialogs are registered afresh (which drops every
// responder): a test of another fixture in the program may have done so
// since, and kept none of this one.
void answer_target_choice() {
  turndrv::dialogs_afresh();
  platform::DialogResponder r;
  r.template_id = IDD_COM47;
  r.once = false;
  r.on_open = [](HWND h) {
    ++choice_calls;
    if (choice < 0) {
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    }
    HWND list = GetDlgItem(h, IDC_COM47_LIST);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(choice), 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_COM47_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  platform::add_dialog_responder(r);
}

// The interception order dialogs that opened (IDD_AIR_FORMATION from a
// base, IDD_COM46 from a fleet) with their captions; each is closed, or
// the next base order is launched after launch_next_order().
std::vector<std::string> orders;
void order_seen(int id, HWND h) {
  char caption[128] = {};
  GetWindowTextA(h, caption, sizeof caption);
  orders.push_back(std::to_string(id) + " " + caption);
}
void watch_orders() {
  for (int id : {IDD_AIR_FORMATION, IDD_COM46})
    clockfx::dialogs().list_answer_once(id, [id](HWND h) {
      order_seen(id, h);
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
}
void launch_next_order() {
  clockfx::dialogs().list_answer_once(IDD_AIR_FORMATION, [](HWND h) {
    order_seen(IDD_AIR_FORMATION, h);
    turndrv::launch_interceptors(h);
  });
}
}  // namespace airfx

namespace {

constexpr int JP = 10;      // "japan", a Japanese base
constexpr int AL = 20;      // "allied", an Allied base
constexpr int ARMED = 1;    // a bomber type whose loadout 0 carries a weapon
constexpr int UNARMED = 2;  // a fighter type without one

std::vector<std::string> told() { return clockfx::dialogs().told(); }

// The battles fought, read from the battle transcript since the last
// battles_clear(): one line each, name and arguments.
std::unique_ptr<btlfx::BattleRecorder> g_battles;
void battles_clear() {
  g_battles.reset();  // its sink goes before the new one is set
  g_battles = std::make_unique<btlfx::BattleRecorder>();
}
std::string opened() {
  std::string out;
  if (!g_battles) return out;
  for (const BattleOpened& b : g_battles->fought()) {
    out += b.screen + " " + std::to_string(b.a) + " " + std::to_string(b.b) + " " + std::to_string(b.c);
    if (b.screen == "WindowBAT15") out += " " + std::to_string(b.d);
    out += "\n";
  }
  return out;
}

class AirInning : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::use_virtual_clock();
    clockfx::campaign_with_bases();
    run_stopped = 0;
    airfx::answer_target_choice();
    airfx::choice = -1;
    airfx::choice_calls = 0;
    airfx::orders.clear();
    battles_clear();
    air_intercept_clear();
    place(JP, 5000, 5000);
    place(AL, 9000, 5000);
    place(78, 1000, 1000);
    for (int side = 0; side < SIDES; ++side) {
      AC_TYPE& bomber = fx::ac_type(side, ARMED, 3, 1);
      bomber.speed = 400;
      bomber.eqd[0].weapon = 1;
      bomber.eqd[0].weapon_count = 1;
      AC_TYPE& fighter = fx::ac_type(side, UNARMED, 0, 0);
      fighter.speed = 400;
      for (EQD& e : fighter.eqd) {  // what the interception's composition reads
        e.range = 1000;
        e.gas = 1;
      }
    }
  }
  void TearDown() override {
    g_battles.reset();
    clockfx::dialogs().defaults();
  }

  static void place(int base, int x, int y) {
    campaign().base[base].x = static_cast<i16>(x);
    campaign().base[base].y = static_cast<i16>(y);
  }
  // An airborne formation of `side` at (x, y) coming home to base `home`.
  static AF_DATA& raid(int side, int k, int x, int y, int type = ARMED, int home = -1) {
    AF_DATA& af = fx::formation(side, k, x, y, {fx::member(type, {0, 0, 0, 6})});
    af.home_kind = 0;
    af.home_index = static_cast<u8>(home >= 0 ? home : (side == 0 ? JP : AL));
    af.range_left = 3000;
    return af;
  }
  static TF_DATA& fleet_at(int side, int f, int x, int y, bool carriers, const char* name = "fleet") {
    TF_DATA& tf = fx::fleet(side, f, name);
    tf.x = static_cast<i16>(x);
    tf.y = static_cast<i16>(y);
    if (carriers) tf.list_head[0] = 0;
    return tf;
  }
  static void weather(int x, int y, int code) {
    campaign().level.weather = 1;
    campaign().weather[y / 2000][x / 2000] = static_cast<u16>(code << 3);
  }
};

// ---- detection ---------------------------------------------------------------------

TEST_F(AirInning, RaidsAreDetectedWithinTheRadarRadiusOncePerPhase) {
  struct Case {
    int radar, distance;
    bool detected;
  } cases[] = {
      {0, 24, true},  {0, 25, false},    // 0 / 4 + 25
      {500, 149, true}, {500, 150, false},  // 500 / 4 + 25
      {900, 149, true}, {900, 150, false},  // radar counts up to 500
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radar " << c.radar << " at " << c.distance);
    clockfx::dialogs().clear();
    campaign().base[JP].raid_reported = 0;
    af_sight_mask[1][0] = 0;
    campaign().tech.level[0][2] = static_cast<i16>(c.radar);
    raid(1, 3, 5000 + c.distance, 5000);
    int kind = -1, index = -1;
    ASSERT_EQ(enemy_air_chk(3, 1, &kind, &index), c.detected ? 1 : -1);
    if (!c.detected) {
      EXPECT_TRUE(told().empty());
      continue;
    }
    EXPECT_EQ(kind, AIR_UNIT_BASE);
    EXPECT_EQ(index, JP);
    EXPECT_EQ(told(), (std::vector<std::string>{"japanより入電！敵機来襲！"}));
    EXPECT_TRUE(af_sighted(1, 3));
    // The base has reported: a second raid past it in this phase goes unseen.
    raid(1, 4, 5000, 5000);
    EXPECT_EQ(enemy_air_chk(4, 1, &kind, &index), -1);
  }
}

TEST_F(AirInning, AFleetWithoutCarriersReportsButTheBaseIsTheDetector) {
  struct Case {
    const char* what;
    bool carriers, in_port, base_near;
    int result, kind, index;
    bool fleet_reported;
  } cases[] = {
      {"carriers: the fleet detects", true, false, true, 1, AIR_UNIT_FLEET, 6, true},
      {"no carriers: the base found first stands", false, false, true, 1, AIR_UNIT_BASE, AL, true},
      {"no carriers and no base", false, false, false, -1, -1, -1, true},
      {"a fleet in port is no detector", true, true, true, 1, AIR_UNIT_BASE, AL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    campaign().base[AL].raid_reported = 0;
    place(AL, c.base_near ? 9000 : 15000, 5000);
    TF_DATA& tf = fleet_at(1, 6, 9010, 5000, c.carriers);
    if (c.in_port) tf.port = AL;
    raid(0, 2, 9005, 5000);
    int kind = -1, index = -1;
    EXPECT_EQ(enemy_air_chk(2, 0, &kind, &index), c.result);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(tf.raid_reported, c.fleet_reported ? 1 : 0);
  }
  // An Allied raid is not announced to the Allies.
  EXPECT_TRUE(told().empty());
}

// ---- the player's interception order ----------------------------------------------

TEST_F(AirInning, SortiePercentageGrowsWithRadarAndStopsAtFifty) {
  campaign().tech.level[0][2] = 100;
  for (int roll = 0; roll < 6; ++roll) {
    fx::seed_roll(roll, 6);
    EXPECT_EQ(intercept_sortie_pct(), std::min(10 * roll + 10, 50)) << roll;
  }
}

TEST_F(AirInning, InterceptionOrdersAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    int kind;
    std::function<void()> setup;
    int roll;
    const char* text;  // null: the order dialog opens
  };
  const Case cases[] = {
      {"no free formation slot", AIR_UNIT_BASE,
       [] {
         for (int k = 0; k < AF_MAX; ++k) campaign().af[0][k].exists = 1;
       },
       3, "指揮能力超過によりjapanでの迎撃部隊編成不可能！"},
      {"fleet in heavy rain", AIR_UNIT_FLEET, [] { weather(6000, 7000, 2); }, 3,
       "悪天候のためkidoでの迎撃はできません。"},
      {"fleet in a squall", AIR_UNIT_FLEET, [] { weather(6000, 7000, 3); }, 3, nullptr},
      {"fleet at 0 per cent", AIR_UNIT_FLEET, [] {}, 0, "出撃率が０％なのでkidoでの迎撃は不可能です。"},
      {"base in fog", AIR_UNIT_BASE, [] { weather(5000, 5000, 4); }, 3, "悪天候のためjapanでの迎撃はできません。"},
      {"base without aircraft", AIR_UNIT_BASE, [] { campaign().base[JP].ac[0].type = 255; }, 3,
       "japanには航空機が配備されていないので迎撃できません。"},
      {"base without fighter crews", AIR_UNIT_BASE,
       [] {
         campaign().base[JP].fighter_crew[2] = 0;
         campaign().base[JP].bomber_crew[0] = 40;
       },
       3, "japanには搭乗員が配備されていないので迎撃できません。"},
      {"no crews needed without the aircrew option", AIR_UNIT_BASE,
       [] {
         campaign().level.aircrew = 0;
         campaign().base[JP].fighter_crew[2] = 0;
       },
       3, nullptr},
      {"base at 0 per cent", AIR_UNIT_BASE, [] {}, 0, "出撃率が０％なのでjapanでの迎撃は不可能です。"},
      {"base without airfield room", AIR_UNIT_BASE, [] { campaign().base[JP].af_cap = 0; }, 3,
       "出撃可能機数が０機なのでjapanでの迎撃は不可能です。"},
      {"base ready", AIR_UNIT_BASE, [] {}, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clockfx::campaign_with_bases();
    place(JP, 5000, 5000);
    fx::stack(campaign().base[JP].ac[0], UNARMED, 20);
    campaign().base[JP].af_cap = 30;
    campaign().base[JP].fighter_crew[2] = 1;
    campaign().level.aircrew = 1;
    fleet_at(0, 2, 6000, 7000, true, "kido");
    // Its carrier (ship 0) with fighters aboard.
    fx::ship_class(0, 3, TYPE_CARRIER, 100, 30, 40);
    fx::ship(0, 0, KIND_CARRIER, 3);
    fx::stack(ship_data_get(0, 0).ac[0], UNARMED, 20);
    airfx::orders.clear();
    airfx::watch_orders();
    c.setup();
    fx::seed_roll(c.roll, 6);
    const int index = c.kind == AIR_UNIT_FLEET ? 2 : JP;
    EXPECT_EQ(intercept_prompt(c.kind, index), -1);
    if (c.text) {
      EXPECT_EQ(told(), (std::vector<std::string>{c.text}));
      EXPECT_TRUE(airfx::orders.empty());
    } else {
      // The order dialog of the detector opened and was closed: nobody
      // took off.
      EXPECT_TRUE(told().empty());
      ASSERT_EQ(airfx::orders.size(), 1u);
      EXPECT_EQ(airfx::orders[0].rfind(std::to_string(c.kind == AIR_UNIT_FLEET ? IDD_COM46 : IDD_AIR_FORMATION) + " ", 0), 0u)
          << airfx::orders[0];
    }
  }
}

// ---- targets and reconnaissance ----------------------------------------------------

TEST_F(AirInning, TheTargetUnderAFormation) {
  struct Case {
    const char* what;
    int side;
    std::function<void()> setup;
    int result, kind, target;
  };
  const Case cases[] = {
      {"an enemy base", 0, [] {}, 1, AIR_UNIT_BASE, AL},
      {"an enemy fleet at sea", 0,
       [] {
         fleet_at(1, 4, 9000, 5000, false);
         campaign().base[AL].scn_mask = 0;
       },
       1, AIR_UNIT_FLEET, 4},
      {"a fleet in port is no target", 0,
       [] {
         fleet_at(1, 4, 9000, 5000, false).port = AL;
         campaign().base[AL].scn_mask = 0;
       },
       -1, -1, -1},
      {"mission already flown", 0, [] { campaign().af[0][5].flight_state = 1; }, -1, -1, -1},
      {"no armed aircraft", 0, [] { raid(0, 5, 9000, 5000, UNARMED); }, -1, -1, -1},
      {"an own base is no target", 1, [] {}, -1, -1, -1},
      {"the computer takes the fleet", 1,
       [] {
         place(JP, 9000, 5000);
         fleet_at(0, 3, 9000, 5000, false);
       },
       1, AIR_UNIT_FLEET, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx::fleet(1, 4).exists = 0;
    fx::fleet(0, 3).exists = 0;
    campaign().base[AL].scn_mask = 7;
    place(JP, 5000, 5000);
    AF_DATA& af = raid(c.side, 5, 9000, 5000);
    c.setup();
    int kind = -1, target = -1;
    EXPECT_EQ(af_attack_target_chk(5, c.side, &kind, &target), c.result);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(+af.recon_target, c.kind == AIR_UNIT_BASE ? c.target : -1);
  }
  EXPECT_EQ(airfx::choice_calls, 0);
  EXPECT_TRUE(told().empty());
}

TEST_F(AirInning, ThePlayerChoosesAmongSeveralTargetsAndMayGiveUp) {
  struct Case {
    const char* what;
    int choice;
    bool give_up;
    int result, kind, target, choices, questions;
  } cases[] = {
      {"the base chosen", 1, false, 1, AIR_UNIT_BASE, AL, 1, 0},
      {"the fleet chosen", 0, false, 1, AIR_UNIT_FLEET, 4, 1, 0},
      {"cancelled, then giving up", -1, true, -1, -1, -1, 1, 1},
      // Cancelling again after declining to give up ends the choice too.
      {"cancelled twice", -1, false, -1, -1, -1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clockfx::dialogs().clear();
    clockfx::dialogs().answer_yes(c.give_up);
    airfx::choice = c.choice;
    airfx::choice_calls = 0;
    fleet_at(1, 4, 9000, 5000, false);
    AF_DATA& af = raid(0, 5, 9000, 5000);
    int kind = -1, target = -1;
    EXPECT_EQ(af_attack_target_chk(5, 0, &kind, &target), c.result);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(target, c.target);
    EXPECT_EQ(+af.recon_target, c.kind == AIR_UNIT_BASE ? AL : -1);
    EXPECT_EQ(airfx::choice_calls, c.choices);
    EXPECT_EQ(told(), std::vector<std::string>(static_cast<std::size_t>(c.questions),
                                               "現在の座標での爆撃を中止しますか？"));
  }
}

TEST_F(AirInning, ReconnaissanceOfTheBaseUnderTheFormation) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "ordered" : "declined");
    clockfx::dialogs().clear();
    clockfx::dialogs().answer_yes(yes);
    // One km short of the base on the way to a point beyond it: this step
    // puts the formation exactly over the base.
    AF_DATA& af = raid(0, 7, 8999, 5000, UNARMED);
    af.mission = 2;
    af.way[0] = WAYPOINT{9000, 5000};
    af.way[1] = WAYPOINT{12000, 5000};
    air_inning_step(nullptr);
    EXPECT_EQ(told(), (std::vector<std::string>{"allied を偵察しますか？"}));
    EXPECT_EQ(+af.x, 9000);
    EXPECT_EQ(af.flight_state, yes ? 1 : 0);
    EXPECT_EQ(+af.recon_target, yes ? AL : -1);
  }
}

// ---- strikes -----------------------------------------------------------------------

TEST_F(AirInning, AStrikeOpensTheScreenOfItsTarget) {
  struct Case {
    const char* what;
    int side, base_target;
    bool fleet;
    const char* screen;
    int status;
  } cases[] = {
      // The ship-target dialog is cancelled: no strike at sea;
      // over a port the mission counts as flown all the same.
      {"player on a fleet", 0, 0, true, "", 0},
      {"player on ships in port", 0, 1, false, "", 1},
      {"player on the airfield", 0, 2, false, "WindowBAT10 5 20 0\n", 1},
      {"player on the troops", 0, 3, false, "WindowBAT11 5 20 0\n", 1},
      {"player on the factories", 0, 4, false, "WindowBAT13 5 20 0\n", 1},
      {"player on the defences", 0, 5, false, "WindowBAT14 5 20 0\n", 1},
      {"player without a target order cancels", 0, 0, false, "", 0},
      {"computer on a fleet", 1, 0, true, "WindowBAT06 5 4 1\n", 1},
      {"computer on the airfield", 1, 2, false, "WindowBAT10 5 10 1\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battles_clear();
    campaign().news.war_flags = 0;
    const int tx = c.side == 0 ? 9000 : 5000;
    fx::fleet(1 - c.side, 4).exists = 0;
    if (c.fleet) {
      fleet_at(1 - c.side, 4, tx + 100, 5000, false);
    }
    AF_DATA& af = raid(c.side, 5, tx + (c.fleet ? 99 : -1), 5000);
    af.base_target = static_cast<u8>(c.base_target);
    // The player picks the target in the base-target dialog, which offers
    // the ships in port and the factory where the base has them.
    clockfx::dialogs().bomb_target(c.base_target);
    bs_data_get(20).port_cap = c.base_target == 1 ? 100 : 0;
    if (c.base_target == 4) bs_data_get(20).factory = 1;
    af.way[0] = WAYPOINT{static_cast<i16>(tx + (c.fleet ? 100 : 0)), 5000};
    af.way[1] = WAYPOINT{static_cast<i16>(tx + 3000), 5000};
    air_inning_step(nullptr);
    EXPECT_EQ(opened(), c.screen);
    EXPECT_EQ(af.flight_state, c.status);
    // Striking an Allied base brings the Allied powers into the war.
    const bool base_struck = c.side == 0 && !c.fleet && !std::string(c.screen).empty();
    EXPECT_EQ(campaign().news.war_flags, base_struck ? WAR_ALLIES : 0);
  }
}

TEST_F(AirInning, AnUnarmedFormationCountsItsMissionAsFlownAfterTheChoice) {
  // Armed and unarmed members; the player declines to give up and cancels
  // twice: no strike, but its status stays while a member carries weapons.
  clockfx::dialogs().answer_yes(false);
  fleet_at(1, 4, 9000, 5000, false);
  AF_DATA& af = fx::formation(0, 5, 8999, 5000, {fx::member(ARMED, {0, 0, 0, 3}), fx::member(UNARMED, {0, 0, 0, 3})});
  af.home_kind = 0;
  af.home_index = JP;
  af.way[0] = WAYPOINT{9000, 5000};
  af.way[1] = WAYPOINT{12000, 5000};
  air_inning_step(nullptr);
  EXPECT_EQ(af.flight_state, 0);
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(airfx::choice_calls, 2);
}

// ---- weather -----------------------------------------------------------------------

TEST_F(AirInning, CrewsThatCannotFlyTheWeatherCrash) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    clockfx::dialogs().clear();
    weather(3000, 3000, 4);  // fog: nobody flies
    AF_DATA& af = raid(side, 8, 3000, 3000, UNARMED);
    af.way[0] = WAYPOINT{3000, 3100};
    air_inning_step(nullptr);
    EXPECT_EQ(af.exists, 0);
    if (side == 0)
      EXPECT_EQ(told(), (std::vector<std::string>{"航空機が悪天候のため墜落しました！", "編隊は全滅しました！"}));
    else
      EXPECT_TRUE(told().empty());
    campaign().level.weather = 0;
  }
}

TEST_F(AirInning, InRainOnlyTheLessSkilledCrewsAreLost) {
  weather(3000, 3000, 1);  // rain: skill class 2 and up
  AF_DATA& af = fx::formation(0, 8, 3000, 3000, {fx::member(UNARMED, {4, 0, 5, 0})});
  af.home_kind = 0;
  af.home_index = JP;
  af.way[0] = WAYPOINT{3000, 3100};
  air_inning_step(nullptr);
  ASSERT_EQ(af.exists, 1);
  int n = 0;
  const AF_MEMBER* m = af_member_array(af, &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(+m[0].total, 5);
  EXPECT_EQ(told(), (std::vector<std::string>{"航空機が悪天候のため墜落しました！"}));
}

// ---- interception ------------------------------------------------------------------

TEST_F(AirInning, AnInterceptorFightsTheRaidAndLandsWhenTheRaidIsHome) {
  // An Allied raid passes base "japan" on its way home; the player launches
  // the interceptors of the base from the order dialog, in the first free
  // formation slot. Nothing but the raid's landing ends the interception.
  campaign().tech.level[0][2] = 0;
  fx::stack(campaign().base[JP].ac[0], UNARMED, 20);
  campaign().base[JP].af_cap = 30;
  campaign().base[JP].fighter_crew[0] = 20;
  campaign().base[JP].stock[GOODS_GASOLINE] = 100;
  campaign().env.reports = 1;
  fx::seed_roll(3, 6);  // 30 per cent: 6 of the 20 fighters
  airfx::launch_next_order();
  AF_DATA& r = raid(1, 0, 4970, 5010, UNARMED);  // 20 km past the base after one step
  r.way[0] = WAYPOINT{9000, 5010};
  air_inning(nullptr);
  ASSERT_EQ(airfx::orders.size(), 1u);
  EXPECT_EQ(airfx::orders[0], std::to_string(IDD_AIR_FORMATION) + " 第 1 飛行隊編成 : japan ");
  EXPECT_EQ(opened(), "WindowBAT15 0 0 127 0\n");
  EXPECT_EQ(campaign().af[1][0].exists, 0);
  EXPECT_EQ(campaign().af[0][0].exists, 0);
  // The six interceptors are back at their base, the raid's aircraft at its
  // own.
  EXPECT_EQ(ac_stack_total(campaign().base[JP].ac), 20);
  EXPECT_EQ(ac_stack_total(campaign().base[AL].ac), 6);
  // The interception was fought on its screen: the escort phase only, the
  // raid being all fighters.
  EXPECT_EQ(told(), (std::vector<std::string>{"japanより入電！敵機来襲！", "迎撃機　対　護衛機  開始！",
                                              "迎撃機　対　護衛機  終了！"}));
  EXPECT_EQ(run_stopped, 1);  // the reports switch stops the run
}

TEST_F(AirInning, InterceptorsGoHomeOnceTheirRaidHasFlownItsMission) {
  struct Case {
    const char* what;
    bool raid_done, raid_airborne;
    bool released;
  } cases[] = {
      {"raid still on its mission", false, true, false},
      {"raid flying home", true, true, true},
      {"raid gone", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    air_intercept_clear();
    AF_DATA& r = raid(1, 9, 12000, 5000, UNARMED);
    r.way[0] = WAYPOINT{14000, 5000};
    r.flight_state = c.raid_done ? 1 : 0;
    if (!c.raid_airborne) af_reset(9, 1);
    AF_DATA& m = raid(0, 9, 12000, 5000, UNARMED);  // same number: released at the raid's turn
    m.way[0] = WAYPOINT{12000, 5000};
    af_intercept_tbl[0][9] = 9;
    air_inning_step(nullptr);
    EXPECT_EQ(m.exists, c.released ? 0 : 1);
    EXPECT_EQ(af_intercept_tbl[0][9], c.released ? -1 : 9);
    if (!c.released) {
      EXPECT_EQ(+m.x, 12000);  // an interceptor is not moved
    }
  }
}

// ---- the whole inning on the fixture scenario -------------------------------------

struct Flight {
  std::string battles;
  std::string tables;
  std::vector<std::string> told;
};

// A Japanese strike from 木更津 (base 1) on the airfield of ヒッカム (base 4)
// and home again, and an Allied strike from ヒッカム on 横須賀 (base 0) and
// back, in the first phase of the fixture scenario.
Flight fly_fixture(std::uint32_t seed) {
  turndrv::Driver run;
  // The campaign options are chosen before the load and kept by it: the
  // weather rule off, so every crew flies.
  campaign().reset();
  campaign().level.weather = 0;
  diplo_state_reset();  // program-wide: the pause between diplomacy events
  run.seed(seed);       // the turn start of the load draws from it
  // As scenario 1: loading scenario 0, the practice campaign, would refill
  // the Japanese bases with thousands of aircraft.
  EXPECT_TRUE(run.load_fixture(1));
  turndrv::dialogs().clear();
  battles_clear();
  const CampaignState& c = campaign();
  const WAYPOINT kisarazu{c.base[1].x, c.base[1].y};
  const WAYPOINT hickam{c.base[4].x, c.base[4].y};
  const WAYPOINT yokosuka{c.base[0].x, c.base[0].y};
  EXPECT_EQ(ac_stack_total(c.base[1].ac), 36);
  EXPECT_EQ(ac_stack_total(c.base[4].ac), 18);
  turndrv::strike_from(0, 0, 1, 2, {hickam, kisarazu});
  turndrv::strike_from(1, 0, 4, 3, {yokosuka, hickam});
  EXPECT_EQ(run.phases(1), 1);
  Flight f{opened(), run.table_bytes(), run.messages()};
  g_battles.reset();
  return f;
}

TEST(AirInningScenario, StrikesFlyTheirRoutesHitTheirTargetsAndLand) {
  const Flight f = fly_fixture(5);
  // The faster Allied strike arrives first; the computer side sends it
  // at 横須賀's works (factory capability 120). The Japanese strike meets
  // the fighters of the Allied carrier force (formation 1, from task force
  // 0) on its way to ヒッカム.
  EXPECT_EQ(f.battles, "WindowBAT13 0 0 1\nWindowBAT15 1 0 126 1\nWindowBAT10 0 4 0\n");
  const CampaignState& c = campaign();
  for (int s = 0; s < SIDES; ++s)
    for (int k = 0; k < AF_MAX; ++k) EXPECT_EQ(c.af[s][k].exists, 0) << s << "/" << k;
  // Every aircraft is home again, in its base's stacks or on its carrier,
  // but for those the war losses count: shot down, or destroyed by the
  // Japanese bombs on ヒッカム's airfield; 横須賀's works lost capability.
  int lost[2] = {0, 0};
  for (int s = 0; s < SIDES; ++s)
    for (int k = 0; k < 13; ++k) lost[s] += c.loss[s][1].aircraft[k];
  EXPECT_EQ(ac_stack_total(c.base[1].ac) + lost[0], 36);
  EXPECT_EQ(ac_stack_total(c.base[4].ac) + ac_stack_total(c.ship[1][0].ac) + lost[1], 18 + 27);
  EXPECT_LT(ac_stack_total(c.base[4].ac), 18);
  EXPECT_LT(c.base[0].factory_cap, 120);
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST(AirInningScenario, TheSameSeedFliesTheSameInning) {
  const Flight first = fly_fixture(11);
  const Flight second = fly_fixture(11);
  EXPECT_EQ(first.battles, second.battles);
  EXPECT_EQ(first.told, second.told);
  ASSERT_EQ(first.tables.size(), second.tables.size());
  for (std::size_t i = 0; i < first.tables.size(); ++i)
    if (first.tables[i] != second.tables[i]) {
      ADD_FAILURE() << "tables differ at byte " << i;
      break;
    }
}

}  // namespace
