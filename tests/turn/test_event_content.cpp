// The campaign's event tables as the build wrote them: their sizes, and the
// content rules the game's logic relies on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "campaign_state.h"
#include "events.h"
#include "officer.h"
#include "platform/host.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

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

// A CP932 lead byte: every character of a request's text takes two bytes,
// so the event dialog's 30-byte pieces never split one.
bool all_double_byte(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n % 2 != 0) return false;
  for (std::size_t i = 0; i < n; i += 2) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))) return false;
  }
  return true;
}

// The headquarters' requests against scenario 00 as its file holds it
// (scenario number 1 here: the file's own holders, without the refill of the
// Japanese bases that number 0 gets): each names a base the Allies hold at
// the start, within the campaign's turns, in the order of announcement, and
// rewards it with technology; its text names the base.
TEST_F(EventContent, OccupationRequestsTakeAlliedBasesOfScenario00) {
  const EventTables& t = event_tables();
  testsupport::TempProgram prog;
  ASSERT_TRUE(scnfx::install_scenario00(prog, std::string(MORVEL_GAME_DIR) + "/"));
  scn_no_set(1);
  ASSERT_TRUE(scn_load("scenario/SC_00.DAT", 2));
  scn_no_set(0);
  const GAME_DATE& d = campaign().date;

  int k = 0;
  int previous_first[2] = {0, 0};
  int per_scenario[2] = {0, 0};
  for (; k < OCCUPY_EVENT_MAX && t.occupy[k].text[0] != 0; ++k) {
    SCOPED_TRACE(k);
    const EVENT_DATA& ev = t.occupy[k];
    // Scenario 00's base numbers; scenario 01 starts the same and has the
    // same requests after them as its own rows. The rows of the campaigns
    // 02-12 follow (tests/tools/test_scenarios.cpp checks them).
    ASSERT_LE(+ev.scenario, 12);
    if (ev.scenario > 1) continue;
    const int s = ev.scenario;
    if (s == 1) {
      ASSERT_LT(per_scenario[1], per_scenario[0]);
      const EVENT_DATA& same = t.occupy[per_scenario[1]];
      EXPECT_EQ(+same.scenario, 0);
      EXPECT_EQ(std::memcmp(&same.first_turn, &ev.first_turn, sizeof ev - offsetof(EVENT_DATA, first_turn)), 0);
    }
    ++per_scenario[s];
    ASSERT_LT(+ev.extra, BASE_MAX);
    const BS_DATA& b = bs_data_get(ev.extra);
    EXPECT_TRUE(base_counted(ev.extra));
    EXPECT_NE(+b.nation, 0);
    EXPECT_GE(+ev.first_turn, +d.turn);
    EXPECT_LT(+ev.first_turn, +ev.last_turn);
    EXPECT_LE(+ev.last_turn, +d.last_turn);
    EXPECT_GE(+ev.first_turn, previous_first[s]);
    previous_first[s] = ev.first_turn;
    EXPECT_EQ(+ev.probability, 100);
    int rewards = 0;
    for (int i = 0; i < 7; ++i) {
      EXPECT_GE(+ev.tech[i], 0);
      EXPECT_LE(+ev.tech[i], 20);
      rewards += ev.tech[i] > 0;
    }
    EXPECT_GT(rewards, 0);
    EXPECT_TRUE(all_double_byte(ev.text));
    const std::string name(b.name, strnlen(b.name, sizeof b.name));
    EXPECT_NE(std::strstr(ev.text, name.c_str()), nullptr);
  }
  EXPECT_GT(per_scenario[0], 20);
  EXPECT_EQ(per_scenario[1], per_scenario[0]);
  EXPECT_EQ(+t.occupy[0].first_turn, +d.turn);
  // A base named twice has windows that do not overlap: a capture rewards
  // the first request in table order whose window is open, the one of its time.
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j)
      if (t.occupy[i].extra == t.occupy[j].extra && t.occupy[i].scenario == t.occupy[j].scenario) {
        EXPECT_LT(+t.occupy[i].last_turn, +t.occupy[j].first_turn) << i << " " << j;
      }  // the first ones come with the war
  // The rest of the table is empty and can never be announced or failed.
  for (; k < OCCUPY_EVENT_MAX; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(+t.occupy[k].last_turn, 0);
    EXPECT_EQ(t.occupy[k].text[0], 0);
  }
}

}  // namespace
