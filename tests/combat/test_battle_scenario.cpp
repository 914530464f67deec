// Battles reached through the innings on the fixture scenario: a fleet
// battle, a submarine attack, a land attack over a road, bombardments of
// troops and of an airfield, and air strikes on an airfield, troops,
// works and defences (the player's) and on a fleet at sea (the computer's). Each case starts from a fresh
// load with one seed, sets the forces up, runs one phase through the phase
// clock, and checks the battle fought (the transcript's head line, the
// screens answered by the common dialogs) and the tables after it: what a
// side lost is what its war losses counted. One seed gives the same tables
// twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ac_stack.h"
#include "battle_fixtures.h"
#include "battle_log.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "ship_list.h"
#include "support/battles_fought.h"
#include "support/turn_driver.h"

namespace {

// Fixture bases: 横須賀 (0, works 120, defences 30), 木更津 (1, airfield
// with 24 fighters and 9 dive bombers), 硫黄島 (2), 真珠湾 (3, works 120,
// defences 30, troops 20/5/5), ヒッカム (4, airfield with 18 fighters),
// シンガポール (5).
constexpr int kKisarazu = 1;
constexpr int kIwo = 2;
constexpr int kPearl = 3;
constexpr int kHickam = 4;
constexpr int kSingapore = 5;

int troops(int base) {
  const BS_DATA& b = campaign().base[base];
  return b.troops[0] + b.troops[1] + b.troops[2];
}
int units_lost(int side) {
  const LOSS_STAT& l = campaign().loss[side][1];
  return l.combat + l.construction + l.maintenance;
}
int aircraft_lost(int side) {
  int n = 0;
  for (int k = 0; k < 13; ++k) n += campaign().loss[side][1].aircraft[k];
  return n;
}
int ships_lost(int side) {
  int n = campaign().loss[side][1].submarines;
  for (int k = 0; k < SHIP_TYPE_COUNT; ++k) n += campaign().loss[side][1].ships[k];
  return n;
}
int fleet_ships(int side, int tf) {
  const TF_DATA& f = campaign().tf[side][tf];
  if (f.exists != 1) return 0;
  int n = 0;
  for (int k = 0; k < 3; ++k) n += list_count(f.list_head[k], side);
  return n;
}

// A task force of `n` ships of a fresh class at (x, y), no route.
void task_force(int side, int tf, int x, int y, int cls, int type, int n, int fire, int first_ship) {
  btlfx::war_class(side, cls, type, type == TYPE_BATTLESHIP ? 1000 : 200, fire, 20, type == TYPE_DESTROYER ? 30 : 0,
                   type == TYPE_DESTROYER ? 5 : 0, 28, side == 0 ? 4 : 21);
  TF_DATA& f = campaign().tf[side][tf];
  f.exists = 1;
  f.x = static_cast<i16>(x);
  f.y = static_cast<i16>(y);
  for (auto& w : f.way) w = WAYPOINT{-1, -1};
  for (int i = 0; i < n; ++i) btlfx::fleet_ship(side, tf, first_ship + i, cls);
}

int g_home_before = 0;

struct Case {
  const char* name;
  const char* screen;  // the battle's opener in the transcript
  std::function<void()> setup;
  std::function<void()> check;
};

struct Fought {
  std::string battles;
  std::vector<std::string> told;
  std::string tables;
  std::string log;  // the battle transcript
};

// Before-values the checks compare with.
int g_before = 0;
int g_aircraft_before = 0;

std::vector<Case> cases() {
  return {
      {"fleet battle", "WindowBAT08",
       [] {
         task_force(0, 0, 4000, 3000, 40, TYPE_BATTLESHIP, 2, 200, 20);
         task_force(1, 0, 4010, 3000, 40, TYPE_DESTROYER, 4, 12, 20);
         g_before = fleet_ships(1, 0);
       },
       [] {
         // Every Allied ship gone from the fleet is counted among the war's losses.
         EXPECT_EQ(g_before - fleet_ships(1, 0), ships_lost(1));
         EXPECT_GT(ships_lost(1), 0);
       }},
      {"submarine battle", "WindowBAT07",
       [] {
         fx::subm_class(0, 5, 30).set_torpedo(90);
         SF_DATA& sf = campaign().sf[0][0];
         sf.x = 4000;
         sf.y = 3000;
         for (auto& w : sf.way) w = WAYPOINT{-1, -1};
         for (int i = 0; i < 3; ++i) btlfx::sub_boat(0, 0, 30 + i, 5);
         task_force(1, 0, 4010, 3000, 41, TYPE_TRANSPORT, 4, 0, 20);
         g_before = fleet_ships(1, 0);
       },
       [] {
         EXPECT_EQ(g_before - fleet_ships(1, 0), ships_lost(1));
         EXPECT_GT(ships_lost(1), 0);
       }},
      {"land attack over a road", "WindowBAT05",
       [] {
         BS_DATA& src = campaign().base[kIwo];
         src.troops[0] = 250;
         src.road[0] = kSingapore;
         src.road_class[0] = 0;
         LAND_ORDER& o = campaign().land_order[0][0];
         o = LAND_ORDER{};
         o.set_in_use(1);
         o.set_issued(1);
         o.set_source(kIwo);
         o.set_target(kSingapore);
         o.troops = 220;
         o.ammo = 5000;
         o.supplies = 5000;
         g_before = troops(kSingapore);
       },
       [] {
         // Either the base fell to Japan or its garrison lost what the war's losses count.
         if (campaign().base[kSingapore].nation == 0) {
           EXPECT_GT(units_lost(1), 0);
         } else {
           EXPECT_EQ(g_before - troops(kSingapore), units_lost(1));
         }
         EXPECT_EQ(campaign().land_order[0][0].get_in_use(), 0u);
       }},
      {"bombardment of troops", "WindowBAT17",
       [] {
         task_force(0, 0, 19800, 5000, 40, TYPE_BATTLESHIP, 3, 200, 20);
         campaign().tf[0][0].target = 1;
         LAND_ORDER& o = campaign().land_order[0][0];
         o = LAND_ORDER{};
         o.set_in_use(1);
         o.set_bombard(1);
         o.set_source(0);
         o.set_target(kPearl);
         g_before = troops(kPearl);
       },
       [] {
         EXPECT_EQ(g_before - troops(kPearl), units_lost(1));
         EXPECT_GT(units_lost(1), 0);
         EXPECT_EQ(campaign().land_order[0][0].get_in_use(), 0u);
       }},
      {"bombardment of an airfield", "WindowBAT17",
       [] {
         task_force(0, 0, 20000, 5100, 40, TYPE_BATTLESHIP, 3, 200, 20);
         campaign().tf[0][0].target = 2;
         LAND_ORDER& o = campaign().land_order[0][0];
         o = LAND_ORDER{};
         o.set_in_use(1);
         o.set_bombard(1);
         o.set_source(0);
         o.set_target(kHickam);
         g_before = campaign().base[kHickam].af_cap;
         g_aircraft_before = ac_stack_total(campaign().base[kHickam].ac);
       },
       [] {
         EXPECT_LT(+campaign().base[kHickam].af_cap, g_before);
         EXPECT_EQ(g_aircraft_before - ac_stack_total(campaign().base[kHickam].ac), aircraft_lost(1));
       }},
      {"strike on an airfield", "WindowBAT10",
       [] {
         g_aircraft_before = ac_stack_total(campaign().base[kHickam].ac);
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         turndrv::strike_from(0, 0, kKisarazu, 2,
                              {{campaign().base[kHickam].x, campaign().base[kHickam].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_EQ(g_aircraft_before - ac_stack_total(campaign().base[kHickam].ac), aircraft_lost(1));
         EXPECT_GT(aircraft_lost(1), 0);
         // The strike's aircraft are home, but for what the war's losses count.
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       }},
      {"strike on troops", "WindowBAT11",
       [] {
         g_before = troops(kPearl);
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         turndrv::strike_from(0, 0, kKisarazu, 3,
                              {{campaign().base[kPearl].x, campaign().base[kPearl].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_EQ(g_before - troops(kPearl), units_lost(1));
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       }},
      {"strike on works", "WindowBAT13",
       [] {
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         turndrv::strike_from(0, 0, kKisarazu, 4,
                              {{campaign().base[kPearl].x, campaign().base[kPearl].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_LT(+campaign().base[kPearl].factory_cap, 120);
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       }},
      {"strike on defences", "WindowBAT14",
       [] {
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         turndrv::strike_from(0, 0, kKisarazu, 5,
                              {{campaign().base[kPearl].x, campaign().base[kPearl].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_LT(+campaign().base[kPearl].defences, 30);
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       }},
      {"computer strike on a fleet at sea", "WindowBAT06",
       [] {
         CampaignTables& t = campaign();
         fx::stack(t.base[kHickam].ac[1], 1, 12);  // SBD dive bombers beside the fighters
         g_aircraft_before = ac_stack_total(t.base[kHickam].ac);
         task_force(0, 0, 12000, 4000, 40, TYPE_DESTROYER, 3, 12, 20);
         ship_class_get(0, 40).set_aa(60);  // their guns bring some of the raid down
         g_before = fleet_ships(0, 0);
         turndrv::strike_from(1, 0, kHickam, 0, {{12000, 4000}, {t.base[kHickam].x, t.base[kHickam].y}});
       },
       [] {
         const CampaignTables& t = campaign();
         EXPECT_EQ(g_before - fleet_ships(0, 0), ships_lost(0));
         EXPECT_EQ(ac_stack_total(t.base[kHickam].ac) + aircraft_lost(1), g_aircraft_before);
         EXPECT_GT(aircraft_lost(1), 0);
       }},
  };
}

Fought fight(const Case& c, std::uint32_t seed) {
  turndrv::Driver run;
  campaign().reset();
  campaign().level.weather = 0;
  run.seed(seed);
  EXPECT_TRUE(run.load_fixture(1));
  think_all_off = 1;  // the computer leaves the forces set here alone
  turndrv::dialogs().clear();
  c.setup();
  btlfx::BattleRecorder battles;
  run.phases(1);
  Fought out;
  for (const BattleOpened& b : battles.fought()) out.battles += b.screen + "\n";
  out.told = run.messages();
  out.log = battles.log();
  out.tables = run.table_bytes();
  think_all_off = 0;
  return out;
}

TEST(BattleScenario, EachKindOfBattleThroughTheInningsLeavesItsTables) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Fought r = fight(c, 1941);
    EXPECT_NE(r.battles.find(std::string(c.screen) + "\n"), std::string::npos) << r.log;
    c.check();
    EXPECT_TRUE(platform::dialog_failures().empty());
  }
}

TEST(BattleScenario, OneSeedGivesTheSameTablesTwice) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Fought first = fight(c, 7);
    const Fought second = fight(c, 7);
    EXPECT_EQ(first.battles, second.battles);
    EXPECT_EQ(first.told, second.told);
    EXPECT_TRUE(first.tables == second.tables);
  }
}

}  // namespace
