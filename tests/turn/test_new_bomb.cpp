/*
 * Checks the new bomb from both ends: the conditions that decide whether it falls, and the losses
 * it causes. The fixture gives bases 16, 82 and 129 nonzero defences, stocks, troops, crews and
 * aircraft, so that a wipe shows as a fall to zero. The condition test goes through
 * abomb_target_chk with an Allied formation, while the two loss tests call abomb_drop directly and
 * need no formation. Both work on the shared campaign, so ships, docks and fleets are placed
 * before the drop and read back after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "new_bomb.h"
#include "ship_list.h"

namespace {

class NewBomb : public ::testing::Test {
 protected:
  void SetUp() override {
    clockfx::campaign_with_bases();
    for (int b : {16, 82, 129}) {
      BS_DATA& base = fx::base(b, 0, b == 16 ? "yard" : "works");
      base.defences = 50;
      base.af_cap = 200;
      base.troops[0] = base.troops[1] = base.troops[2] = 9;
      base.stock[GOODS_GASOLINE] = 1000;
      base.stock[GOODS_IRON] = 500;
      base.fighter_crew[1] = 30;
      base.bomber_crew[2] = 40;
      fx::stack(base.ac[0], 3, 20);
    }
    // The lowest level that lets the bomb fall: the cases below get a drop at 360 and none at 359.
    campaign().tech.level[1][6] = 360;
  }
  void TearDown() override { clockfx::dialogs().defaults(); }

  // Allied formation 5 with one member of the type.
  static void formation(int type) {
    AF_DATA& af = campaign().af[1][5];
    // The old member block goes back to the pool first, because resetting the record loses oad,
    // the handle to that block.
    campaign().members.release(af.oad);
    af = AF_DATA{};
    af.exists = 1;
    af.oad = campaign().members.alloc(2);
    AF_MEMBER* m = campaign().members.get(af.oad);
    m[0] = AF_MEMBER{12, 0, {3, 0, 0, 0}, 3, -1};
    // The type under test is the second member, so the check has to look past the first one, of
    // type 12.
    m[1] = AF_MEMBER{static_cast<i16>(type), 0, {1, 0, 0, 0}, 1, -1};
    af.member_count = 2;
  }
  // Samples two of the wiped fields; SetUp starts them at 50 and 500.
  static bool wiped(int base) { return bs_data_get(base).defences == 0 && bs_data_get(base).stock[GOODS_IRON] == 0; }
};

TEST_F(NewBomb, FallsOnlyWhenEveryConditionHolds) {
  struct Case {
    int base;
    int tech;
    int type;
    int nation;
    int falls;
  };
  const Case cases[] = {
      {82, 360, 49, 0, 1},  {82, 360, 50, 0, 1}, {82, 359, 49, 0, 0},  // technology just short
      {82, 999, 48, 0, 0},                                              // no bomb-capable type
      {82, 360, 49, 2, 0},                                              // not Japanese-held
      {83, 360, 49, 0, 0},                                              // not a listed base
  };
  for (const Case& c : cases) {
    // A drop leaves the base wiped, so each case builds the campaign again before setting its own
    // values.
    SetUp();
    // Base 83 gets defences too, so that a drop on this unlisted base would show below.
    fx::base(83, 0, "other").defences = 50;
    bs_data_get(c.base).nation = static_cast<u8>(c.nation);
    campaign().tech.level[1][6] = static_cast<i16>(c.tech);
    formation(c.type);
    EXPECT_EQ(abomb_target_chk(5, c.base), c.falls) << c.base << " " << c.tech << " " << c.type;
    // The check carries out the drop itself: a result of 1 goes with defences at 0, a result of 0
    // with defences still standing.
    EXPECT_EQ(bs_data_get(c.base).defences == 0, c.falls == 1) << c.base;
  }
  for (int b = 0; b < BASE_MAX; ++b) {
    const bool listed = b == 16 || b == 28 || b == 38 || b == 57 || b == 78 || b == 81 || b == 82 ||
                        b == 85 || b == 128 || b == 129 || b == 135 || b == 140 || b == 141;
    // Going through every base number catches an extra entry in the list as well as a lost one.
    EXPECT_EQ(abomb_base_chk(b), listed) << b;
  }
}

TEST_F(NewBomb, WipesTheBaseItsShipsAndItsTaskForcesButNotTransportFleets) {
  fx::ship_class(0, 2, TYPE_DESTROYER, 10);
  for (int s : {1, 2, 3, 4}) fx::ship(0, s, KIND_WARSHIP, 2);
  BS_DATA& b = bs_data_get(82);
  b.factory = 5;
  b.factory_cap = 100;
  // Ships 1 and 2 lie in the port's own list, while 3 and 4 belong to fleets whose port is 82; the
  // drop has to find its victims by both routes.
  bs_ins(82, 1, 0);
  bs_ins(82, 2, 0);
  TF_DATA& tf = fx::fleet(0, 3, "kantai");
  tf.port = 82;
  tf_ins(3, 3, 0);
  TF_DATA& transport = fx::fleet(0, 15, "yuso");
  transport.port = 82;
  tf_ins(15, 4, 0);
  for (PROD_LINE& line : campaign().plant[0].line) line.output = 7;
  campaign().plant[1].line[0].output = 7;

  abomb_drop(82);
  const BS_DATA& after = bs_data_get(82);
  // The unary plus hands gtest a promoted copy of the value instead of a reference to the field.
  EXPECT_EQ(+after.list_head[KIND_WARSHIP], -1);
  EXPECT_EQ(ship_data_get(0, 1).get_STATE(), unsigned(ST_SUNK));
  EXPECT_EQ(ship_data_get(0, 2).get_STATE(), unsigned(ST_SUNK));
  EXPECT_EQ(ship_data_get(0, 3).get_STATE(), unsigned(ST_SUNK));
  EXPECT_EQ(campaign().tf[0][3].exists, 0);
  EXPECT_EQ(ship_data_get(0, 4).get_STATE(), unsigned(ST_INTACT));
  EXPECT_EQ(campaign().tf[0][15].exists, 1);
  EXPECT_EQ(+after.ships_in_port, 0);
  EXPECT_EQ(+after.factory_cap, 0);
  EXPECT_EQ(+campaign().plant[0].line[23].output, 0);
  EXPECT_EQ(+campaign().plant[1].line[0].output, 7);  // the army plant is at 129
  EXPECT_TRUE(wiped(82));
  EXPECT_EQ(after.af_cap, 0);
  EXPECT_EQ(after.troops[0] + after.troops[1] + after.troops[2], 0);
  EXPECT_EQ(after.ac[0].type, 255);
  EXPECT_EQ(+after.fighter_crew[1], 0);
  EXPECT_EQ(+after.bomber_crew[2], 0);
  EXPECT_EQ(+after.stock[GOODS_GASOLINE], 0);
  bool told = false;
  for (const std::string& t : clockfx::dialogs().told())
    if (t.find("worksに新型爆弾が投下されました！") != std::string::npos) told = true;
  EXPECT_TRUE(told);
}

TEST_F(NewBomb, ShipyardLosesItsDockedShipsFromSlot950OnAsMerchants) {
  BS_DATA& b = bs_data_get(16);
  b.factory = 7;
  b.factory_cap = 80;
  campaign().merchant[0].count = 10;
  // 949 and 950 stand on either side of the merchant boundary. All three sink, but the merchant
  // count falls by two, from 10 to 8.
  for (int s : {949, 950, 1199}) fx::ship(0, s, s >= 950 ? KIND_MERCHANT : KIND_WARSHIP, 1, ST_DOCK);
  // A yard at another base, whose ship 5 must stay in dock untouched.
  DOCK_DATA& other = campaign().jp_dock[0];
  other.base = 40;
  other.ship[0] = 5;
  fx::ship(0, 5, KIND_WARSHIP, 1, ST_DOCK);
  DOCK_DATA& dock = campaign().jp_dock[2];
  dock.base = 16;
  // -1 marks an empty slot. Slots 2 to 4 stay empty between the ships, so the drop must not stop
  // at the first gap before slot 5.
  for (int k = 0; k < 8; ++k) dock.ship[k] = -1;
  dock.ship[0] = 949;
  dock.ship[1] = 950;
  dock.ship[5] = 1199;
  dock.work[0] = dock.work[1] = dock.work[5] = 30;

  abomb_drop(16);
  for (int s : {949, 950, 1199}) EXPECT_EQ(ship_data_get(0, s).get_STATE(), unsigned(ST_SUNK)) << s;
  EXPECT_EQ(+campaign().merchant[0].count, 8);  // 950 and 1199
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(+campaign().jp_dock[2].ship[k], -1) << k;
    EXPECT_EQ(+campaign().jp_dock[2].work[k], 0) << k;
  }
  EXPECT_EQ(ship_data_get(0, 5).get_STATE(), unsigned(ST_DOCK));
  EXPECT_EQ(+bs_data_get(16).factory_cap, 80);  // the yard itself stands
  EXPECT_TRUE(wiped(16));
}

}  // namespace
