// Scenario 00 played headless for its first 20 turns (8 December 1941 to
// 5 February 1942) with the event tables the build compiled: the date events
// and news pages of those weeks and the headquarters' requests, each in the
// turn the calendar gives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "diplomacy.h"
#include "events.h"
#include "officer.h"
#include "support/turn_driver.h"

namespace {

struct Told {
  int turn;
  std::string caption;
  std::string text;
  std::string europe;  // the European news page as it stood then
};

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string base_name(int base) {
  const BS_DATA& b = bs_data_get(base);
  return std::string(b.name, strnlen(b.name, sizeof b.name));
}

// Everything the player was told, each with the turn counter at the end of
// the phase that told it (a turn start belongs to the turn it starts).
std::vector<Told> play_twenty_turns(std::uint32_t seed) {
  campaign().reset();
  event_count_clear();
  diplo_state_reset();
  std::vector<Told> told;
  turndrv::Driver run;
  const std::string game = std::string(MORVEL_GAME_DIR) + "/";
  EXPECT_TRUE(scnfx::install_scenario00(run.program(), game));
  EXPECT_TRUE(scnfx::install_events(run.program(), game));
  run.seed(seed);
  // Scenario number 0, as the title screen gives SC_00.DAT: the requests are
  // scenario 00's own records (field 0), announced and failed only there.
  EXPECT_TRUE(run.load_installed(0, true));
  std::size_t seen = 0;
  auto collect = [&] {
    const auto texts = turndrv::Driver::messages();
    const auto captions = turndrv::dialogs().told_captions();
    const char* page = campaign().news.page[1];
    const std::string europe(page, strnlen(page, sizeof campaign().news.page[1]));
    for (; seen < texts.size(); ++seen) told.push_back({campaign().date.turn, captions[seen], texts[seen], europe});
  };
  collect();  // the first turn start, as the main screen opened
  for (int guard = 0; guard < 200 && campaign().date.turn <= 20 && !game_ended; ++guard) {
    run.phases(1);
    collect();
  }
  EXPECT_EQ(+campaign().date.turn, 21);
  EXPECT_EQ(+campaign().date.month, 2);
  EXPECT_EQ(+campaign().date.day, 6);
  return told;
}

// The date events of December 1941 and New Year 1942, in the turns their
// days fall in (turn t runs from 8 December + 3 (t - 1) days), shown and
// copied into the European news page; none other in these weeks.
void date_events_fire_on_their_days(const std::vector<Told>& told) {
  const struct {
    int turn, year, month, day;
    const char* begins;
  } expected[] = {
      {2, 16, 12, 11, "独伊両国、米国に宣戦を布告。"},
      {4, 16, 12, 19, "ヒトラー総統、自ら独陸軍総司令官に就任。"},
      {9, 17, 1, 1, "米英ソ中など二十六か国、連合国共同宣言に署名。"},
  };
  const EventTables& t = event_tables();
  std::vector<std::pair<int, std::string>> want, got;
  for (const auto& e : expected) {
    int k = 0;
    while (k < DATE_EVENT_MAX && t.date[k].year != DATE_TABLE_END &&
           !(t.date[k].year == e.year && t.date[k].month == e.month && t.date[k].day == e.day))
      ++k;
    ASSERT_TRUE(k < DATE_EVENT_MAX && t.date[k].year != DATE_TABLE_END) << e.begins;
    const std::string text(t.date[k].text, strnlen(t.date[k].text, sizeof t.date[k].text));
    EXPECT_TRUE(starts_with(text, e.begins)) << e.turn;
    want.emplace_back(e.turn, text);
  }
  for (const Told& m : told)
    for (int k = 0; k < DATE_EVENT_MAX && t.date[k].year != DATE_TABLE_END; ++k)
      if (m.text == std::string(t.date[k].text, strnlen(t.date[k].text, sizeof t.date[k].text))) {
        got.emplace_back(m.turn, m.text);
        EXPECT_EQ(m.europe, m.text) << m.turn;  // the news page holds it
      }
  EXPECT_EQ(got, want);
}

// The news report screen: the European pages of turns 3 and 19 of the news
// file; the Soviet border stays quiet, so its page is never reported.
void news_pages_of_their_turns(const std::vector<Told>& told) {
  std::vector<int> europe_turns;
  for (const Told& m : told) {
    EXPECT_NE(m.caption, "ソ連参戦確率") << m.turn;
    if (m.caption != "欧州最新戦況") continue;
    europe_turns.push_back(m.turn);
    EXPECT_TRUE(starts_with(m.text, m.turn == 3 ? "欧州戦況（昭和十六年十二月）" : "欧州戦況（昭和十七年二月）")) << m.turn;
  }
  EXPECT_EQ(europe_turns, (std::vector<int>{3, 19}));
}

// Every request of these weeks is announced at its first turn, and, Japan
// taking nothing without orders, every one whose deadline passed is reported
// failed the turn after it; the counters mark the announced ones.
void requests_announced_and_failed_on_time(const std::vector<Told>& told) {
  const int last = campaign().date.turn;
  const EventTables& t = event_tables();
  std::vector<std::pair<int, std::string>> want_announced, want_failed, announced, failed;
  for (int k = 0; k < OCCUPY_EVENT_MAX && t.occupy[k].text[0] != 0; ++k) {
    const EVENT_DATA& ev = t.occupy[k];
    if (ev.scenario != 0) continue;  // scenario 01's rows do not apply here
    const std::string name = base_name(ev.extra);
    char text[256];
    if (ev.first_turn <= last) {
      std::snprintf(text, sizeof text, "大本営からの作戦要請です。\n%dターンまでに%sを占領してください。",
                    static_cast<int>(ev.last_turn), name.c_str());
      want_announced.emplace_back(ev.first_turn, text);
    }
    EXPECT_EQ(occupy_event_count().Count(k), ev.first_turn <= last ? 1 : 0) << k;
    if (ev.last_turn + 1 <= last) {
      EXPECT_NE(+bs_data_get(ev.extra).nation, 0) << name;
      std::snprintf(text, sizeof text, "作戦失敗！%sを占領できませんでした。", name.c_str());
      want_failed.emplace_back(ev.last_turn + 1, text);
    }
  }
  for (const Told& m : told) {
    if (starts_with(m.text, "大本営からの作戦要請です。")) announced.emplace_back(m.turn, m.text);
    if (starts_with(m.text, "作戦失敗！")) failed.emplace_back(m.turn, m.text);
  }
  std::stable_sort(want_failed.begin(), want_failed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(announced, want_announced);
  EXPECT_EQ(failed, want_failed);

  // The war's opening moves by name: Malaya, the Philippines and Singapore
  // with the war, Rabaul at turn 10, the Dutch East Indies' capital at 20.
  const struct {
    int turn;
    const char* base;
  } anchors[] = {{1, "コタバル"}, {1, "マニラ"}, {1, "シンガポール"}, {10, "ラバウル"}, {20, "バタビア"}};
  for (const auto& a : anchors) {
    bool found = false;
    for (const auto& m : announced) found |= m.first == a.turn && m.second.find(a.base) != std::string::npos;
    EXPECT_TRUE(found) << a.turn;
  }
  EXPECT_EQ(announced.size(), want_announced.size());
}

// One run serves the three checks (a run is the slow part, under asan most).
TEST(EventsCampaign, Scenario00FirstTwentyTurns) {
  const std::vector<Told> told = play_twenty_turns(20261216);
  {
    SCOPED_TRACE("date events");
    date_events_fire_on_their_days(told);
  }
  {
    SCOPED_TRACE("news pages");
    news_pages_of_their_turns(told);
  }
  {
    SCOPED_TRACE("occupation requests");
    requests_announced_and_failed_on_time(told);
  }
  scn_no_set(0);
}

}  // namespace
