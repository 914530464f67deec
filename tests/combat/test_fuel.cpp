/*
 * Checks how much fuel task forces and submarine fleets lack, how a base supplies it, and how far
 * ships can then sail. Needs and base stock of oil count in thousands of the units held in a
 * ship's tank, while gasoline counts one for one. A supply call goes from each ship's need to the
 * base stock, then to the tank and ship range, and at last to the fleet range. The fixture sets up
 * fleet 3, submarine fleet 4 and base 7, which the tests fill with ships and stock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_state.h"
#include "fuel.h"
#include "platform/host.h"
#include "ship_list.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"

namespace {

class Fuel : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> boxes() const { return dialogs_.told(); }
  dlgfx::CommonDialogs dialogs_;

  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    // Turns the supply rule on. Tests of the rule being off overwrite this after SetUp.
    campaign().level.supply = 1;
    SHIP_CLASS& k = fx::ship_class(0, 1, TYPE_DESTROYER, 100, 30);
    k.oil_capacity = 10000;
    k.gas_capacity = 50;
    k.consumption = 20;
    SUBM_CLASS& u = fx::subm_class(0, 2, 50, 10);
    u.oil_capacity = 3000;
    u.gas_capacity = 5;
    u.consumption = 10;
    fx::fleet(0, 3);
    fx::subfleet(0, 4);
    fx::base(7);
  }
  // A destroyer of the fleet with the given oil and gasoline aboard.
  static void add_ship(int idx, int oil, int gas) {
    SHIP_DATA& s = fx::ship(0, idx, KIND_WARSHIP, 1);
    s.heavy_oil = oil;
    s.set_gasoline(gas);
    // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
    // returning void.
    ASSERT_TRUE(ship_list_add(&campaign().tf[0][3].list_head[1], idx, 0));
  }
  static void add_boat(int idx, int oil, int gas) {
    SHIP_DATA& s = fx::ship(0, idx, KIND_SUBMARINE, 2);
    s.heavy_oil = oil;
    s.set_gasoline(gas);
    ASSERT_TRUE(ship_list_add(&campaign().sf[0][4].list_head, idx, 0));
  }
};

TEST_F(Fuel, NeedsRoundEveryStartedThousandUp) {
  struct Case {
    int oil, gas, oil_need, gas_need;
  };
  // A tank at 8999 lacks 1001, which already costs 2 units of base oil, while 9999 lacks 1 and
  // costs 1.
  const Case cases[] = {
      {10000, 50, 0, 0},  {9999, 49, 1, 1}, {9000, 0, 1, 50},
      {8999, 50, 2, 0},   {0, 50, 10, 0},   {12000, 60, 0, 0},  // over-full lacks nothing
  };
  for (const Case& c : cases) {
    SetUp();
    add_ship(10, c.oil, c.gas);
    EXPECT_EQ(tf_oil_need(3, 0), c.oil_need) << c.oil;
    EXPECT_EQ(tf_gas_need(3, 0), c.gas_need) << c.gas;
  }
  // Sums over ships and over a submarine fleet's boats.
  SetUp();
  add_ship(10, 9999, 40);
  add_ship(11, 8999, 45);
  add_boat(20, 0, 0);
  add_boat(21, 2999, 5);
  // Rounding is done per ship: lacks of 1 and 1001 cost 1 + 2 = 3, whereas rounding their sum of
  // 1002 would give 2.
  EXPECT_EQ(tf_oil_need(3, 0), 3);
  EXPECT_EQ(tf_gas_need(3, 0), 15);
  // The empty boat needs 3 for its tank of 3000 and the other needs 1 for a single missing unit.
  EXPECT_EQ(sf_oil_need(4, 0), 4);
  EXPECT_EQ(sf_gas_need(4, 0), 5);
  campaign().level.supply = 0;
  EXPECT_EQ(tf_oil_need(3, 0), 0);
  EXPECT_EQ(tf_gas_need(3, 0), 0);
  EXPECT_EQ(sf_oil_need(4, 0), 0);
  EXPECT_EQ(sf_gas_need(4, 0), 0);
}

TEST_F(Fuel, OilSupplyFillsAffordableShipsInOrderAndReportsOnce) {
  add_ship(10, 5000, 0);  // needs 5
  add_ship(11, 0, 0);     // needs 10
  add_ship(12, 9500, 0);  // needs 1
  // Ship 10 takes 5 and leaves 2, ship 11 cannot be filled with its 10 and is passed over, and
  // ship 12 still takes 1. A ship is filled completely or not at all, and one shortage does not
  // end the round.
  campaign().base[7].stock[GOODS_HEAVY_OIL] = 7;
  EXPECT_EQ(tf_oil_supply(3, 0, 7), 0);
  EXPECT_EQ(+campaign().ship[0][10].heavy_oil, 10000);
  EXPECT_EQ(+campaign().ship[0][11].heavy_oil, 0);
  EXPECT_EQ(+campaign().ship[0][12].heavy_oil, 10000);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_HEAVY_OIL], 1);
  EXPECT_EQ(boxes(), std::vector<std::string>{"根拠地の重油が足りません。"});
  // Filled ships get their range from the full tank: 500 x 30 x 1852 / 1000.
  EXPECT_EQ(+campaign().ship[0][10].range, 27780);
  EXPECT_EQ(+campaign().ship[0][11].range, 0);
  // The fleet range is the smallest of its ships.
  EXPECT_EQ(+campaign().tf[0][3].range, 0);

  dialogs_.clear();
  // Only ship 11 still lacks oil, so exactly its 10 is enough for full success and an empty stock.
  campaign().base[7].stock[GOODS_HEAVY_OIL] = 10;
  EXPECT_EQ(tf_oil_supply(3, 0, 7), 1);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_HEAVY_OIL], 0);
  EXPECT_EQ(+campaign().tf[0][3].range, 27780);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Fuel, SubmarineSupplyUsesSubmarineClass) {
  // Lacks 2000 oil and 4 gasoline, so each stock of 5 falls to 3 and 1.
  add_boat(20, 1000, 1);
  campaign().base[7].stock[GOODS_HEAVY_OIL] = 5;
  campaign().base[7].stock[GOODS_GASOLINE] = 5;
  EXPECT_EQ(sf_oil_supply(4, 0, 7), 1);
  EXPECT_EQ(sf_gas_supply(4, 0, 7), 1);
  EXPECT_EQ(+campaign().ship[0][20].heavy_oil, 3000);
  EXPECT_EQ(campaign().ship[0][20].get_gasoline(), 5u);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_HEAVY_OIL], 3);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_GASOLINE], 1);
  // 300 x 10 x 1852 / 1000
  EXPECT_EQ(+campaign().ship[0][20].range, 5556);
  EXPECT_EQ(+campaign().sf[0][4].range, 5556);
}

TEST_F(Fuel, GasSupplyShortageLeavesShipAndSaysSo) {
  add_ship(10, 10000, 10);  // needs 40
  add_ship(11, 10000, 45);  // needs 5
  // Too little for the 40 of ship 10, but ship 11 after it still gets its 5, leaving 15.
  campaign().base[7].stock[GOODS_GASOLINE] = 20;
  EXPECT_EQ(tf_gas_supply(3, 0, 7), 0);
  EXPECT_EQ(campaign().ship[0][10].get_gasoline(), 10u);
  EXPECT_EQ(campaign().ship[0][11].get_gasoline(), 50u);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_GASOLINE], 15);
  EXPECT_EQ(boxes(), std::vector<std::string>{"根拠地のガソリンが足りません。"});
}

TEST_F(Fuel, RuleOffChangesNoStockButStillSetsFleetRange) {
  add_ship(10, 0, 0);
  campaign().level.supply = 0;
  campaign().base[7].stock[GOODS_HEAVY_OIL] = 100;
  campaign().base[7].stock[GOODS_GASOLINE] = 100;
  // A marker value: recalculating the ship with the rule off would give 27780, so 1234 in the
  // fleet shows that the fleet range was taken from the ship's stored range.
  campaign().ship[0][10].range = 1234;
  campaign().tf[0][3].range = 1;
  EXPECT_EQ(tf_oil_supply(3, 0, 7), 1);
  EXPECT_EQ(tf_gas_supply(3, 0, 7), 1);
  EXPECT_EQ(+campaign().ship[0][10].heavy_oil, 0);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_HEAVY_OIL], 100);
  EXPECT_EQ(+campaign().base[7].stock[GOODS_GASOLINE], 100);
  EXPECT_EQ(+campaign().tf[0][3].range, 1234);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Fuel, ShipRangeFromOilOrFullTank) {
  struct Case {
    int supply, oil, consumption, speed, range;
  };
  // Oil is divided by consumption first and the fraction dropped, so 4019 / 20 is 200 days, the
  // same as for 4000.
  const Case cases[] = {
      {1, 4000, 20, 30, 11112},  // 200 x 30 x 1852 / 1000
      {1, 4019, 20, 30, 11112},  // the days are whole
      {1, 0, 20, 30, 0},
      {0, 0, 20, 30, 27780},     // rule off: the full tank of 10,000
      {2, 4000, 20, 30, 27780},  // only exactly 1 counts as on
      {1, 4000, 0, 30, 0},       // no consumption data: no range, no crash
      {1, 1000, 1, 40, 65535},   // 74,080 is held at the 16-bit limit, not wrapped
      {1, 70000, 1, 1, 65535},   // so are 70,000 days
  };
  for (const Case& c : cases) {
    SetUp();
    campaign().level.supply = static_cast<i16>(c.supply);
    // SetUp restores the class on each pass, so these overrides must follow it and precede
    // ship_range_set.
    campaign().ship_class[0][1].consumption = static_cast<u16>(c.consumption);
    campaign().ship_class[0][1].knots = static_cast<u8>(c.speed);
    add_ship(10, c.oil, 0);
    ship_range_set(0, 10);
    EXPECT_EQ(+campaign().ship[0][10].range, c.range) << c.supply << " " << c.oil;
  }
}

}  // namespace
