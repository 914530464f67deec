/*
 * Checks how a plant's lines are planned against the materials of their home base, and how the
 * output of idle lines becomes development bonuses. Both plants share one home base and start with
 * idle lines. A test then fills in lines or development rows in the global campaign, runs one
 * calculation and reads the result back from the same records. Nothing is passed in or returned,
 * so the records must be complete before the call.
 */
#include <gtest/gtest.h>

#include "ac_plant_plan.h"
#include "campaign_state.h"
#include "support/model_fixtures.h"

namespace {

class PlantPlan : public ::testing::Test {
 protected:
  enum { HOME = 20 };
  void SetUp() override {
    fx::empty_campaign();
    campaign().level.supply = 1;
    campaign().date.scn_kind = 0;
    fx::base(HOME).stock[GOODS_IRON] = 20;
    bs_data_get(HOME).stock[GOODS_ALUMINIUM] = 1000;
    for (int p : {PLANT_NAVY, PLANT_ARMY}) {
      AC_PLANT& pl = campaign().plant[p];
      pl.home_base = HOME;
      pl.lines = 24;
      for (auto& l : pl.line) l.type = 255;
    }
    // Iron is what runs out for this type: 20 / 3 allows 6 aircraft, while 1000 aluminium and an
    // output of 100 at 2 effort each would allow far more.
    AC_TYPE& t = fx::ac_type(0, 5, 0, 0);
    t.iron = 3;
    t.aluminium = 1;
    t.effort = 2;
  }
  // Leaves carry and change_turns as they are, so a caller that uses a line again must set both
  // itself.
  static PROD_LINE& line(int plant, int i, int planned, int output = 100) {
    PROD_LINE& l = campaign().plant[plant].line[i];
    l.type = 5;
    l.planned = static_cast<i16>(planned);
    l.output = static_cast<i16>(output);
    return l;
  }
};

TEST_F(PlantPlan, EarlierLinesClaimTheIronFirst) {
  PROD_LINE& a = line(PLANT_NAVY, 0, 10);
  PROD_LINE& b = line(PLANT_NAVY, 1, 10);
  ac_plant_calc_navy();
  EXPECT_EQ(+a.this_turn, 6);  // 20 iron, 3 each
  EXPECT_EQ(+b.this_turn, 0);  // 2 iron left
  EXPECT_EQ(+bs_data_get(HOME).stock[GOODS_IRON], 20);  // nothing taken here
}

TEST_F(PlantPlan, LimitsByOptionCapacityAndTypeChange) {
  struct Case {
    int supply, scn_kind, planned, output, carry, change, want;
  };
  const Case cases[] = {
      {0, 0, 10, 100, 0, 0, 10},   // no supply option: materials never limit
      {1, 2, 10, 100, 0, 0, 10},   // scenario kind 2 likewise
      {0, 0, 10, 15, 0, 0, 7},     // capacity 15 at 2 effort each
      {0, 0, 10, 15, 6, 0, 10},    // carry-over adds to it (21 > 20)
      {0, 0, 10, 100, 0, 2, 0},    // still changing type
      {1, 0, -4, 100, 0, 0, 0},    // a negative plan is cleared
  };
  for (const Case& c : cases) {
    campaign().level.supply = static_cast<i16>(c.supply);
    campaign().date.scn_kind = static_cast<u8>(c.scn_kind);
    PROD_LINE& l = line(PLANT_ARMY, 3, c.planned, c.output);
    l.carry = static_cast<i16>(c.carry);
    l.change_turns = static_cast<i16>(c.change);
    ac_plant_calc_army();
    EXPECT_EQ(+l.this_turn, c.want) << c.planned << " " << c.output << " " << c.change;
    if (c.planned < 0) {
      EXPECT_EQ(+l.planned, 0);
      EXPECT_EQ(+l.carry, 0);
    }
  }
}

TEST_F(PlantPlan, NegativeStockPlansNothing) {
  // -5 / 3 truncates to -1, so a plan taken straight from the division would be negative.
  bs_data_get(HOME).stock[GOODS_IRON] = -5;
  PROD_LINE& a = line(PLANT_NAVY, 0, 10);
  ac_plant_calc_navy();
  EXPECT_EQ(+a.this_turn, 0);
}

TEST_F(PlantPlan, IdleLinesShareCapacityByMaker) {
  AC_PLANT& navy = campaign().plant[PLANT_NAVY];
  // The pool comes to 7, which fits one point per 20 output rounded down on each line: 5 + 2 + 0.
  // Rounding the sum of 164 once would give 8.
  const int outputs[] = {100, 45, 19};
  for (int i = 0; i < 3; ++i) {
    navy.line[i].output = static_cast<i16>(outputs[i]);
    navy.line[i].maker = 1;
  }
  navy.line[3].output = 400;
  navy.line[3].maker = 5;  // not a navy maker
  DEV_ROW* rows = &campaign().dev[dev_table_start[0]];
  // Maker 7 keeps the other rows out of maker 1's pool, so only the rows set below compete for it,
  // in table order.
  for (int r = 0; r < dev_table_rows[0]; ++r) rows[r].maker = 7;
  rows[0].maker = 1;
  rows[0].bonus_cap = 5;
  rows[2].maker = 1;
  rows[2].bonus_cap = 4;
  rows[3].maker = 1;
  rows[3].type = 255;  // finished
  rows[3].bonus_cap = 3;
  rows[3].bonus = 2;
  rows[4].maker = 5;
  rows[4].bonus_cap = 9;
  rows[4].bonus = 1;  // another plant's maker: untouched
  dev_capacity_calc_navy();
  EXPECT_EQ(rows[0].bonus, 5);
  EXPECT_EQ(rows[2].bonus, 2);  // 7 - 5
  EXPECT_EQ(rows[3].bonus, 0);
  EXPECT_EQ(rows[3].bonus_cap, 0);
  EXPECT_EQ(rows[4].bonus, 1);
}

TEST_F(PlantPlan, ArmyPoolsUseTheArmyTable) {
  AC_PLANT& army = campaign().plant[PLANT_ARMY];
  army.line[0].output = 200;
  army.line[0].maker = 6;
  DEV_ROW& row = campaign().dev[dev_table_start[1] + 10];
  row.maker = 6;
  row.bonus_cap = 50;
  // Same maker, but in the navy's table: a choice by maker alone would give this row a bonus too.
  DEV_ROW& navy_row = campaign().dev[dev_table_start[0]];
  navy_row.maker = 6;
  navy_row.bonus_cap = 50;
  dev_capacity_calc_army();
  EXPECT_EQ(row.bonus, 10);
  EXPECT_EQ(navy_row.bonus, 0);
}

}  // namespace
