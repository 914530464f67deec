// Battles reached through the innings on the fixture scenario: a fleet
// battle, a submarine attack, a land attack over a road, a landing,
// bombardments of troops and of an airfield, air strikes on an airfield,
// troops, works, a shipyard's docks, defences and ships in port (the
// player's), on a fleet at sea and on the works of the navy's aircraft
// plant (the computer's), interceptions over a base (the player's, launched
// from its order dialog; the computer's, from the fixture's own fighters),
// over a task force (the player's, composed by clicks in the fleet's order
// dialogs) and over a fleet (the computer's), each also with the carrier
// sunk under its fighters, and search planes against submarines from a
// Japanese search sector and an Allied patrol base. Each case starts from
// a fresh load with one seed, sets the forces up, runs one phase through
// the phase clock, and checks the battle fought (the transcript's head
// line, the screens answered by the common dialogs) and the tables after
// it: what a side lost is what its war losses counted. With the
// tactical-battle switch on, the strike on a fleet, the interception, the
// submarine attack and the fleet battle go to the tactical game with their
// launch records and its outcome is written back, and a base strike keeps
// its screen. One seed gives the same tables twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ac_plant_plan.h"
#include "ac_stack.h"
#include "air_strike.h"
#include "battle_fixtures.h"
#include "dlg_fleet_sortie.h"
#include "battle_log.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "resource_ids.h"
#include "ship_list.h"
#include "strength.h"
#include "support/battles_fought.h"
#include "support/tac_window_fixtures.h"
#include "support/turn_driver.h"
#include "tac_window.h"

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
// The home base of the Japanese navy's aircraft plant, whose lines a strike
// on its works trims; not in the fixture, so the case that needs it makes it.
constexpr int kNavyPlantBase = 82;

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
int crews_lost(int side) {
  const LOSS_STAT& l = campaign().loss[side][1];
  int n = 0;
  for (int c = 0; c < 4; ++c) n += l.fighter_crew[c] + l.bomber_crew[c];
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

// A task force of `n` ships of a fresh class at (x, y), no route; the
// ships of size `size` (0: 1000 for battleships, else 200).
void task_force(int side, int tf, int x, int y, int cls, int type, int n, int fire, int first_ship, int size = 0) {
  if (size == 0) size = type == TYPE_BATTLESHIP ? 1000 : 200;
  btlfx::war_class(side, cls, type, size, fire, 20, type == TYPE_DESTROYER ? 30 : 0,
                   type == TYPE_DESTROYER ? 5 : 0, 28, side == 0 ? 4 : 21);
  TF_DATA& f = campaign().tf[side][tf];
  f.exists = 1;
  f.x = static_cast<i16>(x);
  f.y = static_cast<i16>(y);
  for (auto& w : f.way) w = WAYPOINT{-1, -1};
  for (int i = 0; i < n; ++i) btlfx::fleet_ship(side, tf, first_ship + i, cls);
}

// A flying search sector of `base` (sector n covers bearings 30n-30n+29)
// with `count` aircraft of `type` on loadout `equip`, crews of the best
// class.
void search_sector(int base, int n, int radius, int type, int equip, int count) {
  SCOUT_SLOT& s = campaign().base[base].scout[n];
  s.state = 1;
  s.radius = static_cast<i16>(radius);
  s.count = 1;
  s.oad = campaign().members.alloc(1);
  *scout_members(s) = fx::member(type, {0, 0, 0, count}, equip);
}

// Submarine fleets `first`..`first + n - 1` of `side` at sea at (x, y),
// one boat each of class 5.
void sub_fleets(int side, int first, int n, int x, int y, int first_ship) {
  fx::subm_class(side, 5, 30).set_torpedo(90);
  for (int f = first; f < first + n; ++f) {
    SF_DATA& sf = fx::subfleet(side, f);
    sf.x = static_cast<i16>(x);
    sf.y = static_cast<i16>(y);
    btlfx::sub_boat(side, f, first_ship + f - first, 5);
  }
}
// The Japanese submarine fleet 0 of three class-5 boats at (4000, 3000), no
// route, beside the Allied task force 0 of four transports.
void submarines_near_transports() {
  fx::subm_class(0, 5, 30).set_torpedo(90);
  SF_DATA& sf = campaign().sf[0][0];
  sf.x = 4000;
  sf.y = 3000;
  for (auto& w : sf.way) w = WAYPOINT{-1, -1};
  for (int i = 0; i < 3; ++i) btlfx::sub_boat(0, 0, 30 + i, 5);
  task_force(1, 0, 4010, 3000, 41, TYPE_TRANSPORT, 4, 0, 20);
}
int boats(int side) {
  int n = 0;
  for (const SF_DATA& f : campaign().sf[side])
    if (f.exists == 1) n += list_count(f.list_head, side);
  return n;
}

// Base 82 as a Japanese aircraft-plant town at (x, y): 横須賀's record
// without its troops, aircraft, ships, roads and search sectors, works of
// capability `works`, the navy plant's two lines at `out0` and `out1`.
void navy_plant_town(int x, int y, int works, int out0, int out1) {
  CampaignTables& t = campaign();
  BS_DATA& b = t.base[kNavyPlantBase];
  b = t.base[0];
  std::strcpy(b.name, "名古屋");
  b.x = static_cast<i16>(x);
  b.y = static_cast<i16>(y);
  b.factory = 5;
  b.factory_cap = static_cast<i16>(works);
  for (u8& n : b.troops) n = 0;
  for (AC_STACK& st : b.ac) ac_stack_clear(st);
  for (i16& h : b.list_head) h = -1;
  for (u8& r : b.road) r = 255;
  for (SCOUT_SLOT& sc : b.scout) sc = SCOUT_SLOT{};
  AC_PLANT& p = t.plant[PLANT_NAVY];
  p.lines = 2;
  p.line[0].output = static_cast<i16>(out0);
  p.line[1].output = static_cast<i16>(out1);
}
int navy_plant_output() {
  const AC_PLANT& p = campaign().plant[PLANT_NAVY];
  int n = 0;
  for (int i = 0; i < p.lines; ++i) n += p.line[i].output;
  return n;
}

// 真珠湾 as a shipyard (its yard is the fixture's Allied yard 0) with a
// hull of work 5 in every dock: warships 60-66 and merchant slot 950 in
// the last; the Allies count 20 merchant ships.
constexpr int kMerchantHull = 950;
int dock_hull(int d) { return d < 7 ? 60 + d : kMerchantHull; }
void pearl_shipyard() {
  CampaignTables& t = campaign();
  t.base[kPearl].factory = FACTORY_SHIPYARD;
  DOCK_DATA& yard = t.al_dock[0];
  yard.base = kPearl;
  for (int d = 0; d < 8; ++d) {
    yard.ship[d] = static_cast<i16>(dock_hull(d));
    yard.work[d] = 5;
    yard.job[d] = 1;
  }
  t.merchant[1].count = 20;
}

// The order dialogs and questions a case answers (reset before each case).
void launch_interceptors_once() { turndrv::dialogs().list_answer_once(IDD_AIR_FORMATION, turndrv::launch_interceptors); }
void ship_target_once() {
  turndrv::dialogs().shown_answer_once(IDD_SHIP_BOM, [](HWND h) {
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
}

// A click on the middle of a control of a dialog that has shown, as the
// player gives it.
void click_control(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  dlgfx::DialogInput(dialog).click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A task force's interception order answered by the player's clicks: the
// first ship's row of the fleet dialog, in that ship's formation dialog
// "迎撃優先" and "出撃", then the fleet dialog's "出撃".
void fleet_interceptors_by_clicks_once() {
  turndrv::dialogs().shown_answer_once(IDD_COM46, [](HWND fleet) {
    turndrv::dialogs().shown_answer_once(IDD_AIR_FORMATION, [](HWND ship) {
      click_control(ship, IDC_AF_INTERCEPT_FIRST);
      click_control(ship, IDC_AF_SORTIE);
    });
    const RECT row = com46_row_rect(0, 0, 0);
    dlgfx::DialogInput(fleet).click((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    click_control(fleet, IDC_COM46_SORTIE);
  });
}

// ---- the tactical game -----------------------------------------------------------

// The launch records of the battle windows that opened, in order.
std::vector<TAC_LAUNCH> g_launches;

// The tactical game's templates, maps and pictures from the build's game
// folder in the program folder, and the switch on. Every battle window
// that opens has its record kept, and is unpaused and skipped.
void tactical_on(const testsupport::TempProgram& prog) {
  namespace fs = std::filesystem;
  tacwin::copy_pictures(prog);
  const fs::path from = fs::path(MORVEL_GAME_DIR) / "tactics";
  const fs::path to = fs::path(prog.dir()) / "tactics";
  std::error_code ec;
  for (const char* f : {"TacAir.dat", "TacShipClas.dat", "TacSubmClas.dat"})
    fs::copy_file(from / f, to / f, fs::copy_options::overwrite_existing, ec);
  fs::copy(from / "map", to / "map", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  campaign().env.tactical = 1;
  static const bool responder = [] {
    platform::DialogResponder r;
    r.template_id = IDD_TACTICS;
    r.once = false;
    r.on_open = [](HWND h) {
      g_launches.push_back(tac_last_launch());
      tacwin::script_steps() = {tacwin::press_step(3), tacwin::press_step(0)};
      tacwin::script_next() = 0;
      tacwin::script_due() = GetTickCount() + tacwin::script_steps()[0].after_ms;
      SetTimer(h, 0x5C, 33, tacwin::script_proc);
    };
    platform::add_dialog_responder(std::move(r));
    return true;
  }();
  (void)responder;
}

// The record an opener hands over, as the tactical game stores it: map
// `map_no` or the one above it (drawn), forces A and B of the two sides.
bool launched(int kind, int map_no, int map_switch, int side_a, int unit_a, int code_a, int unit_b, int code_b) {
  for (int drawn = 0; drawn < (kind == 4 ? 1 : 2); ++drawn) {
    TAC_LAUNCH want;
    std::memset(&want, 0, sizeof want);
    want.kind = kind;
    want.map_no = map_no + drawn;
    want.map_switch = map_switch;
    want.force_a.side = side_a;
    want.force_a.unit = unit_a;
    want.force_a.stance = 6;
    want.force_a.attack_code = code_a;
    want.force_b.side = 1 - side_a;
    want.force_b.unit = unit_b;
    want.force_b.ordinal = 1;
    want.force_b.stance = 6;
    want.force_b.attack_code = code_b;
    // A base strike is refused at once: its record is the last offered.
    if (std::memcmp(&tac_last_launch(), &want, sizeof want) == 0) return true;
    for (const TAC_LAUNCH& got : g_launches)
      if (std::memcmp(&got, &want, sizeof want) == 0) return true;
  }
  return false;
}
std::string launches_text() {
  std::string out;
  for (const TAC_LAUNCH& l : g_launches) {
    char line[160];
    std::snprintf(line, sizeof line, "kind %d map %d/%d A %d %d %d %d %d B %d %d %d %d %d\n", l.kind, l.map_no,
                  l.map_switch, l.force_a.side, l.force_a.unit, l.force_a.ordinal, l.force_a.stance,
                  l.force_a.attack_code, l.force_b.side, l.force_b.unit, l.force_b.ordinal, l.force_b.stance,
                  l.force_b.attack_code);
    out += line;
  }
  return out;
}

int g_cargo_before = 0;
int g_target_before[2] = {0, 0};
// The entries of a sunk list, up to its end mark.
int sunk_count(const i16* list) {
  int n = 0;
  while (n < SUNK_LIST_MAX && list[n] != -1) ++n;
  return n;
}
// The transcript of the case's battles, for the checks that read it.
std::string g_log;
bool screen_music_played() {
  for (int track : {8, 9, 10, 11, 12, 13})
    if (g_log.find("  music " + std::to_string(track) + "\n") != std::string::npos) return true;
  return false;
}
int g_boats_before = 0;

int g_home_before = 0;

struct Case {
  const char* name;
  // The battle's opener in the transcript: its screen name, or whole head
  // lines (each line of the text must be a line of the transcript).
  const char* screen;
  std::function<void()> setup;
  std::function<void()> check;
  bool tactical = false;  // the tactical-battle switch on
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
         for (int side = 0; side < 2; ++side) g_target_before[side] = campaign().tf[side][0].target;
       },
       [] {
         // Every Allied ship gone from the fleet is counted among the war's
         // losses. The sunk lists, which each battle screen starts afresh
         // (the fixture's submarines attack first), name ships sunk.
         EXPECT_EQ(g_before - fleet_ships(1, 0), ships_lost(1));
         EXPECT_GT(ships_lost(1), 0);
         EXPECT_GT(sunk_count(campaign().sunk_side[1]), 0);
         for (int side = 0; side < 2; ++side) {
           const i16* list = campaign().sunk_side[side];
           EXPECT_LE(sunk_count(list), ships_lost(side)) << side;
           for (int i = 0; i < sunk_count(list); ++i)
             EXPECT_EQ(ship_data_get(side, list[i]).get_STATE(), static_cast<unsigned>(ST_SUNK)) << side;
         }
         // The player's stance dialog made the Japanese force aggressive;
         // the bombardment-target bytes the battle used are back.
         EXPECT_EQ(+campaign().tf[0][0].stance, 6);
         EXPECT_EQ(+campaign().tf[0][0].target, g_target_before[0]);
         EXPECT_EQ(+campaign().tf[1][0].target, g_target_before[1]);
       }},
      {"submarine battle", "WindowBAT07",
       [] {
         submarines_near_transports();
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
      {"landing", "CHECK land order 0 side 0 source 0 target 5 landing\nWindowBAT05 slot 0 side 0",
       [] {
         task_force(0, 0, 8010, 9000, 42, TYPE_TRANSPORT, 2, 0, 20);
         for (int ship : {20, 21}) {
           SHIP_DATA& sh = ship_data_get(0, ship);
           sh.set_cargo_kind(GOODS_COMBAT);
           sh.cargo = 150;
         }
         LAND_ORDER& o = campaign().land_order[0][0];
         o = LAND_ORDER{};
         o.set_in_use(1);
         o.set_issued(1);
         o.set_landing(1);
         o.set_source(0);
         o.set_target(kSingapore);
         o.troops = 250;
         g_before = troops(kSingapore);
         g_cargo_before = tf_cargo_get(0, GOODS_COMBAT, 0);
       },
       [] {
         // The landing force came off the transports: what it lost, or all
         // of it when the base fell, left their cargo.
         const int cargo = tf_cargo_get(0, GOODS_COMBAT, 0);
         if (campaign().base[kSingapore].nation == 0) {
           EXPECT_EQ(cargo, g_cargo_before - 250);
         } else {
           EXPECT_EQ(g_before - troops(kSingapore), units_lost(1));
           EXPECT_EQ(g_cargo_before - cargo, units_lost(0));
         }
         EXPECT_GT(units_lost(0) + units_lost(1), 0);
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
      {"strike on an airfield met by interceptors",
       "WindowBAT15 interceptors 0 raid 0 code 127 side 1\nWindowBAT10 formation 0 base 4 side 0",
       [] {
         // ヒッカム's fighters go up against the raid: the computer's
         // interception over a base.
         g_aircraft_before = ac_stack_total(campaign().base[kHickam].ac);
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         g_before = campaign().base[kHickam].af_cap;
         turndrv::strike_from(0, 0, kKisarazu, 2,
                              {{campaign().base[kHickam].x, campaign().base[kHickam].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_EQ(g_aircraft_before - ac_stack_total(campaign().base[kHickam].ac), aircraft_lost(1));
         EXPECT_GT(aircraft_lost(1), 0);
         EXPECT_LT(+campaign().base[kHickam].af_cap, g_before);  // the runway was hit too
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
      {"strike on a shipyard", "WindowBAT13 formation 0 base 3 side 0",
       [] {
         pearl_shipyard();
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         turndrv::strike_from(0, 0, kKisarazu, 4,
                              {{campaign().base[kPearl].x, campaign().base[kPearl].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         // Every hull hit lost its work of 5 and went down in its dock: the
         // dock is free, the hull sunk, merchant slot 950 off the Allied
         // merchant count; the war's losses count no hull.
         const CampaignTables& t = campaign();
         const DOCK_DATA& yard = t.al_dock[0];
         int destroyed = 0;
         for (int d = 0; d < 8; ++d) {
           SCOPED_TRACE(d);
           if (yard.ship[d] == -1) {
             ++destroyed;
             EXPECT_EQ(+yard.work[d], 0);
             EXPECT_EQ(ship_data_get(1, dock_hull(d)).get_STATE(), static_cast<unsigned>(ST_SUNK));
           } else {
             EXPECT_EQ(+yard.ship[d], dock_hull(d));
             EXPECT_EQ(+yard.work[d], 5);
           }
         }
         EXPECT_GT(destroyed, 0);
         EXPECT_EQ(+t.merchant[1].count, yard.ship[7] == -1 ? 19 : 20);
         EXPECT_EQ(ships_lost(1), 0);
         EXPECT_EQ(+t.base[kPearl].factory_cap, 120);  // a shipyard's works are its docks
         EXPECT_EQ(ac_stack_total(t.base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       }},
      {"computer strike on the navy plant works", "WindowBAT13 formation 0 base 82 side 1",
       [] {
         // The plant's lines make 40 a month on works of 40; the Allied
         // dive bombers from ヒッカム take the works down.
         CampaignTables& t = campaign();
         navy_plant_town(16000, 4600, 40, 25, 15);
         fx::stack(t.base[kHickam].ac[1], 1, 12);
         g_aircraft_before = ac_stack_total(t.base[kHickam].ac);
         turndrv::strike_from(1, 0, kHickam, 4, {{16000, 4600}, {t.base[kHickam].x, t.base[kHickam].y}});
       },
       [] {
         // After the screen the lines are trimmed to what the works have left.
         const CampaignTables& t = campaign();
         const int works = t.base[kNavyPlantBase].factory_cap;
         EXPECT_LT(works, 40);
         EXPECT_EQ(navy_plant_output(), std::max(works, 0));
         EXPECT_EQ(ac_stack_total(t.base[kHickam].ac) + aircraft_lost(1), g_aircraft_before);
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
      {"strike on ships in port", "WindowBAT12 formation 0 base 3 side 0",
       [] {
         btlfx::war_class(1, 43, TYPE_HEAVY_CRUISER, 120, 10);
         for (int ship = 30; ship < 34; ++ship) {
           SHIP_DATA& sh = fx::ship(1, ship, KIND_WARSHIP, 43);
           sh.set_NOW_STEP(120);
           ship_list_add(&campaign().base[kPearl].list_head[1], ship, 1);
         }
         g_before = list_count(campaign().base[kPearl].list_head[1], 1);
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         ship_target_once();
         turndrv::dialogs().bomb_target(1);
         turndrv::strike_from(0, 0, kKisarazu, 1,
                              {{campaign().base[kPearl].x, campaign().base[kPearl].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_EQ(g_before - list_count(campaign().base[kPearl].list_head[1], 1), ships_lost(1));
         EXPECT_GT(ships_lost(1), 0);
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       }},
      {"interception over a base", "WindowBAT15 interceptors 0 raid 0 code 127 side 0",
       [] {
         // An Allied raid on 木更津's airfield; the player sends up its
         // fighters (radar 100 gives a sortie rate of at least 10 per cent).
         CampaignTables& t = campaign();
         t.tech.level[0][2] = 100;
         fx::stack(t.base[kHickam].ac[1], 1, 12);
         g_aircraft_before = ac_stack_total(t.base[kHickam].ac);
         g_home_before = ac_stack_total(t.base[kKisarazu].ac);
         launch_interceptors_once();
         turndrv::strike_from(1, 0, kHickam, 2, {{t.base[kKisarazu].x, t.base[kKisarazu].y}, {t.base[kHickam].x, t.base[kHickam].y}});
       },
       [] {
         const CampaignTables& t = campaign();
         // Both sides' aircraft are home but for the losses the war counts.
         EXPECT_EQ(ac_stack_total(t.base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
         EXPECT_EQ(ac_stack_total(t.base[kHickam].ac) + aircraft_lost(1), g_aircraft_before);
         EXPECT_GT(aircraft_lost(0) + aircraft_lost(1), 0);
       }},
      {"interception over a fleet", "WindowBAT15 interceptors 0 raid 0 code 126 side 1",
       [] {
         // A Japanese raid on two Allied carrier forces at sea, whose
         // fighters the computer sends up: each force that sees the raid
         // decides on its own sortie rate.
         for (int f : {0, 1}) {
           task_force(1, f, 12000 + 10 * f, 4000, 44, TYPE_CARRIER, 1, 4, 20 + f);
           fx::stack(ship_data_get(1, 20 + f).ac[0], 0, 30);
         }
         ship_class_get(1, 44).set_ac_capacity(60);
         std::strcpy(campaign().tf[1][1].name, "TF16");
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         ship_target_once();
         turndrv::strike_from(0, 0, kKisarazu, 0, {{12000, 4000}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
         EXPECT_GT(aircraft_lost(0) + aircraft_lost(1), 0);
       }},
      {"search planes over Allied submarines", "WindowBAT20 side 0 count 1 sf 4",
       [] {
         // 木更津's sector 3 (bearings 90-119) flies dive bombers; Allied
         // boats lie 30 km east of it.
         search_sector(kKisarazu, 3, 300, 1, 0, 6);
         const BS_DATA& b = campaign().base[kKisarazu];
         sub_fleets(1, 0, 8, b.x + 30, b.y + 5, 40);
         g_boats_before = boats(1);
       },
       [] {
         EXPECT_EQ(g_boats_before - boats(1), ships_lost(1));
       }},
      {"an Allied patrol over Japanese submarines", "WindowBAT20 side 1 count 1 sf 4",
       [] {
         // ヒッカム keeps patrol bombers armed on loadout 4 (range 300: a
         // patrol out to 100); Japanese boats lie 20 km from it.
         AC_TYPE& pb = fx::ac_type(1, 17, 10, 1);
         std::strcpy(pb.name, "PBY");
         pb.speed = 300;
         pb.eqd[4] = EQD{2, 2, 70, 300, 2, 1};
         fx::stack(campaign().base[kHickam].ac[2], 17, 6);
         const BS_DATA& b = campaign().base[kHickam];
         sub_fleets(0, 0, 8, b.x + 20, b.y, 40);
         g_boats_before = boats(0);
       },
       [] {
         EXPECT_EQ(g_boats_before - boats(0), ships_lost(0));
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
      {"interception from a task force", "WindowBAT15 interceptors 0 raid 0 code 126 side 0",
       [] {
         // An Allied raid on a Japanese carrier at sea; the player sends up
         // its fighters by clicks in the fleet's order dialogs (radar 100
         // gives a sortie rate of at least 10 per cent).
         CampaignTables& t = campaign();
         t.tech.level[0][2] = 100;
         task_force(0, 3, 12000, 4000, 44, TYPE_CARRIER, 1, 4, 20, 3000);  // too large to sink in one raid
         ship_class_get(0, 44).set_ac_capacity(60);
         fx::stack(ship_data_get(0, 20).ac[0], 0, 30);
         ship_data_get(0, 20).set_gasoline(500);
         std::strcpy(t.tf[0][3].name, "第二航空戦隊");
         fx::stack(t.base[kHickam].ac[1], 1, 12);
         g_aircraft_before = ac_stack_total(t.base[kHickam].ac);
         g_home_before = ac_stack_total(ship_data_get(0, 20).ac);
         fleet_interceptors_by_clicks_once();
         turndrv::strike_from(1, 0, kHickam, 0, {{12000, 4000}, {t.base[kHickam].x, t.base[kHickam].y}});
       },
       [] {
         const CampaignTables& t = campaign();
         // The carrier's fighters are aboard again and the raid is home, but
         // for the losses the war counts.
         EXPECT_EQ(ac_stack_total(ship_data_get(0, 20).ac) + aircraft_lost(0), g_home_before);
         EXPECT_EQ(ac_stack_total(t.base[kHickam].ac) + aircraft_lost(1), g_aircraft_before);
         EXPECT_GT(aircraft_lost(0) + aircraft_lost(1), 0);
       }},
      {"interception from a task force whose carrier sinks", "WindowBAT15 interceptors 0 raid 0 code 126 side 0\nWindowBAT06 formation 0 tf 3 side 1",
       [] {
         // As above, but a small carrier that the raid sinks while some of
         // its fighters are up: those aboard go down with it, those aloft
         // are shot down or find no deck to land on.
         CampaignTables& t = campaign();
         t.tech.level[0][2] = 100;
         task_force(0, 3, 12000, 4000, 44, TYPE_CARRIER, 1, 4, 20, 100);
         ship_class_get(0, 44).set_ac_capacity(60);
         fx::stack(ship_data_get(0, 20).ac[0], 0, 30);
         ship_data_get(0, 20).set_gasoline(500);
         fx::stack(t.base[kHickam].ac[1], 1, 12);
         fleet_interceptors_by_clicks_once();
         turndrv::strike_from(1, 0, kHickam, 0, {{12000, 4000}, {t.base[kHickam].x, t.base[kHickam].y}});
       },
       [] {
         // Each of the 30 aircraft is counted once. (A sunk ship's record
         // keeps the stacks it had aboard.)
         EXPECT_EQ(ship_data_get(0, 20).get_STATE(), static_cast<unsigned>(ST_SUNK));
         EXPECT_EQ(campaign().tf[0][3].exists, 0);
         EXPECT_EQ(aircraft_lost(0), 30);
       }},
      {"interception over a fleet whose carrier sinks", "WindowBAT15 interceptors 0 raid 0 code 126 side 1\nWindowBAT06 formation 0 tf 1 side 0",
       [] {
         // The raid makes for the second carrier force, whose fighters go
         // up to meet it, and sinks its carrier.
         for (int f : {0, 1}) {
           task_force(1, f, 12000 + 10 * f, 4000, 44, TYPE_CARRIER, 1, 4, 20 + f);
           fx::stack(ship_data_get(1, 20 + f).ac[0], 0, 30);
         }
         ship_class_get(1, 44).set_ac_capacity(60);
         ship_target_once();
         turndrv::strike_from(0, 0, kKisarazu, 0, {{12010, 4000}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         EXPECT_EQ(ship_data_get(1, 21).get_STATE(), static_cast<unsigned>(ST_SUNK));
         EXPECT_EQ(campaign().tf[1][1].exists, 0);
         EXPECT_EQ(aircraft_lost(1), 30);
       }},
      {"strike on a fleet fought tactically", "WindowBAT06",
       [] {
         CampaignTables& t = campaign();
         fx::stack(t.base[kHickam].ac[1], 1, 12);
         g_aircraft_before = ac_stack_total(t.base[kHickam].ac);
         task_force(0, 0, 12000, 4000, 40, TYPE_DESTROYER, 3, 12, 20);
         g_before = fleet_ships(0, 0);
         turndrv::strike_from(1, 0, kHickam, 0, {{12000, 4000}, {t.base[kHickam].x, t.base[kHickam].y}});
       },
       [] {
         // Kind 1: the raid (Allied formation 0) against task force 0.
         EXPECT_TRUE(launched(1, 200, 1, 1, 0, 5, 0, 12)) << launches_text();
         const CampaignTables& t = campaign();
         EXPECT_EQ(g_before - fleet_ships(0, 0), ships_lost(0));
         EXPECT_EQ(ac_stack_total(t.base[kHickam].ac) + aircraft_lost(1), g_aircraft_before);
       },
       true},
      {"interception over a fleet fought tactically", "WindowBAT15 interceptors 0 raid 0 code 126 side 1",
       [] {
         for (int f : {0, 1}) {
           task_force(1, f, 12000 + 10 * f, 4000, 44, TYPE_CARRIER, 1, 4, 20 + f);
           fx::stack(ship_data_get(1, 20 + f).ac[0], 0, 30);
         }
         ship_class_get(1, 44).set_ac_capacity(60);
         g_home_before = ac_stack_total(campaign().base[kKisarazu].ac);
         ship_target_once();
         turndrv::strike_from(0, 0, kKisarazu, 0, {{12000, 4000}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         // Kind 5: the Allied interceptors (formation 0) against the raid.
         EXPECT_TRUE(launched(5, 202, 2, 1, 0, 12, 0, 12)) << launches_text();
         EXPECT_EQ(ac_stack_total(campaign().base[kKisarazu].ac) + aircraft_lost(0), g_home_before);
       },
       true},
      {"fleet battle fought tactically", "WindowBAT08",
       [] {
         task_force(0, 0, 4000, 3000, 40, TYPE_BATTLESHIP, 2, 200, 20);
         task_force(1, 0, 4010, 3000, 40, TYPE_DESTROYER, 4, 12, 20);
         g_before = fleet_ships(1, 0) + fleet_ships(0, 0);
       },
       [] {
         // Kind 3: the Japanese task force 0 against the Allied 0; what
         // the tactical game sank is counted among the war's losses, and
         // the battle screen did not run (no naval battle music).
         EXPECT_TRUE(launched(3, 200, 1, 0, 0, 5, 0, 5)) << launches_text();
         EXPECT_FALSE(screen_music_played()) << g_log;
         EXPECT_EQ(g_before - fleet_ships(1, 0) - fleet_ships(0, 0), ships_lost(0) + ships_lost(1));
       },
       true},
      {"submarine battle fought tactically", "WindowBAT07",
       [] {
         submarines_near_transports();
         g_before = fleet_ships(1, 0);
         g_boats_before = boats(0);
       },
       [] {
         // Kind 2: the Japanese submarine fleet 0 against the Allied task force 0.
         EXPECT_TRUE(launched(2, 200, 1, 0, 0, 5, 0, 5)) << launches_text();
         EXPECT_FALSE(screen_music_played()) << g_log;
         EXPECT_EQ(g_before - fleet_ships(1, 0), ships_lost(1));
         EXPECT_EQ(g_boats_before - boats(0), ships_lost(0));
       },
       true},
      {"strike on an airfield with the tactical switch on", "WindowBAT15\nWindowBAT10",
       [] {
         g_aircraft_before = ac_stack_total(campaign().base[kHickam].ac);
         turndrv::strike_from(0, 0, kKisarazu, 2,
                              {{campaign().base[kHickam].x, campaign().base[kHickam].y}, {campaign().base[kKisarazu].x, campaign().base[kKisarazu].y}});
       },
       [] {
         // The interception is fought tactically (kind 5: ヒッカム's
         // formation 0 against the raid); kind 4 is offered and refused, so
         // the strike keeps its screen.
         EXPECT_TRUE(launched(5, 202, 2, 1, 0, 12, 0, 12)) << launches_text();
         EXPECT_TRUE(launched(4, kHickam, 0, 0, 0, 0, kHickam, 12)) << launches_text();
         EXPECT_EQ(g_aircraft_before - ac_stack_total(campaign().base[kHickam].ac), aircraft_lost(1));
         EXPECT_GT(aircraft_lost(1), 0);
       },
       true},
  };
}

const std::vector<Case>& all_cases() {
  static const std::vector<Case> v = cases();
  return v;
}

Fought fight(const Case& c, std::uint32_t seed) {
  platform::install_headless();  // the player's clicks, and the tactical game's screen
  turndrv::Driver run;
  campaign().reset();
  campaign().level.weather = 0;
  run.seed(seed);
  EXPECT_TRUE(run.load_fixture(1));
  think_all_off = 1;  // the computer leaves the forces set here alone
  turndrv::dialogs().clear();
  turndrv::dialogs().defaults();
  tac_launch_record_reset();
  g_launches.clear();
  if (c.tactical) tactical_on(run.program());
  c.setup();
  btlfx::BattleRecorder battles;
  run.phases(1);
  Fought out;
  for (const BattleOpened& b : battles.fought()) out.battles += b.screen + "\n";
  out.told = run.messages();
  out.log = battles.log();
  g_log = out.log;
  out.tables = run.table_bytes();
  think_all_off = 0;
  turndrv::dialogs().defaults();
  return out;
}

// Each case is a test of its own, so that they run side by side.
class BattleScenario : public ::testing::TestWithParam<int> {
 protected:
  const Case& kase() const { return all_cases()[static_cast<std::size_t>(GetParam())]; }
};

std::string case_id(const ::testing::TestParamInfo<int>& info) {
  std::string id;
  bool upper = true;
  for (const char* p = all_cases()[static_cast<std::size_t>(info.param)].name; *p; ++p) {
    if (*p == ' ') {
      upper = true;
    } else {
      id += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
      upper = false;
    }
  }
  return id;
}

// The openers of battles whose losses are not all aircraft with their crews.
const char* const kGroundLosses[] = {"WindowBAT05", "WindowBAT10", "WindowBAT17"};

TEST_P(BattleScenario, ThroughTheInningsLeavesItsTables) {
  const Case& c = kase();
  const Fought r = fight(c, 1941);
  const std::string head = c.screen;
  if (head.find(' ') == std::string::npos) {
    EXPECT_NE(r.battles.find(head + "\n"), std::string::npos) << r.log;
  } else {
    std::istringstream lines(head);
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(("\n" + r.log).find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.log;
  }
  c.check();
  // Every aircraft lost in the air or with its ship took its crew along.
  // Aircraft destroyed on the ground (a strike on an airfield, shelling)
  // lose none, and a captured base loses its crews without aircraft.
  const bool on_the_ground = std::any_of(std::begin(kGroundLosses), std::end(kGroundLosses),
                                         [&](const char* s) { return r.log.find(s) != std::string::npos; });
  if (!on_the_ground) {
    for (int side = 0; side < 2; ++side) EXPECT_EQ(crews_lost(side), aircraft_lost(side)) << side;
  }
  // With the switch on, the tactical game fought a battle and ended it
  // with its own message.
  if (c.tactical) {
    EXPECT_FALSE(g_launches.empty());
    EXPECT_TRUE(std::any_of(r.told.begin(), r.told.end(), [](const std::string& t) { return t.rfind("戦闘終了！", 0) == 0; }));
  }
  EXPECT_TRUE(platform::dialog_failures().empty()) << platform::dialog_failures().front().message;
}

TEST_P(BattleScenario, OneSeedGivesTheSameTablesTwice) {
  const Case& c = kase();
  const Fought first = fight(c, 7);
  const Fought second = fight(c, 7);
  EXPECT_EQ(first.battles, second.battles);
  EXPECT_EQ(first.told, second.told);
  EXPECT_TRUE(first.tables == second.tables);
}

INSTANTIATE_TEST_SUITE_P(EachKind, BattleScenario, ::testing::Range(0, static_cast<int>(all_cases().size())), case_id);

}  // namespace
