/*
 * Checks which kind of unit a base loses when a hit strikes its troops, and that the loss is
 * entered in the records. One roll of 0 to 99 is compared with thresholds that depend on which
 * kinds can be hit: combat units from one upward, construction and maintenance units only while
 * more than one is left. Most tests fix that roll through fx::seed_roll right before bs_unit_hit,
 * and one uses a long seeded run for the odds.
 */
#include <gtest/gtest.h>

#include "campaign_state.h"
#include "random.h"
#include "support/model_fixtures.h"
#include "unit_hit.h"

namespace {

// c, b and m fill troops 0, 1 and 2, and lost uses the same numbering.
struct Case {
  int c, b, m, roll;
  int lost;  // 0 combat, 1 construction, 2 maintenance, -1 nothing
};

TEST(UnitHit, ThresholdsByKindsPresent) {
  const Case cases[] = {
      // all three present: 80 / 90
      {5, 3, 3, 79, 0}, {5, 3, 3, 80, 1}, {5, 3, 3, 89, 1}, {5, 3, 3, 90, 2}, {5, 3, 3, 99, 2},
      // no maintenance to spare: 90 / 100
      {5, 3, 1, 89, 0}, {5, 3, 1, 90, 1}, {5, 3, 1, 99, 1},
      // no construction to spare: 90 / 0
      {5, 1, 3, 89, 0}, {5, 1, 3, 90, 2}, {5, 1, 3, 99, 2},
      // only combat units
      {5, 1, 1, 99, 0}, {1, 0, 0, 0, 0},
      // no combat units: 0 / 50 or 0 / 100
      {0, 3, 3, 49, 1}, {0, 3, 3, 50, 2}, {0, 3, 1, 99, 1}, {0, 1, 3, 0, 2},
      // the last construction and maintenance units stay
      {0, 1, 1, 0, -1}, {0, 1, 1, 99, -1}, {0, 0, 0, 50, -1},
  };
  for (const Case& t : cases) {
    fx::empty_campaign();
    BS_DATA& b = fx::base(10, 0);
    b.troops[0] = static_cast<u8>(t.c);
    b.troops[1] = static_cast<u8>(t.b);
    b.troops[2] = static_cast<u8>(t.m);
    fx::seed_roll(t.roll);
    bs_unit_hit(10);
    const int before[3] = {t.c, t.b, t.m};
    // Checks all three kinds, so a loss of the wrong kind is noticed too. A lost value of -1
    // equals no k and demands that nothing changed.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(b.troops[k], before[k] - (k == t.lost ? 1 : 0))
          << "troops " << t.c << "/" << t.b << "/" << t.m << " roll " << t.roll << " kind " << k;
    }
  }
}

TEST(UnitHit, LossCountedInBothRecordsOfTheBasesSide) {
  fx::empty_campaign();
  BS_DATA& b = fx::base(20, 2);  // held by the United States: side 1
  b.troops[0] = 0;
  b.troops[1] = 4;
  b.troops[2] = 4;
  // Without combat units the split is at 50, so 10 takes construction and 60 maintenance. Four of
  // each leaves both above the last unit that must stay.
  fx::seed_roll(10);  // construction unit
  bs_unit_hit(20);
  fx::seed_roll(60);  // maintenance unit
  bs_unit_hit(20);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(+campaign().loss[1][k].construction, 1);
    EXPECT_EQ(+campaign().loss[1][k].maintenance, 1);
    EXPECT_EQ(+campaign().loss[1][k].combat, 0);
    EXPECT_EQ(+campaign().loss[0][k].construction, 0);
  }
  b.troops[0] = 2;
  fx::seed_roll(0);
  bs_unit_hit(20);
  EXPECT_EQ(+campaign().loss[1][0].combat, 1);
  EXPECT_EQ(+campaign().loss[1][1].combat, 1);
}

TEST(UnitHit, OddsOverManyHits) {
  // 5 combat, 1 construction, 3 maintenance: combat 90 %, maintenance 10 %.
  fx::empty_campaign();
  BS_DATA& b = fx::base(3, 0);
  kv::srand(12345);
  int combat = 0, maint = 0;
  // The troops are refilled on each pass, because a changed count could shift the thresholds.
  for (int i = 0; i < 2000; ++i) {
    b.troops[0] = 5;
    b.troops[1] = 1;
    b.troops[2] = 3;
    bs_unit_hit(3);
    combat += 5 - b.troops[0];
    maint += 3 - b.troops[2];
    EXPECT_EQ(b.troops[1], 1);
  }
  EXPECT_EQ(combat + maint, 2000);
  // 10 percent of 2000 is 200; the standard deviation is about 13, so 60 leaves wide room.
  EXPECT_NEAR(maint, 200, 60);
}

TEST(UnitHit, BaseOutsideTheTableIsIgnored) {
  fx::empty_campaign();
  kv::srand(7);
  bs_unit_hit(-1);
  bs_unit_hit(BASE_MAX);
  // The state still equals the seed, so the index is checked before the roll.
  EXPECT_EQ(kv::rand_state(), 7u);  // no draw taken
}

}  // namespace
