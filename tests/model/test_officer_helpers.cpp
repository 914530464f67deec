/*
 * Exercises the officer pool and the officer counter kept for each base, their periodic renewal
 * and their trip through a file, then small helpers for text, weather, ship sizes and time stamps.
 * The officer, weather and ship tests work on the one shared campaign() state, so they reset or
 * empty it before filling in what they need. Most tests walk a table of cases holding inputs next
 * to the expected result, with the limits of the range among them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "helpers.h"
#include "kv_file.h"
#include "officer.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"

namespace {

// ---- officer block -----------------------------------------------------------------

TEST(Officers, PoolAndCounterStayInRange) {
  // The pool is held within 0 to 99999: 99995 + 10 would be 100005 and stops at 99999, and 5 - 20
  // stops at 0.
  campaign().reset();
  struct PoolCase {
    int start, add, expected;
  } pools[] = {{99995, 10, 99999}, {5, -20, 0}, {100, 5, 105}, {0, 0, 0}};
  for (const PoolCase& c : pools) {
    campaign().officer.pool = c.start;
    officer_pool_add(c.add);
    EXPECT_EQ(+campaign().officer.pool, +c.expected) << c.start << " + " << c.add;
  }
  // A counter is held between 0 and its own maximum: 9 + 5 stops at 10, 2 - 3 at 0, and a maximum
  // of 0 keeps it at 0.
  struct CounterCase {
    int value, maximum, add, expected;
  } counters[] = {{2, 10, -3, 0}, {9, 10, 5, 10}, {3, 10, 1, 4}, {0, 0, 1, 0}};
  for (const CounterCase& c : counters) {
    OFFICER_ENTRY& e = campaign().officer.entry[17];
    e.value = c.value;
    e.maximum = c.maximum;
    // The return value must equal what was stored, the clamped result and not the requested sum.
    EXPECT_EQ(officer_counter_add(17, c.add), +c.expected);
    EXPECT_EQ(+e.value, +c.expected);
  }
}

TEST(Officers, RenewalEveryTwentyFiveTurns) {
  struct Case {
    int turn;
    bool renews;
  } cases[] = {{0, true}, {25, true}, {50, true}, {51, false}, {24, false}, {-25, true}};
  for (const Case& c : cases) {
    fx::empty_campaign();
    CampaignState& s = campaign();
    s.base_count = 4;
    s.date.turn = static_cast<i16>(c.turn);
    s.date.scn_kind = 2;
    s.officer.pool = 10;
    // Base 0 Allied and in the scenario; 1 at its maximum; 2 Japanese;
    // 3 not in this scenario kind; 4 beyond the base count.
    const int nation[5] = {2, 4, 0, 3, 2};
    const int mask[5] = {2, 2, 2, 1, 2};
    for (int b = 0; b < 5; ++b) {
      fx::base(b, nation[b]).scn_mask = static_cast<u8>(mask[b]);
      // Only entry 1 starts at its maximum. The others have room from 3 up to 9, so if one of them
      // stays at 3 in a renewal turn, its base was passed over rather than stopped by the limit.
      s.officer.entry[b] = OFFICER_ENTRY{0x1234, 3, b == 1 ? 3 : 9};
    }
    officer_renewal();
    const int bump = c.renews ? 1 : 0;
    // A renewal adds 5 to the pool, from 10 to 15, but 1 to an entry.
    EXPECT_EQ(+s.officer.pool, 10 + 5 * bump) << c.turn;
    EXPECT_EQ(+s.officer.entry[0].value, 3 + bump) << c.turn;
    EXPECT_EQ(+s.officer.entry[1].value, 3);
    EXPECT_EQ(+s.officer.entry[2].value, 3);
    EXPECT_EQ(+s.officer.entry[3].value, 3);
    EXPECT_EQ(+s.officer.entry[4].value, 3);
    EXPECT_EQ(+s.officer.entry[0].carried0, 0x1234);
  }
}

TEST(Officers, BlockAndScenarioNumberRoundTripThroughAFile) {
  testsupport::TempProgram program;
  campaign().reset();
  CampaignState& s = campaign();
  s.officer.pool = 4321;
  for (int b = 0; b < BASE_MAX; ++b) s.officer.entry[b] = OFFICER_ENTRY{static_cast<u16>(b), b, 2 * b};
  scn_no_set(7);
  const OFFICER_BLOCK saved = s.officer;
  {
    kvCFile f("officer.bin", kvCFile::kModeCreate);
    ASSERT_TRUE(officer_data_write(f));
    ASSERT_TRUE(scn_no_write(f));
  }
  // Pool 4 bytes, 170 entries of 10 bytes each, then the scenario number in 2 bytes: 1706 in all,
  // with no header.
  EXPECT_EQ(program.read("officer.bin").size(), 4u + 1700u + 2u);
  // Wiping the state first means that the values compared below can only have come from the file.
  s.reset();
  {
    kvCFile f("officer.bin", kvCFile::kModeRead);
    ASSERT_TRUE(officer_data_read(f));
    ASSERT_TRUE(scn_no_read(f));
  }
  EXPECT_EQ(std::memcmp(&s.officer, &saved, sizeof saved), 0);
  EXPECT_EQ(scn_no_get(), 7);

  // A file cut short inside the entries is refused and changes nothing.
  program.write("short.bin", program.read("officer.bin").substr(0, 900));
  // 900 bytes hold the pool, 89 whole entries and 6 bytes of the next. The pool is set to 55,
  // unlike the 4321 in the file, so a read that stored the pool before failing would show.
  s.officer.pool = 55;
  {
    kvCFile f("short.bin", kvCFile::kModeRead);
    EXPECT_FALSE(officer_data_read(f));
    EXPECT_FALSE(scn_no_read(f));
  }
  EXPECT_EQ(+s.officer.pool, 55);
  EXPECT_EQ(scn_no_get(), 7);
  EXPECT_TRUE(officer_data_load(3));
}

TEST(Officers, TraceHookDoesNothing) {
  campaign().reset();
  campaign().ship[0][0].cargo = 5;
  dbg_trace(1, "intersept_think()");
  // A null text must be accepted as well.
  dbg_trace(0, nullptr);
  EXPECT_EQ(+campaign().ship[0][0].cargo, 5);
}

// ---- small helpers -----------------------------------------------------------------

TEST(Helpers, FullWidthDigits) {
  char out[8];
  // The filler shows which bytes get written: the letter's two places keep their x, the digit
  // fills the next two, and nothing follows the terminator.
  std::memset(out, 'x', sizeof out);
  digits_to_fullwidth(out, "a1");
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(out[1], 'x');
  EXPECT_EQ(static_cast<unsigned char>(out[2]), 0x82);
  EXPECT_EQ(static_cast<unsigned char>(out[3]), 0x50);
  EXPECT_EQ(out[4], '\0');
  EXPECT_EQ(out[5], 'x');
  char digits[32];
  digits_to_fullwidth(digits, "0123456789");
  EXPECT_STREQ(digits, "０１２３４５６７８９");
  digits_to_fullwidth(digits, "");
  EXPECT_EQ(digits[0], '\0');
}

TEST(Helpers, JoinAndSearch) {
  char buf[32];
  str_join(buf, "輸送船", "12");
  EXPECT_STREQ(buf, "輸送船12");
  str_join(buf, "", "");
  EXPECT_STREQ(buf, "");
  struct Case {
    const char* text;
    int ch, expected;
  } cases[] = {{"", 'a', -1}, {"abc", 'a', 0}, {"abcb", 'b', 1}, {"abc", 'z', -1},
               {"a\\b", '\\', 1}};
  for (const Case& c : cases) EXPECT_EQ(str_index_of(c.text, c.ch), +c.expected) << c.text;
}

TEST(Helpers, TaskForceWeather) {
  struct Case {
    int weather;
    int expected;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 0}, {8, 0}, {200, 0}};
  campaign().reset();
  CampaignState& c = campaign();
  TF_DATA& f = fx::fleet(0, 3);
  f.x = 4500;  // column 2
  f.y = 2100;  // row 1
  for (const Case& k : cases) {
    c.weather[1][2] = weather_code_put(5, k.weather);  // climate zone 5 beside it
    // With the option on, codes 0, 1, 3 and 5 pass; with it off, every code in the table does.
    c.level.weather = 1;
    EXPECT_EQ(tf_weather_ok(3), +k.expected) << k.weather;
    c.level.weather = 0;
    EXPECT_EQ(tf_weather_ok(3), 1) << "weather option off";
  }
  // The far corner of the map reads the last cell of the grid.
  c.level.weather = 1;
  // The grid has 6 rows and 13 columns, so this is its last cell; the position below must not read
  // past it.
  c.weather[5][12] = weather_code_put(0, 4);
  f.x = 26000;
  f.y = 12000;
  EXPECT_EQ(tf_weather_ok(3), 0);
}

TEST(Helpers, AlliedBaseShipSizeSum) {
  fx::empty_campaign();
  fx::base(70, 2);
  fx::ship_class(1, 1, TYPE_BATTLESHIP, 200);
  fx::ship_class(1, 2, TYPE_TRANSPORT, 20);
  // Ship class 3 and submarine class 3 are different records. Taking the boat's size from the ship
  // table would give 1419 instead of 455.
  fx::ship_class(1, 3, TYPE_DESTROYER, 999);  // the submarine's number in the ship table
  fx::subm_class(1, 3, 35);
  fx::ship(1, 10, KIND_WARSHIP, 1);
  fx::ship(1, 11, KIND_WARSHIP, 1);
  fx::ship(1, 960, KIND_MERCHANT, 2);
  fx::ship(1, 20, KIND_SUBMARINE, 3);
  for (int s : {10, 11, 960, 20}) bs_ins(70, s, 1);
  EXPECT_EQ(bs_ship_size_sum(70), 200 + 200 + 20 + 35);
  EXPECT_EQ(bs_ship_size_sum(71), 0);
}

TEST(Helpers, SaveTimeStamp) {
  const std::time_t t = 1700000000;
  std::tm tm{};
  // The expected fields come from the same local-time conversion, so the test does not depend on
  // the machine's time zone.
  localtime_r(&t, &tm);
  i16 out[9];
  save_time_stamp(out, t);
  EXPECT_EQ((std::vector<int>(out, out + 9)),
            (std::vector<int>{tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon,
                              tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst}));
  EXPECT_EQ(out[5], 123) << "years since 1900";
}

}  // namespace
