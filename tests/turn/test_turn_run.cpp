// The fixture campaign run through the phase clock for whole turns.
#include <gtest/gtest.h>

#include <string>

#include "campaign_state.h"
#include "phase_clock.h"
#include "support/turn_driver.h"

namespace {

std::string run_ten_turns(std::uint32_t seed) {
  turndrv::Driver run;
  auto scn = turndrv::fixture_scenario();
  // Seeded before the load, whose turn start draws the weather and the
  // Allied research: else they come from what the test before left.
  run.seed(seed);
  EXPECT_TRUE(run.load(*scn));
  EXPECT_EQ(run.turns(10), 60);
  return run.table_bytes();
}

TEST(TurnRun, TenTurnsRepeatByteForByteWithTheSameSeed) {
  const std::string first = run_ten_turns(20261216);
  const std::string second = run_ten_turns(20261216);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
  // The weather draws differ under another seed.
  EXPECT_FALSE(run_ten_turns(7) == first);
}

TEST(TurnRun, CalendarAndStocksMoveAsTheRulesSay) {
  turndrv::Driver run;
  auto scn = turndrv::fixture_scenario();
  // As scenario 1: loading scenario 0, the practice campaign, refills the
  // Japanese bases, and the stocks here are the fixture's own.
  ASSERT_TRUE(run.load(*scn, 1));
  run.seed(99);
  const CampaignTables& t = turndrv::Driver::tables();
  // The main screen's opening ran the first turn start: one meal.
  EXPECT_EQ(+t.base[10].stock[GOODS_FOOD], 10000 - 50);

  EXPECT_EQ(run.turns(10), 60);
  EXPECT_EQ(game_ended, 0);
  EXPECT_EQ(run_stopped, 1);
  // Thirty days on from December 8th 1941: January 7th 1942, still winter.
  EXPECT_EQ(+t.date.turn, 11);
  EXPECT_EQ(t.date.phase, 0);
  EXPECT_EQ(t.date.year, 17);
  EXPECT_EQ(t.date.month, 1);
  EXPECT_EQ(t.date.day, 7);
  EXPECT_EQ(t.date.season, 1);
  // Eleven turn starts: 50 food each at a base of five units.
  EXPECT_EQ(+t.base[10].stock[GOODS_FOOD], 10000 - 11 * 50);
  EXPECT_EQ(t.base[10].troops[0], 3);
  // The Allies do not eat.
  EXPECT_EQ(+t.base[20].stock[GOODS_FOOD], 10000);
  // Turns 5 and 10: base 28 reinforced for 200 iron each time.
  EXPECT_EQ(t.base[28].troops[0], 5);
  EXPECT_EQ(+t.base[28].stock[GOODS_IRON], 5000 - 400);
  // Base 16 raises construction units, base 78 maintenance units.
  EXPECT_EQ(t.base[16].troops[1], 3);
  EXPECT_EQ(t.base[78].troops[2], 3);
  // Allied table A, period 0: base 131 +12 combat, +2, +2 twice.
  EXPECT_EQ(t.base[131].troops[0], 3 + 24);
  EXPECT_EQ(t.base[131].troops[1], 1 + 4);
  EXPECT_EQ(t.base[100].troops[0], 3 + 2);
  // No question was left unanswered.
  EXPECT_TRUE(platform::dialog_failures().empty());
}

TEST(TurnRun, PhasesOneAtATimeReachTheSameTurn) {
  turndrv::Driver run;
  auto scn = turndrv::fixture_scenario();
  ASSERT_TRUE(run.load(*scn));
  EXPECT_EQ(run.phases(13), 13);
  EXPECT_EQ(+turndrv::Driver::tables().date.turn, 3);
  EXPECT_EQ(turndrv::Driver::tables().date.phase, 1);
}

}  // namespace
