/*
 * Drives the steps of a turn start against the global campaign and compares the tables afterwards
 * with results worked out by hand. The fixture rebuilds that campaign before each test, and a loop
 * whose cases need a fresh start rebuilds it again itself. Most tests call a single step, such as
 * weather, food or garrisons; the fog test and the last two go through turn_start() to see which
 * steps run together. Weather draws are pinned by seeding first, and an unchanged generator state
 * proves that nothing was drawn.
 */
#include <gtest/gtest.h>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "phase_clock.h"
#include "random.h"
#include "sighting.h"
#include "support/model_fixtures.h"
#include "turn_start.h"

namespace {

class TurnStart : public ::testing::Test {
 protected:
  void SetUp() override { clockfx::campaign_with_bases(); }
};

// A cell packs its zone in the low three bits and the weather code in the eight bits above. The
// roll is looked up by season and zone: season 0, zone 2 gives code 0 up to 50, 1 up to 70, 4 up
// to 80, and no change from 81 on.
TEST_F(TurnStart, WeatherFromTheSeasonsTableByRoll) {
  struct Case {
    int season, zone, roll, code;  // code -1: the cell keeps its weather
  };
  const Case cases[] = {
      {0, 2, 0, 0},  {0, 2, 50, 0}, {0, 2, 51, 1}, {0, 2, 70, 1}, {0, 2, 71, 4},
      {0, 2, 80, 4}, {0, 2, 81, -1}, {0, 2, 99, -1},
      {1, 0, 30, 0}, {1, 0, 31, 4}, {1, 0, 40, 4}, {1, 0, 41, 5}, {1, 0, 71, 6}, {1, 0, 99, 6},
      {0, 4, 99, 7}, {0, 3, 81, 2}, {0, 3, 99, 2}, {1, 5, 99, 8},
  };
  for (const Case& t : cases) {
    CampaignState& c = campaign();
    c.level.weather = 1;
    c.date.season = static_cast<u8>(t.season);
    // Cell (0, 0) is drawn first; high bits and zone are kept.
    const u16 cell = static_cast<u16>(0xA800u | (3u << 3) | static_cast<unsigned>(t.zone));
    // The starting code 3 is not among the codes expected above, so finding it again means the
    // cell was left alone.
    c.weather[0][0] = cell;
    fx::seed_roll(t.roll);
    weather_renewal();
    const int code = (c.weather[0][0] >> 3) & 0xFF;
    EXPECT_EQ(code, t.code < 0 ? 3 : t.code) << "season " << t.season << " zone " << t.zone << " roll " << t.roll;
    EXPECT_EQ(c.weather[0][0] & 0xF807u, cell & 0xF807u);
  }
}

TEST_F(TurnStart, WeatherRuleOffKeepsTheGridAndDrawsNothing) {
  CampaignState& c = campaign();
  c.level.weather = 0;
  for (int r = 0; r < WEATHER_ROWS; ++r)
    for (int k = 0; k < WEATHER_COLS; ++k) c.weather[r][k] = static_cast<u16>((r + k) % 8 | (1u << 3));
  // Seeding leaves the state at 99, so even a draw whose result was thrown away would show below.
  kv::srand(99);
  for (int s = 0; s < 2; ++s) {
    c.date.season = static_cast<u8>(s);
    weather_renewal();
  }
  EXPECT_EQ(kv::rand_state(), 99u);
  for (int r = 0; r < WEATHER_ROWS; ++r)
    for (int k = 0; k < WEATHER_COLS; ++k) EXPECT_EQ(c.weather[r][k], static_cast<u16>((r + k) % 8 | (1u << 3)));
}

// Code 8 is not one this zone draws in season 0, so a cell still holding it was kept. Rolls 81 to
// 99 are 19 of 100, hence 0.19; over 40 rounds of 78 cells the standard deviation is about 0.007,
// well inside the tolerance of 0.04.
TEST_F(TurnStart, ZoneTwoInSummerKeepsItsWeatherAboutAFifthOfTheTime) {
  CampaignState& c = campaign();
  c.level.weather = 1;
  c.date.season = 0;
  kv::srand(4242);
  int kept = 0;
  for (int round = 0; round < 40; ++round) {
    // Refilled for each round, because a cell that changed once could not count as kept again.
    for (int r = 0; r < WEATHER_ROWS; ++r)
      for (int k = 0; k < WEATHER_COLS; ++k) c.weather[r][k] = static_cast<u16>(2 | (8u << 3));
    weather_renewal();
    for (int r = 0; r < WEATHER_ROWS; ++r)
      for (int k = 0; k < WEATHER_COLS; ++k) kept += ((c.weather[r][k] >> 3) & 0xFF) == 8 ? 1 : 0;
  }
  EXPECT_NEAR(kept / (40.0 * 78.0), 0.19, 0.04);
}

TEST_F(TurnStart, SeenBasesResetByFogOfWar) {
  for (int fog : {1, 0}) {
    campaign().level.fog = static_cast<i16>(fog);
    // 0x1234 is neither expected result, so a mask the reset skipped fails under both fog
    // settings.
    for (auto& w : bs_seen_mask) w = 0x1234;
    turn_start();
    for (auto w : bs_seen_mask) EXPECT_EQ(w, fog ? 0 : 0xFFFF);
  }
}

// A unit needs 10 food. If the need is above 50 and the stock falls short, q is the shortfall over
// 10, and half of q, rounded up, is lost: combat units first, then construction, then maintenance.
// With 2 combat and 10 construction units and 25 food, the shortfall is 95, q is 9 and 5 units go,
// two combat and three construction. The limit is on the need: a shortfall of 50 is forgiven at
// need 50 but costs 3 units at need 60.
TEST_F(TurnStart, FoodByNeedAndShortfall) {
  struct Case {
    int c, b, m, food;
    int food_after, c_after, b_after, m_after, reports;
  };
  const Case cases[] = {
      {1, 1, 1, 100, 70, 1, 1, 1, 0},    // enough food
      {2, 2, 1, 0, 0, 2, 2, 1, 0},       // need 50: never short
      {3, 2, 1, 0, 0, 0, 2, 1, 1},       // need 60, q 6: 3 units
      {2, 10, 0, 25, 0, 0, 7, 0, 1},     // shortfall 95, q 9: 5 units
      {0, 1, 5, 10, 0, 0, 0, 3, 1},      // need 60, shortfall 50: 3 units, construction then maintenance
      {2, 2, 2, 60, 0, 2, 2, 2, 0},      // exactly enough
  };
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    BS_DATA& b = campaign().base[10];
    b.troops[0] = static_cast<u8>(t.c);
    b.troops[1] = static_cast<u8>(t.b);
    b.troops[2] = static_cast<u8>(t.m);
    b.stock[GOODS_FOOD] = t.food;
    BS_DATA& allied = campaign().base[20];
    allied.troops[0] = 50;
    // Cleared by hand so that the stop set by one case is not read as the result of the next.
    run_stopped = 0;
    food_consume();
    EXPECT_EQ(+b.stock[GOODS_FOOD], t.food_after) << t.c << "/" << t.b << "/" << t.m << " food " << t.food;
    EXPECT_EQ(b.troops[0], t.c_after);
    EXPECT_EQ(b.troops[1], t.b_after);
    EXPECT_EQ(b.troops[2], t.m_after);
    EXPECT_EQ(clockfx::boxes_with("japanは食料不足です。"), t.reports);
    EXPECT_EQ(run_stopped, t.reports);  // the shortage report stops the run
    EXPECT_EQ(allied.troops[0], 50);  // the Allies do not eat
  }
  // Supply rule off: nothing.
  clockfx::campaign_with_bases();
  campaign().level.supply = 0;
  campaign().base[10].troops[0] = 20;
  food_consume();
  EXPECT_EQ(campaign().base[10].troops[0], 20);
}

// A gain costs 200 iron: 199 buys nothing, and 450 drops to 250, not 50, since one call gives a
// base a single unit.
TEST_F(TurnStart, JapaneseGarrisonReinforcement) {
  CampaignState& c = campaign();
  fx::base(16, 0).stock[GOODS_IRON] = 199;
  fx::base(28, 0).stock[GOODS_IRON] = 450;
  fx::base(78, 0).stock[GOODS_IRON] = 200;
  c.base[78].troops[2] = 255;  // full: the gain goes to the combat units
  fx::base(38, 2).stock[GOODS_IRON] = 500;  // Allied: nothing
  jp_garrison_reinforce();
  EXPECT_EQ(c.base[16].troops[1], 0);
  EXPECT_EQ(+c.base[16].stock[GOODS_IRON], 199);
  EXPECT_EQ(c.base[28].troops[0], 1);
  EXPECT_EQ(+c.base[28].stock[GOODS_IRON], 250);
  EXPECT_EQ(c.base[78].troops[0], 1);
  EXPECT_EQ(c.base[78].troops[2], 255);
  EXPECT_EQ(c.base[38].troops[0], 0);

  c.level.supply = 0;  // free
  jp_garrison_reinforce();
  EXPECT_EQ(c.base[16].troops[1], 1);
  EXPECT_EQ(+c.base[16].stock[GOODS_IRON], 199);
  c.level.supply = 2;  // any other value: nobody
  // Base 28 stands at 2 from the paid and the free call; a gain here would make it 3.
  jp_garrison_reinforce();
  EXPECT_EQ(c.base[16].troops[1], 1);
  EXPECT_EQ(c.base[28].troops[0], 2);
}

TEST_F(TurnStart, AlliedGarrisonTablesByPeriod) {
  struct Case {
    int turn, combat, construction, maintenance;
  };
  // Base 131 of table A: increments 12,2,2 / 15,2,4 / 25,3,5, caps 200, 25, 25.
  const Case cases[] = {{59, 12, 2, 2}, {60, 15, 2, 4}, {359, 15, 2, 4}, {360, 25, 3, 5}};
  // Turns 59 and 60, then 359 and 360, straddle the changes of period, so a limit off by one turn
  // picks the wrong increments.
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    campaign().date.turn = static_cast<i16>(t.turn);
    fx::base(131, 2);
    allied_garrison_table_step(garrison_table_a);
    EXPECT_EQ(campaign().base[131].troops[0], t.combat) << t.turn;
    EXPECT_EQ(campaign().base[131].troops[1], t.construction) << t.turn;
    EXPECT_EQ(campaign().base[131].troops[2], t.maintenance) << t.turn;
  }
  // Caps hold; a base Japan holds is skipped.
  BS_DATA& b = fx::base(131, 2);
  // Turn 400 would add 25 and 3: 195 + 25 is cut to 200, and 25 stays at its cap.
  b.troops[0] = 195;
  b.troops[1] = 25;
  fx::base(87, 0);
  campaign().date.turn = 400;
  allied_garrison_table_step(garrison_table_a);
  EXPECT_EQ(b.troops[0], 200);
  EXPECT_EQ(b.troops[1], 25);
  EXPECT_EQ(campaign().base[87].troops[0], 0);
  // Table C adds bases 150 and 155; table B has its own rows.
  fx::base(150, 2);
  allied_garrison_table_step(garrison_table_c);
  EXPECT_EQ(campaign().base[150].troops[0], 2);
  // Nation 3 is reinforced as nation 2 is, so the step does not look for nation 2 alone.
  fx::base(92, 3);
  allied_garrison_table_step(garrison_table_b);
  EXPECT_EQ(campaign().base[92].troops[0], 10);
  EXPECT_EQ(campaign().base[92].troops[2], 4);
}

// In these cases kinds 0, 1 and 3 strengthen the Japanese base and table A on multiples of five,
// while kind 2 gives Kwajalein 11 combat units and runs table B instead. Turns 15 and 60 add a
// growth that 5 and 20 lack.
TEST_F(TurnStart, GarrisonScheduleByTurnAndKind) {
  struct Case {
    int kind, turn;
    int jp_gain, kwajalein_gain, table_a_gain, table_b_gain, grow;
  };
  const Case cases[] = {
      {0, 5, 1, 0, 1, 0, 0},  {0, 7, 0, 0, 0, 0, 0},  {2, 5, 0, 11, 0, 1, 0},
      {1, 15, 1, 0, 1, 0, 1}, {3, 60, 1, 0, 1, 0, 1}, {0, 20, 1, 0, 1, 0, 0},
  };
  for (const Case& t : cases) {
    clockfx::campaign_with_bases();
    CampaignState& c = campaign();
    c.date.scn_kind = static_cast<u8>(t.kind);
    c.date.turn = static_cast<i16>(t.turn);
    c.level.supply = 0;
    fx::base(28, 0);   // reinforced Japanese base
    fx::base(27, 0);   // Kwajalein
    fx::base(100, 2);  // table A row
    fx::base(44, 2);   // table B row
    garrison_renewal();
    const std::string what = "kind " + std::to_string(t.kind) + " turn " + std::to_string(t.turn);
    EXPECT_EQ(c.base[28].troops[0], t.jp_gain) << what;
    EXPECT_EQ(c.base[27].troops[0], t.kwajalein_gain) << what;
    // Base 100 gets 1 from table A in the first period and 2 from turn 60 on. Growth adds 5 to 9
    // on top, so turn 60 accepts 7 to 11.
    const int a_gain = t.table_a_gain ? (t.turn < 60 ? 1 : 2) : 0;
    if (t.grow) {
      EXPECT_GE(c.base[100].troops[0], a_gain + 5) << what;
      EXPECT_LE(c.base[100].troops[0], a_gain + 9) << what;
    } else {
      EXPECT_EQ(c.base[100].troops[0], a_gain) << what;
    }
    const int one_every_twenty = t.turn % 20 == 0 ? 1 : 0;
    EXPECT_EQ(c.base[20].troops[2], one_every_twenty) << what;
    if (t.kind == 2) {
      EXPECT_EQ(c.base[44].troops[0], t.table_b_gain) << what;
    }
  }
}

// Troop counts stop at 255, the most a byte holds: 250 + 11 would otherwise wrap to 5. Once the
// base changes nation, a further call adds nothing.
TEST_F(TurnStart, KwajaleinAndGrowthCaps) {
  BS_DATA& k = fx::base(27, 0);
  k.troops[0] = 250;
  k.troops[1] = 255;
  kwajalein_garrison_reinforce();
  EXPECT_EQ(k.troops[0], 255);
  EXPECT_EQ(k.troops[1], 255);
  EXPECT_EQ(k.troops[2], 1);
  k.nation = 2;
  kwajalein_garrison_reinforce();
  EXPECT_EQ(k.troops[2], 1);

  BS_DATA& a = campaign().base[20];
  a.troops[0] = 253;
  a.troops[1] = 255;
  allied_garrison_grow(1 | 2 | 4);
  EXPECT_EQ(a.troops[0], 255);
  EXPECT_EQ(a.troops[1], 255);
  EXPECT_EQ(a.troops[2], 1);
}

// Crews move up one rank per call, highest rank first, so nobody climbs two ranks at once. A rank
// holds 9999: 5000 bomber crews moving up to 6000 fill it, and the 1001 left over stay below.
TEST_F(TurnStart, CrewPromotion) {
  CampaignState& c = campaign();
  c.level.aircrew = 1;
  BS_DATA& b = c.base[169];  // every record, not only the scenario's
  const i32 f[4] = {5000, 6000, 0, 9000};
  const i32 m[4] = {0, 0, 5000, 6000};
  for (int k = 0; k < 4; ++k) {
    b.fighter_crew[k] = f[k];
    b.bomber_crew[k] = m[k];
  }
  crew_promotion();
  const i32 f_after[4] = {0, 5000, 6000, 9000};
  const i32 m_after[4] = {0, 0, 1001, 9999};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(+b.fighter_crew[k], f_after[k]) << k;
    EXPECT_EQ(+b.bomber_crew[k], m_after[k]) << k;
  }
  c.level.aircrew = 0;
  crew_promotion();
  EXPECT_EQ(+b.fighter_crew[1], 5000);
}

// The pool is two groups of six. In each, the middle pair times the growth of 4 is added to the
// last pair, up to 9999, and is then refilled from the first pair. So 100 + 10 * 4 gives 140;
// refilling first would give 100 + 7 * 4 = 128.
TEST_F(TurnStart, CrewPools) {
  CampaignState& c = campaign();
  c.level.crew_growth = 4;
  c.level.aircrew = 0;  // the pools move regardless
  const i32 before[12] = {7, 8, 10, 20, 100, 9990, 1, 2, 3000, 0, -50, 0};
  for (int k = 0; k < 12; ++k) c.crew_pool[k] = before[k];
  crew_pool_step();
  const i32 after[12] = {7, 8, 7, 8, 140, 9999, 1, 2, 1, 2, 9999, 0};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(+c.crew_pool[k], after[k]) << k;
}

TEST_F(TurnStart, SixtiethTurnRunsEveryPeriodicStep) {
  CampaignState& c = campaign();
  c.date.turn = 60;
  c.level.aircrew = 1;
  c.level.supply = 0;
  c.level.crew_growth = 4;
  c.crew_pool[2] = 10;
  c.base[10].fighter_crew[0] = 3;
  fx::base(28, 0);
  fx::base(100, 2);
  turn_start();
  EXPECT_EQ(+c.crew_pool[4], 40);
  EXPECT_EQ(+c.base[10].fighter_crew[1], 3);
  EXPECT_EQ(c.base[28].troops[0], 1);
  EXPECT_GE(c.base[100].troops[0], 2 + 5);
  EXPECT_EQ(c.base[100].troops[1], 2);  // table period 1, then the 20-turn unit
}

// The load flag holds back the meal and the weather draw but not the reset of the seen masks. With
// the flag cleared, ten units eat 100 of the 1000 food.
TEST_F(TurnStart, AfterALoadOnlyTheStepsThatMustFollowRun) {
  CampaignState& c = campaign();
  c.level.weather = 1;
  c.level.fog = 1;
  c.base[10].troops[0] = 10;
  c.base[10].stock[GOODS_FOOD] = 1000;
  c.weather[0][0] = 1 << 3;
  for (auto& w : bs_seen_mask) w = 7;
  just_loaded = 1;
  kv::srand(5);
  turn_start();
  EXPECT_EQ(+c.base[10].stock[GOODS_FOOD], 1000);
  EXPECT_EQ(kv::rand_state(), 5u);  // no weather drawn
  for (auto w : bs_seen_mask) EXPECT_EQ(w, 0);
  just_loaded = 0;
  turn_start();
  EXPECT_EQ(+c.base[10].stock[GOODS_FOOD], 900);
}

}  // namespace
