// Technology levels, development tables, German deliveries and the Allied
// intelligence page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "platform/host.h"
#include "random.h"
#include "support/dialog_fixtures.h"
#include "support/turn_driver.h"
#include "support/model_fixtures.h"
#include "technology.h"

namespace {

std::string page_line(int k) { return std::string(campaign().news.page[2] + 60 * k, 60); }
// Fills s up to a whole page line for comparison. s may be at most 60 bytes; a longer one would
// make the unsigned subtraction wrap and the string constructor throw.
std::string padded(const std::string& s) { return s + std::string(60 - s.size(), ' '); }

// The bases whose holding decides the chance of an intelligence report, all
// Allied: then nothing is heard outside scenario kind 2.
void allied_listeners() {
  // In these tests nation 0 is Japan and 2 the Allies.
  for (int b : {2, 50, 126, 132, 32, 67, 100, 39, 87, 120}) fx::base(b, 2);
}

// Common ground for the technology and intelligence tests: an empty campaign, a blank intelligence
// page and the listening bases in Allied hands. Tests that want reports give four of those bases
// back to Japan themselves.
class Technology : public ::testing::Test {
 protected:
  // What the player was told or asked, in order.
  std::vector<std::string> boxes() const { return dialogs_.told(); }
  // The program's one set of common-dialog answers (see turn_driver.h),
  // registered afresh: a test before it in the program may have cleared
  // them or left answers of its own.
  dlgfx::CommonDialogs& dialogs_ = turndrv::dialogs_afresh();

  // The campaign is emptied first because the steps after it write into it. The 300 blanks are
  // five lines of 60; byte 300 is left alone, as it must stay the terminator of the page.
  void SetUp() override {
    fx::empty_campaign();
    dialogs_.clear();
    std::memset(campaign().news.page[2], ' ', 300);
    allied_listeners();
  }
};

// Each level gains its own research value and stops at 999: 998 + 1 gives 999, 999 + 1 stays at
// 999, 20 + 2 gives 22. A negative value lowers the level, 7 - 1 = 6.
TEST_F(Technology, JapaneseLevelsRiseByTheirSwitchesToTheCap) {
  TECH_LEVEL& t = campaign().tech;
  const int before[7] = {998, 999, 10, 20, 5, 0, 7};
  const int step[7] = {1, 1, 0, 2, 1, 3, -1};
  const int after[7] = {999, 999, 10, 22, 6, 3, 6};
  for (int j = 0; j < 7; ++j) {
    t.level[0][j] = static_cast<i16>(before[j]);
    t.research[0][j] = static_cast<i8>(step[j]);
  }
  // Base 38 follows technology 3, whose step is 2. The capacity goes from 998 to the cap of 999,
  // not to 1000, while the maximum goes from 500 to 502.
  BS_DATA& oil = fx::base(38);
  oil.factory_cap = 998;
  oil.factory_cap_max = 500;
  tech_renewal();
  for (int j = 0; j < 7; ++j) EXPECT_EQ(+t.level[0][j], after[j]) << j;
  // The synthetic-oil works grows with the technology's increment.
  EXPECT_EQ(+oil.factory_cap, 999);
  EXPECT_EQ(+oil.factory_cap_max, 502);

  // In scenario kind 2 the works do not follow the technology: a second renewal with the same step
  // would otherwise give 504.
  campaign().date.scn_kind = 2;
  tech_renewal();
  EXPECT_EQ(+oil.factory_cap_max, 502);
}

// The Allied side chooses one technology per renewal to stand still and stores that choice as a
// research value of 0. The test reads the choice back from there and counts how often it falls on
// each index over 300 turns.
TEST_F(Technology, AlliedLevelsRiseByOneBarOnePausedTechnology) {
  TECH_LEVEL& t = campaign().tech;
  t.level[1][3] = 40;
  t.research[1][3] = 5;
  for (int j = 0; j < 7; ++j)
    if (j != 3) t.research[1][j] = 1;
  // A fixed seed keeps the counts, and so the comparisons at the end, the same on each run.
  kv::srand(77);
  int paused[7] = {};
  for (int turn = 0; turn < 300; ++turn) {
    i16 was[7];
    // Levels and increments are copied before the call because the renewal also rewrites the
    // increments. The level must rise by the old increment, so a newly chosen pause takes effect
    // one turn later.
    for (int j = 0; j < 7; ++j) was[j] = t.level[1][j];
    i8 inc[7];
    for (int j = 0; j < 7; ++j) inc[j] = t.research[1][j];
    tech_renewal();
    for (int j = 0; j < 7; ++j) {
      if (j == 3) continue;
      EXPECT_EQ(+t.level[1][j], was[j] + inc[j]);
    }
    int zero = -1, zeros = 0;
    for (int j = 0; j < 7; ++j)
      if (j != 3 && t.research[1][j] == 0) zero = j, ++zeros;
    // Has to stop the test on failure: with no zero found, the index would still be -1 and the
    // count below would write outside the array.
    ASSERT_EQ(zeros, 1);
    ++paused[zero];
  }
  // Synthetic oil never moves; nuclear never pauses; level 4 pauses twice as
  // often as each of the others.
  EXPECT_EQ(+t.level[1][3], 40);
  EXPECT_EQ(+t.research[1][3], 5);
  EXPECT_EQ(paused[6], 0);
  EXPECT_GT(paused[4], paused[0]);
  EXPECT_GT(paused[4], paused[5]);
}

// Runs 40 seeds for each of three chances and works out the expected result of each seed from the
// generator itself, so that every arrival and every absence can be checked exactly and not just by
// frequency.
TEST_F(Technology, GermanUboatChanceAndPoints) {
  // Expected outcome from the same draws: chance, then the technology.
  auto expect_arrival = [](unsigned seed, int chance, int* tech) {
    // Repeats the draws in the order in which the delivery takes them: a percentage first, then
    // one of six technologies, the second only if the U-boat comes. Seeding again at the end lets
    // the delivery meet the same numbers.
    kv::srand(seed);
    const bool comes = kv::rand() % 100 < chance;
    *tech = comes ? kv::rand() % 6 : -1;
    kv::srand(seed);
    return comes;
  };
  struct Case {
    int held;  // how many of bases 2, 33, 86 Japan holds
    int chance;
  };
  // No base held gives 25 %, one gives 50 % and all three give 100 %.
  for (const Case k : {Case{0, 25}, Case{1, 50}, Case{3, 100}}) {
    int arrivals = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
      // State is rebuilt for each seed, since an arrival leaves 50 points and a message box behind
      // that would spoil the checks for the next one.
      fx::empty_campaign();
      dialogs_.clear();
      campaign().date.turn = 30;
      const int bases[3] = {2, 33, 86};
      for (int i = 0; i < 3; ++i) fx::base(bases[i], i < k.held ? 0 : 2);
      BS_DATA& oil = fx::base(38);
      // Chosen so that 50 points run into the cap: 960 + 50 would be 1010 and ends at 999. The
      // maximum ends at 999 as well, level with the capacity, where 900 + 50 alone would give 950.
      oil.factory_cap = 960;
      oil.factory_cap_max = 900;
      int t = -1;
      const bool comes = expect_arrival(seed, k.chance, &t);
      german_tech_arrival();
      if (!comes) {
        EXPECT_TRUE(boxes().empty());
        continue;
      }
      ++arrivals;
      // The level started at 0, so it now equals the points delivered. The draw modulo 6 reaches
      // indices 0 to 5, which leaves out index 6.
      EXPECT_EQ(+campaign().tech.level[0][t], 50);
      ASSERT_EQ(boxes().size(), 1u);
      const char* names[6] = {"磁気魚雷", "ＶＴヒューズ", "レーダー", "人造石油", "シュノーケル", "ソナー"};
      EXPECT_EQ(boxes()[0], std::string("ドイツよりＵボートが到着！") + names[t] +
                                "に５０ポイント追加されます。");
      EXPECT_EQ(+oil.factory_cap, t == 3 ? 999 : 960);
      EXPECT_EQ(+oil.factory_cap_max, t == 3 ? 999 : 900);
    }
    // A draw modulo 100 is below 100 in any case, so all 40 seeds must bring a boat.
    if (k.chance == 100) {
      EXPECT_EQ(arrivals, 40);
    }
    // About 10 of 40 are to be expected at 25 %; the bound is wide because the exact outcome was
    // already checked seed by seed.
    if (k.chance == 25) {
      EXPECT_LT(arrivals, 20);
    }
  }
  // None from turn 415 on, and no draw is taken.
  fx::empty_campaign();
  campaign().date.turn = 415;
  kv::srand(5);
  german_tech_arrival();
  EXPECT_EQ(kv::rand_state(), 5u);
}

// A development row of the navy table with its model sequence.
DEV_ROW& dev_row(int r, int type, int work, int progress, int rate,
                 std::initializer_list<int> sequence) {
  // r counts rows through the whole development array, not within one table; a table's first row
  // comes from dev_table_start.
  DEV_ROW& row = campaign().dev[r];
  row = DEV_ROW{};
  row.type = static_cast<u8>(type);
  row.work = static_cast<i16>(work);
  row.progress = static_cast<i16>(progress);
  row.rate = static_cast<i8>(rate);
  // 255 marks an unused entry. Filling the array first makes a short sequence end right after its
  // last model.
  for (auto& s : row.sequence) s = 255;
  int i = 0;
  // Nothing checks the length here, so the list must fit the sequence array.
  for (int s : sequence) row.sequence[i++] = static_cast<u8>(s);
  return row;
}

// Adds aircraft types and emptied plants to the technology fixture, so that each development test
// fills in just the row and the plant block it is about.
class Development : public Technology {
 protected:
  // Type t gets category t % 13, the name 機t and 100 + t as development work, so expected values
  // can be read off the number: type 27 has category 1 and needs 127.
  void SetUp() override {
    Technology::SetUp();
    for (int side = 0; side < 2; ++side)
      for (int t = 0; t < 60; ++t) {
        AC_TYPE& a = fx::ac_type(side, t, t % 13, 1);
        const std::string name = "機" + std::to_string(t);
        std::strncpy(a.name, name.c_str(), sizeof a.name - 1);
        a.dev_work = static_cast<i16>(100 + t);
      }
    for (auto& p : campaign().plant)
      for (int k = 0; k < 13; ++k) {
        p.maker[k].maker = 255;
        // A pair holds a type and its producible flag. 255 means no type, so no search can hit a
        // pair that a test did not set.
        for (auto& pair : p.maker[k].type_flag) pair[0] = 255, pair[1] = 0;
      }
  }
  DEV_ROW* navy() { return &campaign().dev[0]; }
};

// The first step adds rate and bonus, 90 + 4 + 3 = 97, and stays short of 100. The second passes
// 100, which finishes type 14 and loads type 27, the entry after it in the sequence. Progress
// restarts at 0 without the surplus, and the rate is kept.
TEST_F(Development, ProgressAndTheNextModel) {
  DEV_ROW& row = dev_row(0, 14, 100, 90, 4, {13, 14, 27});
  row.bonus = 3;
  AC_PLANT& plant = campaign().plant[0];
  plant.maker[5].maker = 1;  // category 1 (type 14 = 14 % 13)
  // Type 14 is entered in two pairs on purpose: just the first one found may become producible.
  plant.maker[5].type_flag[2][0] = 14;
  plant.maker[5].type_flag[4][0] = 14;
  dev_table_step(navy(), 1, plant, 0);
  EXPECT_EQ(+row.progress, 97);
  EXPECT_TRUE(boxes().empty());
  dev_table_step(navy(), 1, plant, 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"機14の開発終了！"});
  EXPECT_EQ(ac_type_get(0, 14).get_developed(), 1u);
  EXPECT_EQ(+row.type, 27);
  EXPECT_STREQ(row.name, "機27");
  EXPECT_EQ(+row.work, 127);
  EXPECT_EQ(+row.progress, 0);
  EXPECT_EQ(+row.rate, 4);
  // The first pair of the type in its category's block becomes producible.
  EXPECT_EQ(+plant.maker[5].type_flag[2][1], 1);
  EXPECT_EQ(+plant.maker[5].type_flag[4][1], 0);
}

// 49 + 5 passes the 50 needed, so each row finishes with no successor to load. The line is then
// closed with type 255, the end text as its name, and progress and rate at 0.
TEST_F(Development, LastModelsEndTheLine) {
  struct Case {
    const char* what;
    int type;
    std::initializer_list<int> sequence;
  };
  const Case cases[] = {
      {"last of its sequence", 20, {10, 20}},
      {"sixth entry of the sequence", 25, {1, 2, 3, 4, 5, 25}},
      {"not in the sequence at all", 30, {1, 2}},
  };
  for (const Case& k : cases) {
    DEV_ROW& row = dev_row(0, k.type, 50, 49, 5, k.sequence);
    dev_table_step(navy(), 1, campaign().plant[0], 0);
    EXPECT_EQ(+row.type, 255) << k.what;
    EXPECT_STREQ(row.name, "開発終了") << k.what;
    EXPECT_EQ(+row.progress, 0) << k.what;
    EXPECT_EQ(+row.rate, 0) << k.what;
    // A finished line is skipped from then on.
    row.progress = 7;
    dev_table_step(navy(), 1, campaign().plant[0], 0);
    EXPECT_EQ(+row.progress, 7) << k.what;
  }
}

// Type 16 has category 3, and all blocks hold 255 as their maker, so the search falls back to
// block 12. Progress equal to the work, 10 of 10, is already enough to finish, even at rate 0.
TEST_F(Development, ProducibleInBlockTwelveWhenNoBlockHasTheCategory) {
  dev_row(0, 16, 10, 10, 0, {16});
  AC_PLANT& plant = campaign().plant[0];
  plant.maker[12].type_flag[7][0] = 16;
  dev_table_step(navy(), 1, plant, 0);
  EXPECT_EQ(+plant.maker[12].type_flag[7][1], 1);
}

TEST_F(Development, AlliedModelsReachTheFifthPlant) {
  struct Case {
    int type, block, pair;
  };
  for (const Case k : {Case{32, 0, 1}, Case{48, 1, 0}, Case{49, 1, 1}}) {
    // Called by hand to start each case from clean tables; flags set in plant 6 by the case before
    // would otherwise still be there.
    SetUp();
    DEV_ROW* table = &campaign().dev[dev_table_start[2]];
    DEV_ROW& row = dev_row(dev_table_start[2], k.type, 10, 10, 0, {k.type});
    AC_PLANT& plant = campaign().plant[2];
    const int category = k.type % 13;
    // Block 0 of the side's own plant takes the category of the type, for example 32 % 13 = 6, so
    // the ordinary search finds the type there. The entry in plant 6 goes to a fixed block and
    // pair per type.
    plant.maker[0].maker = static_cast<u8>(category);
    plant.maker[0].type_flag[0][0] = static_cast<u8>(k.type);
    dev_table_step(table, 1, plant, 1);
    EXPECT_EQ(+row.type, 255);
    EXPECT_EQ(ac_type_get(1, k.type).get_developed(), 1u);
    EXPECT_EQ(+plant.maker[0].type_flag[0][1], 1) << k.type;
    const AC_PLANT& p5 = campaign().plant[6];
    EXPECT_EQ(+p5.maker[k.block].type_flag[k.pair][0], k.type);
    EXPECT_EQ(+p5.maker[k.block].type_flag[k.pair][1], 1);
    // No narration for the Allies; with no listening base held no report.
    EXPECT_TRUE(boxes().empty());
  }
  // Without a pair in its own plant the fifth plant is not told either.
  SetUp();
  // Type 32 finishes again, but plant 2 has no pair for it, and the flag in plant 6 must stay 0.
  dev_row(dev_table_start[2], 32, 10, 10, 0, {32});
  dev_table_step(&campaign().dev[dev_table_start[2]], 1, campaign().plant[2], 1);
  EXPECT_EQ(+campaign().plant[6].maker[0].type_flag[1][1], 0);
}

TEST_F(Development, RenewalRunsEveryTableButTheFourthInKindTwo) {
  CampaignState& c = campaign();
  // A work of 1000 is far above what two steps of 2 can reach, so no row finishes and progress
  // simply counts how often its table was run.
  for (int t = 0; t < DEV_TABLES; ++t) dev_row(dev_table_start[t], 40 + t, 1000, 0, 2, {40 + t});
  dev_renewal();
  for (int t = 0; t < DEV_TABLES; ++t) EXPECT_EQ(+c.dev[dev_table_start[t]].progress, 2) << t;
  c.date.scn_kind = 2;
  dev_renewal();
  for (int t = 0; t < 5; ++t) EXPECT_EQ(+c.dev[dev_table_start[t]].progress, 4) << t;
  // The table at index 5 is the one left out in kind 2: it stays at 2 from the first renewal while
  // indices 0 to 4 go on to 4.
  EXPECT_EQ(+c.dev[dev_table_start[5]].progress, 2);
}

TEST_F(Technology, IntelReportChance) {
  // Kind 2 with all four listening bases held: every report is shown.
  campaign().date.scn_kind = 2;
  for (int b : {67, 100, 39, 87}) fx::base(b);
  fx::ac_type(1, 9, 4, 1);
  std::strcpy(ac_type_get(1, 9).name, "B-17");
  campaign().date.year = 17;
  campaign().date.month = 3;
  campaign().date.day = 5;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::memset(campaign().news.page[2], ' ', 300);
    dialogs_.clear();
    kv::srand(seed);
    // The first draw is taken and dropped here to keep in step with the report. The parity of the
    // second decides whether the name is given: even names the B-17, odd leaves it out.
    kv::rand();
    const bool named = kv::rand() % 2 == 0;
    kv::srand(seed);
    intel_report(INTEL_AIRCRAFT, 9);
    const std::string text =
        std::string("17. 3. 5: 連合軍ﾊ重爆撃機") + (named ? "B-17" : "") + "ｦ戦力化ｾﾘ";
    EXPECT_EQ(boxes(), std::vector<std::string>{text});
    EXPECT_EQ(page_line(0), padded(text));
  }
  // Outside kind 2 nothing is heard without a listening base.
  campaign().date.scn_kind = 0;
  // Hands the four bases back to the Allies; twenty attempts must then stay silent.
  allied_listeners();
  dialogs_.clear();
  for (int i = 0; i < 20; ++i) intel_report(INTEL_AIRCRAFT, 9);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Technology, IntelPageDropsItsOldestLine) {
  campaign().date.scn_kind = 2;
  for (int b : {67, 100, 39, 87}) fx::base(b);
  fx::ship_class(1, 4, TYPE_CARRIER, 200);
  fx::ship(1, 30, KIND_CARRIER, 4, ST_INTACT, "Essex");
  campaign().date.year = 18;
  campaign().date.month = 11;
  kv::srand(3);
  for (int i = 0; i < 5; ++i) {
    campaign().date.day = static_cast<u8>(i + 1);
    intel_report(INTEL_SHIP, 30);
  }
  std::vector<std::string> first;
  for (int k = 0; k < 5; ++k) first.push_back(page_line(k));
  // Day and month are padded to two places, so the date part is 10 characters long as long as the
  // day has one digit.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(first[k].substr(0, 10), "18.11. " + std::to_string(k + 1) + ": ");
  campaign().date.day = 9;
  intel_report(INTEL_SHIP, 30);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(page_line(k), first[k + 1]) << k;
  EXPECT_EQ(page_line(4).substr(0, 10), "18.11. 9: ");
  EXPECT_NE(page_line(4).find("空母"), std::string::npos);
  // The shift must stay within the 300 bytes and leave the terminator behind them in place.
  EXPECT_EQ(campaign().news.page[2][300], '\0');
}

TEST_F(Technology, IntelFillsAZeroPageFromTheTop) {
  std::memset(campaign().news.page[2], 0, 301);
  campaign().date.scn_kind = 2;
  for (int b : {67, 100, 39, 87}) fx::base(b);
  fx::ac_type(1, 9, 0, 1);
  campaign().date.year = 16;
  intel_report(INTEL_AIRCRAFT, 9);
  EXPECT_NE(campaign().news.page[2][0], '\0');
  EXPECT_EQ(campaign().news.page[2][60], '\0');
}

}  // namespace
