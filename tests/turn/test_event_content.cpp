// The campaign's event tables as the build wrote them: their sizes, and the
// content rules the game's logic relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "events.h"
#include "platform/host.h"

namespace {

class EventContent : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = platform::program_path();
    platform::set_program_path(std::string(MORVEL_GAME_DIR) + "/morvel4");
    event_files_load();
  }
  void TearDown() override { platform::set_program_path(saved_); }
  std::string saved_;
};

int days_in(int era_year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = 1925 + era_year;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

TEST_F(EventContent, FilesHaveTheirSizesAndTablesTheirMarkers) {
  const std::string dir = std::string(MORVEL_GAME_DIR) + "/battle/event/";
  EXPECT_EQ(std::filesystem::file_size(dir + "turnEvent00.dat"), 141000u);
  EXPECT_EQ(std::filesystem::file_size(dir + "occupyEvent00.dat"), 84600u);
  EXPECT_EQ(std::filesystem::file_size(dir + "dateEvent00.dat"), 303500u);
  EXPECT_EQ(std::filesystem::file_size(dir + "diploEvent00.dat"), 140500u);

  const EventTables& t = event_tables();
  int k = 0;
  for (; t.turn[k].scenario != EVENT_TABLE_END; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(+t.turn[k].extra, 0);  // a period
    EXPECT_LE(t.turn[k].first_turn, t.turn[k].last_turn);
    EXPECT_NE(t.turn[k].text[0], 0);
  }
  EXPECT_GT(k, 0);
  for (k = 0; t.diplo[k].scenario != EVENT_TABLE_END; ++k) {
    SCOPED_TRACE(k);
    EXPECT_LE(+t.diplo[k].asked, 6);
    EXPECT_EQ(+t.diplo[k].tech[t.diplo[k].asked], 0);  // nothing offered of what is asked
  }
  EXPECT_GT(k, 0);
  for (k = 0; t.date[k].year != DATE_TABLE_END; ++k) {
    SCOPED_TRACE(k);
    const DATE_EVENT& d = t.date[k];
    ASSERT_GE(d.month, 1);
    ASSERT_LE(d.month, 12);
    EXPECT_GE(d.day, 1);
    EXPECT_LE(d.day, days_in(d.year, d.month));
    EXPECT_LE(strnlen(d.text, sizeof d.text), 300u);  // fits the news page
    if (k > 0) {
      const DATE_EVENT& p = t.date[k - 1];
      EXPECT_LT(p.year * 10000 + p.month * 100 + p.day, d.year * 10000 + d.month * 100 + d.day);
    }
  }
  EXPECT_GT(k, 10);
  EXPECT_EQ(+t.date[0].year, 16);
  EXPECT_EQ(+t.date[0].month, 12);
}

}  // namespace
