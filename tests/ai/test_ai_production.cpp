// The Allied turn-start production: plant lines, deliveries, home-base
// crews and fleets, supply transports and shipyards.
#include <gtest/gtest.h>

#include <cstring>

#include "ai_production.h"
#include "ai_supply.h"
#include "campaign_state.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "think.h"

namespace {

constexpr int kP1 = 2;  // the first Allied plant block
constexpr int kP3 = 4;

// Gives all bases to nation 2 and idles the plants, so whatever a test finds produced or delivered
// comes from the lines it set up itself. Turn 1 and scenario kind 0 select the first era's rows
// unless a test changes them.
void allied_world() {
  fx::empty_campaign();
  fx::idle_production();
  for (int b = 0; b < BASE_MAX; ++b) fx::base(b, 2);
  campaign().date.turn = 1;
  campaign().date.scn_kind = 0;
}

// Fills the line's maker entry with one producible type. The line itself takes that type only when
// ac_plant_think runs, so tests call that before the deliveries or the rearming.
void plant_line(int plant, int line, int type) {
  AC_PLANT& p = campaign().plant[plant];
  if (p.lines <= line) p.lines = static_cast<i8>(line + 1);
  p.maker[line].type_flag[0][0] = static_cast<u8>(type);
  p.maker[line].type_flag[0][1] = 1;
  // 255 marks a slot without a type. The other 11 are cleared so that none of them can win as the
  // last producible one.
  for (int j = 1; j < 12; ++j) p.maker[line].type_flag[j][0] = 255;
}

TEST(AlliedPlants, LineTakesLastProducibleTypeOrGoesIdle) {
  allied_world();
  AC_PLANT& p = campaign().plant[kP1];
  p.lines = 3;
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 12; ++j) p.maker[k].type_flag[j][0] = 255;
  // Slots 0, 3 and 5 hold types 10, 12 and 14, but only the first two carry the flag 1, so the
  // line must end on 12, neither the first nor the last entry.
  p.maker[0].type_flag[0][0] = 10;
  p.maker[0].type_flag[0][1] = 1;
  p.maker[0].type_flag[3][0] = 12;
  p.maker[0].type_flag[3][1] = 1;
  p.maker[0].type_flag[5][0] = 14;  // not producible
  p.maker[1].type_flag[0][0] = 20;  // nothing producible: idle
  p.maker[2].type_flag[2][0] = 30;
  p.maker[2].type_flag[2][1] = 1;
  ac_plant_think();
  EXPECT_EQ(+p.line[0].type, 12);
  EXPECT_EQ(+p.line[1].type, 255);
  EXPECT_EQ(+p.line[2].type, 30);
}

TEST(AlliedDeliveries, EraByTurn) {
  // Pairs of turn and era, taken on both sides of the changes at 80, 180 and 360; the last pair
  // shows that era 3 has no end.
  const int cases[][2] = {{0, 0}, {79, 0}, {80, 1}, {179, 1}, {180, 2}, {359, 2}, {360, 3}, {900, 3}};
  for (const auto& c : cases) EXPECT_EQ(ac_supply_era(c[0]), c[1]) << c[0];
}

TEST(AlliedDeliveries, TableRowsAsGiven) {
  allied_world();
  struct Case {
    int kind, era, row, base;
    std::initializer_list<std::pair<int, int>> cells;
  };
  // Each cell is a column and the number of aircraft in it, while column 0 of a row holds the
  // receiving base. The kinds alternate on purpose, since kind and era together choose the table.
  const Case cases[] = {
      {0, 0, 0, 67, {{8, 1}, {10, 2}, {11, 3}, {13, 3}}},
      {1, 0, 6, 131, {{16, 6}, {17, 2}, {19, 4}, {20, 1}}},
      {0, 3, 2, 39, {{2, 12}, {6, 4}, {8, 1}, {10, 2}, {13, 10}}},
      {0, 3, 9, 8, {{23, 6}, {24, 8}}},
      {2, 0, 5, 92, {{2, 4}, {3, 4}, {5, 2}, {6, 2}, {8, 1}}},
      {2, 3, 2, 18, {{10, 8}, {11, 8}, {12, 8}, {13, 8}}},
  };
  for (const Case& c : cases) {
    campaign().date.scn_kind = static_cast<u8>(c.kind);
    const i16* r = ac_supply_tbl_get(c.era, c.row);
    EXPECT_EQ(+r[0], c.base);
    // Columns not listed in the case stay 0 here, so a stray number in the row fails the test as
    // well.
    int want[AC_SUPPLY_COLS] = {};
    for (auto [col, n] : c.cells) want[col] = n;
    for (int col = 1; col < AC_SUPPLY_COLS; ++col) EXPECT_EQ(r[col], want[col]) << "base " << c.base << " col " << col;
  }
  // Kind 3: the Pacific rows, then the American ones without base 67.
  campaign().date.scn_kind = 3;
  // The order of the rows is checked, not just the set of bases. The last entry, -1, is a row with
  // no base, and the array needs one entry for each of the AC_SUPPLY_ROWS rows.
  const int kind3[] = {67, 100, 39, 87, 64, 119, 131, 2, 56, 8, 4, 15, 18, 41, 44, 92, 31, 150, 155, -1};
  for (int row = 0; row < AC_SUPPLY_ROWS; ++row) EXPECT_EQ(ac_supply_tbl_get(1, row)[0], kind3[row]) << row;
}

TEST(AlliedDeliveries, StackCutAt4000AndIdleLinesSkipped) {
  allied_world();
  // Base 67 row, era 0: column 8 = P1 line 8 (1 aircraft), columns 10/11/13
  // = P2 lines 0, 1, 3.
  plant_line(kP1, 8, 40);
  plant_line(kP1 + 1, 0, 41);
  plant_line(kP1 + 1, 1, 42);
  campaign().plant[kP1 + 1].line[3].type = 255;  // idle: nothing delivered
  // Column 10 brings 2 of type 41, so 3999 would become 4001 and has to be cut to 4000.
  fx::stack(campaign().base[67].ac[0], 41, 3999);
  ac_plant_think();
  ac_supply_think();
  const BS_DATA& b = campaign().base[67];
  EXPECT_EQ(+b.ac[0].count[0], 4000);
  int found40 = -1, found42 = -1, total = 0;
  // The new types are searched for across all stacks, as the test does not fix which free entry
  // they take. A total of three stacks also proves that the idle line added none.
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    if (b.ac[i].type == 40) found40 = b.ac[i].count[0];
    if (b.ac[i].type == 42) found42 = b.ac[i].count[0];
    if (b.ac[i].type != 255) ++total;
  }
  EXPECT_EQ(found40, 1);
  EXPECT_EQ(found42, 3);
  EXPECT_EQ(total, 3);
  // A base held by Japan receives nothing.
  allied_world();
  plant_line(kP1, 8, 40);
  // The line still produces; only the owner of the base changes, so an empty first stack shows
  // that the delivery was refused.
  campaign().base[67].nation = 0;
  ac_plant_think();
  ac_supply_think();
  EXPECT_EQ(+bs_data_get(67).ac[0].type, 255);
}

TEST(AlliedDeliveries, Base66ByFactoryOutputOfType49) {
  allied_world();
  plant_line(kP1 + 1, 3, 49);
  // Deliveries here are factory output divided by the type's effort: 22 / 4 gives 5, with the
  // remainder dropped.
  fx::ac_type(1, 49, 0, 0).effort = 4;
  campaign().base[66].factory_cap = 22;
  ac_plant_think();
  ac_supply_think();
  EXPECT_EQ(+campaign().base[66].ac[0].type, 49);
  EXPECT_EQ(+campaign().base[66].ac[0].count[0], 5);
  // No plant effort: nothing (and no division by zero).
  allied_world();
  plant_line(kP1 + 1, 3, 49);
  // With an effort of 0 the division has to be skipped, and the base must stay without a stack.
  fx::ac_type(1, 49, 0, 0).effort = 0;
  ac_plant_think();
  ac_supply_think();
  EXPECT_EQ(+campaign().base[66].ac[0].type, 255);
}

TEST(HomeBases, AircrewDrawnFromReadyPool) {
  allied_world();
  campaign().level.aircrew = 1;
  campaign().crew_pool[10] = 300;
  campaign().crew_pool[11] = 100;
  campaign().date.turn = 420;
  home_base_aircrew();
  // The full 640 is drawn even when the pool holds less, so the pools go below zero, to -340 and
  // -540. Code that reads crew_pool must be ready for negative values.
  EXPECT_EQ(+campaign().crew_pool[10], 300 - 640);
  EXPECT_EQ(+campaign().crew_pool[11], 100 - 640);
  EXPECT_EQ(+campaign().base[166].fighter_crew[0], 192);
  EXPECT_EQ(+campaign().base[167].bomber_crew[0], 128);
  allied_world();
  // With the aircrew level at 0 the call must add no crews at the home base.
  campaign().level.aircrew = 0;
  home_base_aircrew();
  EXPECT_EQ(+campaign().base[165].fighter_crew[0], 0);
}

TEST(HomeBases, CarriersRearmedAndShipsGathered) {
  allied_world();
  fx::ship_class(1, 5, TYPE_CARRIER, 100, 30, 80);
  fx::ship_class(1, 6, TYPE_DESTROYER, 10);
  plant_line(kP1, 0, 60);
  plant_line(kP1, 3, 61);
  plant_line(kP1, 4, 62);
  ac_plant_think();
  fx::ship(1, 1, KIND_CARRIER, 5);
  // An old stack is placed beyond the three that get refilled, to show that rearming clears the
  // whole deck and not just the entries it writes.
  fx::stack(campaign().ship[1][1].ac[5], 99, 7);
  bs_ins(165, 1, 1);
  fx::ship(1, 2, KIND_CARRIER, 5, ST_LIGHT);  // damaged: left alone
  fx::stack(campaign().ship[1][2].ac[0], 99, 7);
  bs_ins(165, 2, 1);
  fx::ship(1, 3, KIND_WARSHIP, 6);
  bs_ins(100, 3, 1);
  campaign().date.turn = 10;
  home_base_think();
  const SHIP_DATA& cv = campaign().ship[1][1];
  EXPECT_EQ(+cv.ac[0].type, 60);
  // 80 places over three types is 26 each, and the 2 left over go to the first: 28 + 26 + 26 = 80.
  EXPECT_EQ(+cv.ac[0].count[0], 28);
  EXPECT_EQ(+cv.ac[1].count[0], 26);
  EXPECT_EQ(+cv.ac[2].count[0], 26);
  EXPECT_EQ(+cv.ac[5].type, 255);
  EXPECT_EQ(+campaign().ship[1][2].ac[0].type, 99);
  // Turn 10: base 100's ships go home to 165.
  EXPECT_EQ(+campaign().base[100].list_head[KIND_WARSHIP], -1);
  EXPECT_EQ(+list_count(campaign().base[165].list_head[KIND_WARSHIP], 1), 1);
}

TEST(HomeBases, BritishQuotaToForwardBaseEverySixtyTurns) {
  allied_world();
  fx::ship_class(1, 7, TYPE_BATTLESHIP, 300);
  fx::ship_class(1, 8, TYPE_ESCORT, 5);
  for (int s = 0; s < 3; ++s) {
    fx::ship(1, 10 + s, KIND_WARSHIP, 7);
    bs_ins(166, 10 + s, 1);
  }
  fx::ship(1, 20, KIND_WARSHIP, 8);
  bs_ins(166, 20, 1);
  // Turn 60 falls on the sixty-turn step. Two of the three battleships leave for base 2, and the
  // escort does not count towards that quota.
  campaign().date.turn = 60;
  home_base_think();
  EXPECT_EQ(+list_count(campaign().base[2].list_head[KIND_WARSHIP], 1), 2);
  EXPECT_EQ(+list_count(campaign().base[166].list_head[KIND_WARSHIP], 1), 2);  // a battleship and the escort
}

// ---- supply transports ---------------------------------------------------------

struct SupplyCase {
  const char* what;
  // The stocks placed at base 41 before the call.
  int troops, construction, maintenance, ammo;
  // What each of the two destinations should get, in the same order as the stocks.
  int t, c, m, a;
};

TEST(SupplyTransports, SharesOfTheSurplus) {
  // Group 1 entry 5: 41 -> 108, 31, keeping 50 troops.
  const SupplyCase cases[] = {
      {"one troop over", 51, 0, 0, 0, 0, 0, 0, 0},
      {"surplus split", 70, 6, 9, 3001, 10, 1, 2, 1000},
      {"nothing to spare", 50, 5, 5, 1000, 0, 0, 0, 0},
  };
  for (const SupplyCase& sc : cases) {
    allied_world();
    BS_DATA& src = campaign().base[41];
    src.troops[0] = static_cast<u8>(sc.troops);
    src.troops[1] = static_cast<u8>(sc.construction);
    src.troops[2] = static_cast<u8>(sc.maintenance);
    src.stock[GOODS_AMMO] = sc.ammo;
    trans_think_af();
    int seen = 0;
    for (int i = 0; i < TRANS_ROUTE_MAX; ++i) {
      const TRANS_ROUTE& r = campaign().supply_route[i];
      // Other sources fill the same table, so only live routes starting from base 41 are looked
      // at.
      if (r.in_use == 0 || r.from != 41) continue;
      ++seen;
      EXPECT_TRUE(r.to == 108 || r.to == 31) << sc.what;
      EXPECT_EQ(+r.troops[0], sc.t) << sc.what;
      EXPECT_EQ(+r.troops[1], sc.c) << sc.what;
      EXPECT_EQ(+r.troops[2], sc.m) << sc.what;
      EXPECT_EQ(+r.goods[GOODS_AMMO], sc.a) << sc.what;
    }
    // Both routes exist even when their shares are zero; having nothing to spare does not remove a
    // route.
    EXPECT_EQ(seen, 2) << sc.what;
    EXPECT_EQ(+src.troops[0], sc.troops) << "the source keeps its stock here";
  }
  // Construction 6 over three... group 3 has no three-way entry; 18 -> five
  // destinations: ceil((6 - 5) / 5) = 1 each.
  allied_world();
  campaign().base[18].troops[1] = 6;
  trans_think_af();
  int n = 0;
  for (int i = 0; i < TRANS_ROUTE_MAX; ++i)
    if (campaign().supply_route[i].in_use && campaign().supply_route[i].from == 18) {
      EXPECT_EQ(+campaign().supply_route[i].troops[1], 1);
      ++n;
    }
  EXPECT_EQ(n, 5);
}

TEST(SupplyTransports, FallenDestinationSkipsWholeEntryAndFullTableStops) {
  allied_world();
  // 31 is one of the two destinations of base 41. Its fall cancels the other one too, so no route
  // may leave 41 or reach 108.
  campaign().base[31].nation = 0;
  trans_think_af();
  for (int i = 0; i < TRANS_ROUTE_MAX; ++i)
    if (campaign().supply_route[i].in_use) {
      EXPECT_NE(+campaign().supply_route[i].from, 41);
      EXPECT_NE(+campaign().supply_route[i].to, 108);
    }
  // Only the counted destination of 73 is served, never 133.
  for (int i = 0; i < TRANS_ROUTE_MAX; ++i)
    if (campaign().supply_route[i].in_use) {
      EXPECT_NE(+campaign().supply_route[i].to, 133);
    }

  allied_world();
  // With all slots taken the planner has to stop without writing a route, and the search for a
  // free slot returns -1.
  for (int i = 0; i < TRANS_ROUTE_MAX; ++i) campaign().supply_route[i].in_use = 1;
  trans_think_af();
  EXPECT_EQ(trans_pos_get_af(5), -1);
  // Scenario kind 2 runs groups 0 and 1 only.
  allied_world();
  // The routes from base 131 belong to a later group, so none may appear under this kind.
  campaign().date.scn_kind = 2;
  trans_think_af();
  for (int i = 0; i < TRANS_ROUTE_MAX; ++i)
    if (campaign().supply_route[i].in_use) {
      EXPECT_NE(+campaign().supply_route[i].from, 131);
    }
}

// ---- shipyards -----------------------------------------------------------------

void us_class(int cls, int type, int avail, const char* name, int nation = 8) {
  SHIP_CLASS& k = fx::ship_class(1, cls, type, 100);
  k.buildable = 1;
  k.avail_turn = static_cast<i16>(avail);
  CLASS_DOC& d = campaign().ship_doc[1][cls];
  // Zeroing first clears the build counters, and since the copy stops one byte short of the
  // buffer, the name stays terminated.
  std::memset(&d, 0, sizeof d);
  std::strncpy(d.name, name, sizeof d.name - 1);
  d.nation = static_cast<u8>(nation);
}

// Counts the occupied docks among the yard's eight, where -1 marks a free one.
int count_in_dock(int yard) {
  int n = 0;
  for (int d = 0; d < 8; ++d)
    if (campaign().al_dock[yard].ship[d] != -1) ++n;
  return n;
}

TEST(AlliedShipyards, BattleshipsLaidDownWhileAtMost35) {
  for (int have : {35, 36}) {
    allied_world();
    campaign().date.turn = 50;
    us_class(10, TYPE_BATTLESHIP, 0, "North");
    // All the existing ships are battleships of class 10, so their number is exactly what the
    // limit is tested against.
    for (int s = 0; s < have; ++s) fx::ship(1, s, KIND_WARSHIP, 10);
    ship_new_think();
    if (have == 35) {
      // Eight new hulls on top of 35 pass the limit, yet all docks fill: ships laid down in this
      // call do not close the remaining docks.
      EXPECT_EQ(count_in_dock(0), 8) << "every free dock takes a battleship";
      const int s = campaign().al_dock[0].ship[0];
      EXPECT_EQ(+campaign().ship[1][s].get_STATE(), ST_DOCK);
      EXPECT_EQ(+campaign().al_dock[0].job[0], 1);
    } else {
      EXPECT_EQ(count_in_dock(0), 0);
    }
  }
}

TEST(AlliedShipyards, NewBuildNameAndNewestAvailableClass) {
  allied_world();
  campaign().date.turn = 100;
  // Classes 21 and 22 are both available from turn 0, so the higher class number decides between
  // them. Class 23 is higher still, but its turn, 500, is later than the present 100.
  us_class(21, TYPE_HEAVY_CRUISER, 0, "Older");
  us_class(22, TYPE_HEAVY_CRUISER, 0, "Baltimore");
  us_class(23, TYPE_HEAVY_CRUISER, 500, "Future");
  us_class(24, TYPE_HEAVY_CRUISER, 0, "British", 4);
  us_class(20, TYPE_LIGHT_CRUISER, 0, "Light");
  // Ten hulls are already counted for this name, so the next is number 11, written with three
  // digits after the class name, and the counter moves on to 11.
  campaign().ship_doc[1][22].carried27[48 - 27] = 10;
  // 39 light cruisers in service: yard 1 turns to heavy cruisers, the
  // newest US class available by now (not the future one, not the British).
  DOCK_DATA& y = campaign().al_dock[1];
  // The other seven docks are filled so that only dock 3 can take the new ship and the test knows
  // where to look.
  for (int d = 0; d < 8; ++d) y.ship[d] = 940;
  y.ship[3] = -1;
  for (int s = 0; s < 39; ++s) fx::ship(1, s, KIND_WARSHIP, 20);
  ship_new_think();
  const int s = y.ship[3];
  ASSERT_GE(s, 0);
  EXPECT_EQ(+campaign().ship[1][s].get_class(), 22u) << "newest available US heavy cruiser";
  EXPECT_STREQ(campaign().ship[1][s].name, "Baltimore011");
  EXPECT_EQ(+campaign().ship_doc[1][22].carried27[48 - 27], 11);
  EXPECT_EQ(+y.job[3], 1);
  // The ship records its place as yard x 8 + dock, here 11, which must agree with the dock's own
  // entry.
  EXPECT_EQ(+campaign().ship[1][s].BEL_VAL, 1 * 8 + 3);

  // With 38 in service (at most 38) the yard lays down a light cruiser.
  campaign().ship[1][0].set_STATE(ST_SUNK);
  // The cruiser just laid down is taken off the books and its dock freed, so the second run has
  // the same single dock to fill.
  campaign().ship[1][s].set_STATE(ST_INTACT);
  campaign().ship[1][s].set_ship_type(KIND_EMPTY);
  y.ship[3] = -1;
  ship_new_think();
  EXPECT_EQ(+campaign().ship[1][y.ship[3]].get_class(), 20u);
}

TEST(AlliedShipyards, MerchantsLeftAtMinorBasesWrittenOff) {
  allied_world();
  fx::ship_class(1, 70, TYPE_TRANSPORT, 10);
  campaign().first_merchant_class[1] = 70;
  fx::ship(1, 950, KIND_MERCHANT, 70);
  bs_ins(5, 950, 1);  // a minor base
  fx::ship(1, 951, KIND_MERCHANT, 70);
  bs_ins(67, 951, 1);  // a hub
  // Keep the merchant yards busy so that they do not reuse the lost slot.
  for (int y = 6; y <= 7; ++y)
    for (int d = 0; d < 8; ++d) campaign().al_dock[y].ship[d] = 1100;
  ship_new_think();
  EXPECT_EQ(+campaign().base[5].list_head[KIND_MERCHANT], -1);
  EXPECT_EQ(+campaign().ship[1][950].get_STATE(), ST_SUNK);
  // The hub keeps its merchant; only the ship at base 5 is written off, with its list emptied and
  // its state set to sunk.
  EXPECT_EQ(+campaign().base[67].list_head[KIND_MERCHANT], 951);
}

}  // namespace

namespace {

TEST(AlliedShipyards, MerchantYardsLayDownTankersAndTransports) {
  allied_world();
  fx::ship_class(1, 70, TYPE_TRANSPORT, 10);
  fx::ship_class(1, 72, TYPE_TANKER, 10);
  campaign().first_merchant_class[1] = 70;
  // 50 tankers afloat: yard 6 lays down none; transports are short.
  for (int s = 0; s < 50; ++s) fx::ship(1, 1000 + s, KIND_MERCHANT, 72);
  ship_new_think();
  EXPECT_EQ(count_in_dock(6), 0);
  EXPECT_EQ(count_in_dock(7), 8);
  const int s = campaign().al_dock[7].ship[2];
  EXPECT_EQ(+campaign().ship[1][s].get_class(), 70u);
  // Yard 7, dock 2 gives 58 by the same yard x 8 + dock rule as in the warship yards.
  EXPECT_EQ(+campaign().ship[1][s].BEL_VAL, 7 * 8 + 2);
  EXPECT_EQ(tanker_count_get(), 50);
  // Eight transports have just been laid down, but ships still in dock do not count as afloat.
  EXPECT_EQ(transport_count_get(), 0);
}

}  // namespace

#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

// Every receiving base of the supply table and every base of the supply
// chains is a named base of scenario 00 that takes part in its kind. The
// receiving bases start Allied; chains may run through bases Japan holds
// at the start (they serve once those fall).
TEST(AlliedSupplyTables, NameBasesOfScenario00) {
  testsupport::TempProgram prog;
  ASSERT_TRUE(scnfx::install_scenario00(prog, std::string(MORVEL_GAME_DIR) + "/"));
  // The campaign is emptied before loading, so the names and owners checked below come from the
  // scenario file and not from an earlier test.
  fx::empty_campaign();
  ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  const int kind = campaign().date.scn_kind;
  // Kind 2 has receiving rows of its own, so the check below must not run under it by mistake.
  ASSERT_NE(kind, 2);
  // A failed ASSERT inside the lambda leaves only the lambda, so the loops go on to the next base.
  // The range test has to come first, as it guards the lookup after it.
  auto check = [&](int base, const char* what, bool allied) {
    ASSERT_TRUE(base >= 0 && base < BASE_MAX) << what << " " << base;
    const BS_DATA& b = bs_data_get(base);
    EXPECT_NE(+b.name[0], 0) << what << " " << base;
    EXPECT_TRUE(base_in_scenario(base, kind)) << what << " " << base;
    if (allied) {
      EXPECT_NE(+b.nation, 0) << what << " " << base << " starts Japanese";
    }
  };
  for (int era = 0; era < AC_SUPPLY_ERAS; ++era)
    for (int row = 0; row < AC_SUPPLY_ROWS; ++row) {
      const int base = ac_supply_tbl_get(era, row)[0];
      // -1 is a row without a base and must not be looked up.
      if (base != -1) check(base, "supply row", true);
    }
  for (int g = 1; g < SUPPLY_GROUPS; ++g)
    for (int e = 0; e < SUPPLY_ENTRIES; ++e) {
      const SupplyChain& ch = supply_chain_get(g, e);
      if (ch.count <= 0) continue;
      check(ch.source, "chain source", false);
      // The second bound keeps the index inside the first five destinations even if a chain's
      // count were larger.
      for (int d = 0; d < ch.count && d < 5; ++d) check(ch.dest[d], "chain destination", false);
    }

  // The US home port rearms its carriers from lines 0, 3 and 4 of the first
  // Allied block: a carrier fighter, a carrier bomber, a carrier attack plane.
  ac_plant_think();
  // Pairs of line and aircraft category. These are the lines that the carrier rearming test reads,
  // so a change to the plant data that breaks them would put the wrong aircraft on the decks.
  const int want[3][2] = {{0, 2}, {3, 5}, {4, 12}};
  for (const auto& w : want) {
    const int type = campaign().plant[kP1].line[w[0]].type;
    // 255 means an idle line and is no type number, so the test stops before using it as one.
    ASSERT_NE(type, 255) << "line " << w[0];
    EXPECT_EQ(static_cast<int>(ac_type_get(1, type).get_category()), w[1]) << "line " << w[0];
  }
}

}  // namespace
