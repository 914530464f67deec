// The bases' economy: income, factories, repairs, scheduled growth and the
// Kwajalein deliveries.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "economy.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/turn_driver.h"
#include "support/model_fixtures.h"

namespace {

using Stocks = std::array<long long, STOCK_KINDS>;

// Copies the stocks into one array so that a test can compare the full set at once and also catch
// goods that moved by mistake.
Stocks stocks_of(const BS_DATA& b) {
  Stocks s{};
  for (int g = 0; g < STOCK_KINDS; ++g) s[g] = b.stock[g];
  return s;
}

void stocks_set(BS_DATA& b, const Stocks& s) {
  for (int g = 0; g < STOCK_KINDS; ++g) b.stock[g] = static_cast<i32>(s[g]);
}

// Fixture with an empty campaign and an empty record of dialogs. The dialogs are registered when
// the fixture is constructed, before SetUp clears them.
class Economy : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> boxes() const { return dialogs_.told(); }
  // The program's one set of common-dialog answers (see turn_driver.h),
  // registered afresh: a test before it in the program may have cleared
  // them or left answers of its own.
  dlgfx::CommonDialogs& dialogs_ = turndrv::dialogs_afresh();

  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
  }
};

// Raw material is used in whole lots, one per point of capacity at most. A refinery lot turns 50
// crude into 20 heavy oil and 4 gasoline; a synthetic oil lot turns 60 coal into 10 and 20, so 130
// coal make two lots, 20 and 40, with 10 left. Ammunition takes iron one for one.
TEST_F(Economy, FactoryProductionByType) {
  constexpr long long F = STOCK_CAP;
  struct Case {
    const char* what;
    int factory, cap, speed;
    Stocks in, out;  // crude, ore, coal, bauxite, food, iron, alu, ammo, oil, gas
  };
  // One aluminium takes 20 bauxite: 150 give 7 and leave 10. An ironworks lot takes 60 ore and 500
  // coal for 7 iron, and the scarcer material sets the number of lots. Speed multiplies the iron
  // but not the material: 100 ore at speed 3 make one lot, 60 ore used and 21 iron made. Output
  // above the cap is lost while the material is still used up.
  const Case cases[] = {
      {"aluminium short run", 1, 10, 1, {0, 0, 0, 150}, {0, 0, 0, 10, 0, 0, 7}},
      {"aluminium full run", 1, 10, 1, {0, 0, 0, 300}, {0, 0, 0, 100, 0, 0, 10}},
      {"aluminium stops at the cap", 1, 10, 1, {0, 0, 0, 1000, 0, 0, F - 4},
       {0, 0, 0, 800, 0, 0, F}},
      {"aluminium full: skipped", 1, 10, 1, {0, 0, 0, 1000, 0, 0, F}, {0, 0, 0, 1000, 0, 0, F}},
      {"ironworks, coal short", 2, 2, 1, {0, 500, 700}, {0, 440, 200, 0, 0, 7}},
      {"ironworks, ore short", 2, 2, 3, {0, 100, 5000}, {0, 40, 4500, 0, 0, 21}},
      {"ironworks full run x speed", 2, 2, 2, {0, 500, 1000}, {0, 380, 0, 0, 0, 28}},
      {"refinery: exactly 50c is a short run", 3, 10, 1, {500}, {0, 0, 0, 0, 0, 0, 0, 0, 200, 40}},
      {"refinery full run", 3, 10, 1, {501}, {1, 0, 0, 0, 0, 0, 0, 0, 200, 40}},
      {"refinery with heavy oil full still runs", 3, 10, 1, {600, 0, 0, 0, 0, 0, 0, 0, F, 0},
       {100, 0, 0, 0, 0, 0, 0, 0, F, 40}},
      {"refinery with both full: skipped", 3, 10, 1, {600, 0, 0, 0, 0, 0, 0, 0, F, F},
       {600, 0, 0, 0, 0, 0, 0, 0, F, F}},
      {"synthetic oil short run", 4, 10, 1, {0, 0, 130}, {0, 0, 10, 0, 0, 0, 0, 0, 20, 40}},
      {"synthetic oil full run", 4, 10, 1, {0, 0, 601}, {0, 0, 1, 0, 0, 0, 0, 0, 100, 200}},
      {"ammunition short run", 6, 50, 1, {0, 0, 0, 0, 0, 30}, {0, 0, 0, 0, 0, 0, 0, 30}},
      {"ammunition full run", 6, 50, 1, {0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 50, 0, 50}},
      {"aircraft factory makes nothing here", 5, 50, 1, {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}},
      {"shipyard makes nothing here", 7, 50, 1, {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}},
      {"no capacity, no goods", 1, 0, 1, {0, 0, 0, 150}, {0, 0, 0, 150}},
      {"a negative capacity is no capacity", 6, -5, 1, {0, 0, 0, 0, 0, 30}, {0, 0, 0, 0, 0, 30}},
  };
  for (const Case& k : cases) {
    // The campaign is rebuilt for each row, so stocks from the row before cannot leak into the
    // comparison.
    fx::empty_campaign();
    campaign().level.yard_passes = k.speed;
    BS_DATA& b = fx::base(10);
    b.factory = static_cast<u8>(k.factory);
    b.factory_cap = static_cast<i16>(k.cap);
    stocks_set(b, k.in);
    factory_production();
    EXPECT_EQ(stocks_of(b), k.out) << k.what;
  }
}

// One switch stops three flows: the mine's ore, the works' aluminium and the Allied ammunition.
// Base 131 is there for the last, as it would otherwise receive some at this point of the war.
TEST_F(Economy, NoGoodsMoveWithoutTheSupplyRule) {
  BS_DATA& works = fx::base(10);
  works.factory = 1;
  works.factory_cap = 10;
  works.raw_goods = GOODS_IRON_ORE;
  works.raw_output = 100;
  works.stock[GOODS_BAUXITE] = 500;
  BS_DATA& allied = fx::base(131, 2);
  campaign().level.supply = 0;
  resource_income();
  factory_production();
  EXPECT_EQ(+works.stock[GOODS_BAUXITE], 500);
  EXPECT_EQ(+works.stock[GOODS_IRON_ORE], 0);
  EXPECT_EQ(+works.stock[GOODS_ALUMINIUM], 0);
  EXPECT_EQ(+allied.stock[GOODS_AMMO], 0);
}

TEST_F(Economy, ResourceIncome) {
  BS_DATA& mine = fx::base(10);
  mine.raw_goods = GOODS_IRON_ORE;
  mine.raw_output = 120;
  mine.stock[GOODS_IRON_ORE] = 30;
  // A well of nation 4 earns as well, so income is not limited to Japan. Of its 500 only 100 fit
  // under the cap.
  BS_DATA& allied_well = fx::base(11, 4);
  allied_well.raw_goods = GOODS_CRUDE;
  allied_well.raw_output = 500;
  allied_well.stock[GOODS_CRUDE] = STOCK_CAP - 100;
  BS_DATA& outside = fx::base(12);
  outside.scn_mask = 0;  // not a base of this scenario
  outside.raw_goods = GOODS_COAL;
  outside.raw_output = 50;
  BS_DATA& odd = fx::base(13);
  odd.raw_goods = GOODS_COMBAT;  // not a raw material: produces nothing
  odd.raw_output = 5;
  resource_income();
  EXPECT_EQ(+mine.stock[GOODS_IRON_ORE], 150);
  EXPECT_EQ(+allied_well.stock[GOODS_CRUDE], STOCK_CAP);
  EXPECT_EQ(+outside.stock[GOODS_COAL], 0);
  EXPECT_EQ(+odd.troops[0], 0);
}

// The turns sit on both sides of the two steps, 60 and 420. Base 131 goes from 100 to 200 to 1000,
// base 8 stays at 20 until it jumps to 1000, and bases 87 and 56 double only at 420.
TEST_F(Economy, AlliedAmmunitionByPeriod) {
  struct Case {
    int turn;
    long long base87, base131, base8, base56;
  };
  const Case cases[] = {
      {59, 2, 100, 20, 100},
      {60, 2, 200, 20, 100},
      {419, 2, 200, 20, 100},
      {420, 4, 1000, 1000, 200},
  };
  for (const Case& k : cases) {
    fx::empty_campaign();
    campaign().date.turn = static_cast<i16>(k.turn);
    for (int b : {87, 100, 64, 119, 131, 8, 56}) fx::base(b, 2);
    resource_income();
    EXPECT_EQ(+bs_data_get(87).stock[GOODS_AMMO], k.base87) << k.turn;
    EXPECT_EQ(+bs_data_get(131).stock[GOODS_AMMO], k.base131) << k.turn;
    EXPECT_EQ(+bs_data_get(8).stock[GOODS_AMMO], k.base8) << k.turn;
    EXPECT_EQ(+bs_data_get(56).stock[GOODS_AMMO], k.base56) << k.turn;
  }
  // Held to the cap, and nothing for a base Japan has taken.
  fx::empty_campaign();
  campaign().date.turn = 500;
  fx::base(131, 2).stock[GOODS_AMMO] = STOCK_CAP - 10;
  // At turn 500 this base would get 200 under an Allied flag; nation 0 gets none.
  fx::base(56, 0);
  resource_income();
  EXPECT_EQ(+bs_data_get(131).stock[GOODS_AMMO], STOCK_CAP);
  EXPECT_EQ(+bs_data_get(56).stock[GOODS_AMMO], 0);
}

// A builder in troops[1] adds 1 to the defences and 10 to the airfield in a call. Three builders
// give 253 and 90 first; the second call would reach 256 and 120 but is held to 255 and to
// af_cap_full, 100.
TEST_F(Economy, ConstructionRaisesDefencesAndAirfields) {
  BS_DATA& b = fx::base(10);
  b.troops[1] = 3;
  b.defences = 250;
  b.af_cap_full = 100;
  b.af_cap = 60;
  BS_DATA& slow = fx::base(11, 2);
  slow.troops[1] = 1;
  slow.defences = 10;
  slow.af_cap_full = 100;
  slow.af_cap = 60;
  bs_repair_growth();
  EXPECT_EQ(+b.defences, 253);
  EXPECT_EQ(+b.af_cap, 90);
  EXPECT_EQ(+slow.defences, 11);
  EXPECT_EQ(+slow.af_cap, 70);
  bs_repair_growth();
  EXPECT_EQ(+b.defences, 255);
  EXPECT_EQ(+b.af_cap, 100);
}

// The points repaired are the smallest of the builders, the damage and, for Japan under the supply
// rule, the iron divided by 100. With 150 iron one point is paid and 50 remain; with 1000 iron and
// two builders two points cost 200. A box appears only when a damaged factory of a repairable type
// gets nothing done.
TEST_F(Economy, FactoryRepair) {
  const std::string no_builders = "工場Aには設営部隊が存在しないので工場の修復ができません。";
  const std::string no_iron =
      "工場Aには鉄が不足しているため工場の修復ができません。（能力１につき１００ｔの鉄が必要です）";
  struct Case {
    const char* what;
    int nation, factory, cap, max, builders, supply, iron;
    int cap_after, iron_after;
    std::string box;
  };
  const Case cases[] = {
      {"iron pays one point", 0, 2, 3, 10, 2, 1, 150, 4, 50, ""},
      {"builders limit", 0, 2, 3, 10, 2, 1, 1000, 5, 800, ""},
      {"the maximum limits", 0, 2, 9, 10, 5, 1, 1000, 10, 900, ""},
      {"no builders", 0, 2, 3, 10, 0, 1, 1000, 3, 1000, no_builders},
      {"short of iron", 0, 2, 3, 10, 2, 1, 99, 3, 99, no_iron},
      {"free without the supply rule", 0, 2, 3, 10, 2, 0, 0, 5, 0, ""},
      {"the Allies need no iron", 2, 2, 3, 10, 20, 1, 0, 10, 0, ""},
      {"aircraft factories are not repaired here", 0, 5, 3, 10, 2, 1, 1000, 3, 1000, ""},
      {"undamaged", 0, 2, 10, 10, 2, 1, 1000, 10, 1000, ""},
  };
  for (const Case& k : cases) {
    fx::empty_campaign();
    // The record gathers boxes until it is cleared, so a message from the row before would fail
    // the rows that expect silence.
    dialogs_.clear();
    campaign().level.supply = static_cast<i16>(k.supply);
    BS_DATA& b = fx::base(10, k.nation, "工場A");
    b.factory = static_cast<u8>(k.factory);
    b.factory_cap = static_cast<i16>(k.cap);
    b.factory_cap_max = static_cast<i16>(k.max);
    b.troops[1] = static_cast<u8>(k.builders);
    b.stock[GOODS_IRON] = k.iron;
    factory_repair();
    EXPECT_EQ(+b.factory_cap, k.cap_after) << k.what;
    EXPECT_EQ(+b.stock[GOODS_IRON], k.iron_after) << k.what;
    if (k.box.empty())
      EXPECT_TRUE(boxes().empty()) << k.what;
    else
      EXPECT_EQ(boxes(), std::vector<std::string>{k.box}) << k.what;
  }
}

// Mode 1 adds level.factory_growth to single bases on their own turns, here base 82 on turn 7 and
// base 129 on turn 8. Mode 2 sets fixed capacities for bases 165 to 169 on certain turns.
TEST_F(Economy, ScheduledFactoryGrowth) {
  CampaignState& c = campaign();
  BS_DATA& b82 = fx::base(82);
  BS_DATA& b129 = fx::base(129);
  b82.factory_cap = 100;
  b82.factory_cap_max = 100;
  b129.factory_cap = 50;
  b129.factory_cap_max = 80;
  c.level.factory_growth = 3;
  c.date.turn = 7;
  plant_capacity_growth(1);
  EXPECT_EQ(+b82.factory_cap, 103);
  // The maximum is lifted only when the capacity passes it: 103 is above 100, while base 129 at 53
  // stays below its 80.
  EXPECT_EQ(+b82.factory_cap_max, 103);
  EXPECT_EQ(+b129.factory_cap, 50);
  c.date.turn = 8;
  plant_capacity_growth(1);
  EXPECT_EQ(+b129.factory_cap, 53);
  EXPECT_EQ(+b129.factory_cap_max, 80);

  for (int b = 165; b < 170; ++b) fx::base(b, 2).factory_cap = 1;
  // One turn late changes nothing, and neither does the right turn while scn_kind is 2; the
  // capacities must still be 1 when the valid call comes.
  c.date.turn = 181;
  plant_capacity_growth(2);
  EXPECT_EQ(+bs_data_get(165).factory_cap, 1);
  c.date.turn = 180;
  c.date.scn_kind = 2;
  plant_capacity_growth(2);
  EXPECT_EQ(+bs_data_get(165).factory_cap, 1);
  c.date.scn_kind = 0;
  plant_capacity_growth(2);
  // The values replace the capacity instead of adding to it: base 165 goes from 1 to 300, not 301,
  // and then to 430. Base 169 keeps its 200 at turn 360.
  const int at180[5] = {300, 100, 10, 20, 200};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(+bs_data_get(165 + k).factory_cap, at180[k]);
  c.date.turn = 360;
  plant_capacity_growth(2);
  const int at360[5] = {430, 200, 40, 40, 200};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(+bs_data_get(165 + k).factory_cap, at360[k]);
}

// Adds the island, base 27, and the bases that feed it. Turn 11 is no multiple of five, so the
// aircraft tests run without a delivery of goods and its box.
class Kwajalein : public Economy {
 protected:
  void SetUp() override {
    // Must come first, because it empties the campaign and would wipe out the bases and the date
    // set below.
    Economy::SetUp();
    campaign().date.scn_kind = 2;
    campaign().date.turn = 11;
    fx::base(27, 0, "Kwajalein");
    fx::base(82);
    fx::base(129);
    for (int b : {141, 128, 28, 81}) fx::base(b);
    fx::ac_type(0, 3, 0, 1);
    std::strcpy(ac_type_get(0, 3).name, "零戦");
    // An offset of 1 makes arriving aircraft land in count[4] instead of count[3].
    ac_type_get(0, 3).set_ready_offset(1);
  }
};

// A stack holds 4000 aircraft, so 3990 leave room for 10. Base 82 is drawn on first and drops from
// 50 to 40, which leaves nothing for base 129 to send. The box names the number that arrived, not
// the number available.
TEST_F(Kwajalein, AircraftFlyInUpToTheStackCap) {
  BS_DATA& k = bs_data_get(27);
  fx::stack(k.ac[0], 3, 3990);
  fx::stack(bs_data_get(82).ac[2], 3, 50);
  fx::stack(bs_data_get(129).ac[0], 3, 10);
  kwajalein_supply();
  EXPECT_EQ(ac_stack_aircraft(k.ac[0]), 4000);
  EXPECT_EQ(+k.ac[0].count[4], 10);  // 3 + the type's readiness offset
  EXPECT_EQ(+bs_data_get(82).ac[2].count[0], 40);
  EXPECT_EQ(+bs_data_get(129).ac[0].count[0], 10);
  EXPECT_EQ(boxes(), std::vector<std::string>{"クェゼリンに零戦が10機到着しました。"});
}

// With no stack of the type on the island, an unused one takes the type over, and the 25 aircraft
// leave base 82 empty.
TEST_F(Kwajalein, NewTypeTakesAFreeStack) {
  fx::stack(bs_data_get(82).ac[0], 3, 25);
  kwajalein_supply();
  const BS_DATA& k = bs_data_get(27);
  EXPECT_EQ(+k.ac[0].type, 3);
  EXPECT_EQ(+k.ac[0].count[4], 25);
  EXPECT_EQ(+bs_data_get(82).ac[0].count[0], 0);
}

// Turn 15 is a multiple of five, so goods come, and their box precedes the one for the ship. The
// intact ship 5 moves to the island's list, while the damaged ship 6 stays behind.
TEST_F(Kwajalein, SuppliesEveryFifthTurnAndUndamagedShips) {
  fx::ship_class(0, 1, TYPE_DESTROYER, 10);
  fx::ship(0, 5, KIND_WARSHIP, 1, ST_INTACT, "吹雪");
  fx::ship(0, 6, KIND_WARSHIP, 1, ST_MEDIUM, "白雪");
  bs_ins(141, 5, 0);
  bs_ins(141, 6, 0);
  campaign().date.turn = 15;
  kwajalein_supply();
  const BS_DATA& k = bs_data_get(27);
  EXPECT_EQ(+k.stock[GOODS_FOOD], 20000);
  EXPECT_EQ(+k.stock[GOODS_AMMO], 1000);
  EXPECT_EQ(+k.stock[GOODS_GASOLINE], 18000);
  EXPECT_EQ(+k.stock[GOODS_HEAVY_OIL], 50000);
  EXPECT_EQ(+k.stock[GOODS_IRON], 1000);
  EXPECT_EQ(+k.list_head[1], 5);
  // Taking ship 5 out must leave the chain of base 141 whole, with ship 6 as its head.
  EXPECT_EQ(+bs_data_get(141).list_head[1], 6);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"クェゼリンに物資が到着しました。",
                                               "クェゼリンに 吹雪 が配備されました。"}));
}

// Turn 15 and the 25 aircraft would bring both goods and planes, so only the tested conditions can
// hold them back: first the scenario kind, then the owner of the island.
TEST_F(Kwajalein, NothingOutsideKindTwoOrWhenTheIslandIsLost) {
  fx::stack(bs_data_get(82).ac[0], 3, 25);
  campaign().date.turn = 15;
  campaign().date.scn_kind = 0;
  kwajalein_supply();
  EXPECT_EQ(+bs_data_get(27).stock[GOODS_FOOD], 0);
  // Kind 2 is restored so that the second call can be stopped by the lost island alone.
  campaign().date.scn_kind = 2;
  bs_data_get(27).nation = 2;
  kwajalein_supply();
  EXPECT_EQ(+bs_data_get(27).stock[GOODS_FOOD], 0);
  EXPECT_EQ(+bs_data_get(82).ac[0].count[0], 25);
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
