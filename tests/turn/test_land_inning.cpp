#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "land_inning.h"
#include "phase_clock.h"

namespace {

class LandInning : public ::testing::Test {
 protected:
  void SetUp() override {
    clockfx::campaign_with_bases();
    run_stopped = 0;
  }
  void TearDown() override { clockfx::dialogs().defaults(); }

  static LAND_ORDER& order(int slot, int side, int source, int target, int flags = 0) {
    LAND_ORDER& o = campaign().land_order[side][slot];
    o = LAND_ORDER{};
    o.set_in_use(1);
    o.set_issued(1);
    o.set_landing((flags & 2) != 0);
    o.set_bombard((flags & 4) != 0);
    o.set_source(source);
    o.set_target(target);
    return o;
  }
  static bool in_use(int slot, int side) { return campaign().land_order[side][slot].get_in_use() != 0; }
};

TEST_F(LandInning, AnnouncementsByOrderSideAndDefence) {
  struct Case {
    bool landing;
    int side;
    bool fought;
    const char* text;
    int sentence;
    int ending;
  };
  const Case cases[] = {
      {true, 0, true, "大本営発表、我が軍は、%sに交戦のすえ上陸に成功した。", 0, 1},
      {true, 0, false, "大本営発表、我が軍は、%sの上陸に成功した。", 0, 0},
      {true, 1, true, "大本営発表、連合軍は、%sに上陸。", 1, 0},
      {true, 1, false, "大本営発表、連合軍は、%sに上陸。", 1, 0},
      {false, 0, true, "大本営発表、我が軍は、%sを交戦のすえ占領した。", 0, 3},
      {false, 0, false, "大本営発表、我が軍は、%sを占領した。", 0, 2},
      {false, 1, true, "大本営発表、連合軍は、%sを占領。", 1, 1},
      {false, 1, false, "大本営発表、連合軍は、%sに進行。", 1, 2},
  };
  for (const Case& c : cases) {
    const LandWinText w = land_win_text(c.landing, c.side, c.fought);
    EXPECT_STREQ(w.text, c.text);
    EXPECT_EQ(w.sentence, c.sentence) << c.text;
    EXPECT_EQ(w.ending, c.ending) << c.text;
  }
}

TEST_F(LandInning, OrdersAreClearedWhetherFoughtBombardedOrAlreadyHeld) {
  campaign().env.reports = 1;
  order(0, 0, 3, 10);        // target already Japanese: cleared without a battle
  order(1, 1, 4, 20);        // target already Allied
  order(2, 0, 5, 20, 4);     // bombardment by task force 5
  order(3, 0, 10, 20);       // a land attack that does not take the base
  order(4, 1, 2, 78, 2);     // an Allied landing that does not take it
  land_inning(0, 0);
  for (int slot = 0; slot <= 4; ++slot)
    for (int side = 0; side < SIDES; ++side) EXPECT_FALSE(in_use(slot, side)) << slot << "/" << side;
  // No base changed hands: nothing announced, the issued bits stay.
  EXPECT_TRUE(clockfx::dialogs().told().empty());
  EXPECT_EQ(campaign().land_order[0][3].get_issued(), 1u);
  EXPECT_EQ(bs_data_get(20).nation, 2);
  EXPECT_EQ(run_stopped, 1);  // the reports switch stops the run
}

TEST_F(LandInning, WithoutTheReportsSwitchTheRunGoesOn) {
  campaign().env.reports = 0;
  order(0, 0, 3, 10);
  land_inning(0, 0);
  EXPECT_FALSE(in_use(0, 0));
  EXPECT_EQ(run_stopped, 0);
}

TEST_F(LandInning, ResumeStartsAtItsSlotAndSide) {
  for (int slot = 0; slot < LAND_ORDER_MAX; ++slot)
    for (int side = 0; side < SIDES; ++side) order(slot, side, 3, side == 0 ? 10 : 20);
  land_inning(12, 0);  // above the last slot: nothing
  for (int slot = 0; slot < LAND_ORDER_MAX; ++slot) EXPECT_TRUE(in_use(slot, 0));
  land_inning_resume(nullptr, WM_LAND_INNING_RESUME, static_cast<LPARAM>(5u | (1u << 16)));
  EXPECT_EQ(phase_busy, 1);
  for (int slot = 0; slot < LAND_ORDER_MAX; ++slot) {
    EXPECT_EQ(in_use(slot, 1), slot < 5) << slot;
    EXPECT_EQ(in_use(slot, 0), true) << slot;  // each slot runs from the first side on
  }
}

TEST_F(LandInning, EnemyRetreatRule) {
  fx::base(30, 0, "target");
  fx::base(31, 0, "jp-road");
  fx::base(32, 3, "al-road");
  BS_DATA& t = bs_data_get(30);
  struct Case {
    int strength, garrison, side;
    int road0, road1;
    int expect;
  };
  const Case cases[] = {
      {100, 9, 0, 31, 32, 1},    // weak garrison next to an Allied road neighbour
      {100, 10, 0, 31, 32, 0},   // a tenth exactly: stays
      {100, 9, 0, 31, 255, 0},   // no Allied neighbour
      {9, 100, 1, 255, 255, 1},  // the Allies withdraw below a tenth
      {10, 100, 1, 255, 255, 0},
      {1, 100, 2, 32, 255, 0},   // any other side
  };
  for (const Case& c : cases) {
    t.road[0] = static_cast<u8>(c.road0);
    t.road[1] = static_cast<u8>(c.road1);
    EXPECT_EQ(enemy_retreat_chk(c.strength, c.garrison, 30, c.side), c.expect)
        << c.strength << " vs " << c.garrison << " side " << c.side;
  }
}

}  // namespace
