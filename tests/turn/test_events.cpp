// Scenario events: eligibility and its draw, the choice among eligible turn
// events, occupation requests, date events into the news, the converters of
// the text sources and the fire counters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "events.h"
#include "kv_error.h"
#include "kv_file.h"
#include "officer.h"
#include "platform/host.h"
#include "random.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"
#include "turn_screens.h"

namespace {

// What the player was told or asked, in order.
std::vector<std::string> box_texts() { return clockfx::dialogs().told(); }

// Fills a zeroed record, so text and technology changes stay empty unless a test sets them. What
// `extra` means depends on the table the record goes into: a turn event takes it as its period, an
// occupation request as the number of the base to take.
EVENT_DATA event(int scenario, int first, int last, int probability, int limit = 0, int extra = 1) {
  EVENT_DATA e{};
  e.scenario = static_cast<u16>(scenario);
  e.first_turn = static_cast<u16>(first);
  e.last_turn = static_cast<u16>(last);
  e.probability = static_cast<u16>(probability);
  e.limit = static_cast<u16>(limit);
  e.extra = static_cast<u16>(extra);
  return e;
}

class Events : public ::testing::Test {
 protected:
  // The event tables, the fire counters, the scenario number and the dialog record are globals
  // outside the campaign state, so each is put back by its own call; otherwise counts or texts
  // from one test would reach the next. The fixed seed makes the random draws repeat from run to
  // run.
  void SetUp() override {
    fx::empty_campaign();
    event_tables() = EventTables{};
    event_count_clear();
    scn_no_set(0);
    clockfx::dialogs().clear();
    kv::srand(12345);
  }
  void end_tables() {
    event_tables().turn[0].scenario = EVENT_TABLE_END;
    event_tables().date[0].year = DATE_TABLE_END;
  }
};

// `draws` serves as two expectations: whether the event passes, and whether the random generator
// moved. Scenario 3 passes only under scenario number 3, while 13 and 200 pass under numbers they
// do not equal. The window includes its first turn (turn 10 of 10 to 20 passes); turns 9 and 21
// fall outside it.
TEST_F(Events, CheckTestsScenarioAndWindowBeforeDrawing) {
  struct Case {
    int scenario, scn_no, first, last, turn;
    bool draws;
  } cases[] = {
      {3, 3, 10, 20, 15, true},  {3, 4, 10, 20, 15, false}, {13, 4, 10, 20, 15, true},
      {200, 9, 10, 20, 10, true}, {0, 0, 10, 20, 9, false},  {0, 0, 10, 20, 21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario * 1000 + c.turn);
    scn_no_set(c.scn_no);
    campaign().date.turn = static_cast<i16>(c.turn);
    // Comparing the generator's state before and after shows that an event rejected for its
    // scenario or window uses up no random number, so the later sequence of draws does not depend
    // on such records.
    const std::uint32_t before = kv::rand_state();
    const bool passed = event_check(event(c.scenario, c.first, c.last, 100));
    EXPECT_EQ(passed, c.draws);  // probability 100 always passes its draw
    EXPECT_EQ(kv::rand_state() != before, c.draws);
  }
}

TEST_F(Events, ProbabilityZeroPassesOneDrawInAHundredAndOne) {
  const EVENT_DATA e = event(13, 0, 999, 0);
  int passed = 0;
  for (int i = 0; i < 101000; ++i) passed += event_check(e) ? 1 : 0;
  // One pass in 101 draws gives 101000 / 101 = 1000 expected passes. The standard deviation is
  // about 31, so a tolerance of 150 leaves room for chance but would still catch one pass in a
  // hundred and twenty.
  EXPECT_NEAR(passed, 1000, 150);
}

TEST_F(Events, TurnEventChoiceLimitPeriodAndChain) {
  EventTables& t = event_tables();
  t.turn[0] = event(13, 0, 999, 100, 0, 1);
  // The two events differ in the amount they add to technology 2, 5 against 7, so the change in
  // the level tells which one was chosen. The level goes back to 0 after each call to keep it from
  // reaching its upper bound.
  t.turn[0].tech[2] = 5;
  t.turn[1] = event(13, 0, 999, 100, 0, 1);
  t.turn[1].tech[2] = 7;
  t.turn[2].scenario = EVENT_TABLE_END;
  int shown0 = 0;
  for (int i = 0; i < 400; ++i) {
    const int before = campaign().tech.level[0][2];
    turn_event_think();
    shown0 += campaign().tech.level[0][2] - before == 5 ? 1 : 0;
    campaign().tech.level[0][2] = 0;
  }
  EXPECT_NEAR(shown0, 200, 45);  // two eligible events each about half the time
  // The counts add up to the number of calls: each call fired exactly one event although two were
  // eligible.
  EXPECT_EQ(turn_event_count().Count(0) + turn_event_count().Count(1), 400);

  // Limits, periods (0 means none) and event 8 waiting for 6 and 7.
  t = EventTables{};
  // The counters are kept apart from the tables, so replacing the tables leaves the counts of the
  // first half standing. Without this call event 0 would already be past the limit of 1 that it
  // gets below.
  event_count_clear();
  for (int k = 0; k < 9; ++k) t.turn[k] = event(13, 0, 999, 100, 0, 1);
  // At turn 5 this leaves events 0 and 8 as the candidates. Event 8 has an open window and
  // probability 100, so the one thing that can hold it back is its wait for events 6 and 7.
  for (int k = 1; k < 8; ++k) t.turn[k].first_turn = 100;  // not yet in their window
  t.turn[0].limit = 1;
  t.turn[0].extra = 0;
  t.turn[8].probability = 100;
  t.turn[9].scenario = EVENT_TABLE_END;
  campaign().date.turn = 5;
  turn_event_think();
  EXPECT_EQ(turn_event_count().Count(0), 1);  // period 0 divides nothing: it fires
  // Event 0 has used up its limit and event 8 is still waiting, so nothing is eligible in these 30
  // calls and both counts must stay as they are.
  for (int i = 0; i < 30; ++i) turn_event_think();
  EXPECT_EQ(turn_event_count().Count(0), 1);  // its limit is reached
  EXPECT_EQ(turn_event_count().Count(8), 0);  // 6 and 7 have not fired
  // Events 6 and 7 cannot fire at turn 5, so their counts are raised by hand. Event 8 looks at the
  // counters, not at how they were raised.
  turn_event_count().Add(6, 1);
  turn_event_count().Add(7, 1);
  turn_event_think();
  EXPECT_EQ(turn_event_count().Count(8), 1);
}

TEST_F(Events, WithoutTheEventScreenATurnEventStillGivesItsChanges) {
  // The screen hooks are global. The old set is kept and put back at the end, or later tests would
  // run without their screens.
  const TurnScreens saved = turn_screens();
  turn_screens_set(TurnScreens{});
  EventTables& t = event_tables();
  t.turn[0] = event(13, 0, 999, 100, 0, 1);
  t.turn[0].tech[2] = 5;
  t.turn[1].scenario = EVENT_TABLE_END;
  campaign().tech.level[0][2] = 0;
  turn_event_think();
  EXPECT_EQ(campaign().tech.level[0][2], 5);
  EXPECT_EQ(turn_event_count().Count(0), 1);
  EXPECT_TRUE(box_texts().empty());
  turn_screens_set(saved);
}

TEST_F(Events, ChangesAreHeldWithinTheirBoundsAndMoveTheOilWorks) {
  CampaignState& c = campaign();
  // Base 38 is the one whose factory capacity event_apply_changes moves along with the technology.
  // Its capacity starts at 990 and its maximum at 992, so both reach the bound of 999.
  fx::base(38, 0, "oil");
  c.base[38].factory_cap = 990;
  c.base[38].factory_cap_max = 992;
  c.tech.level[0][0] = 980;
  c.tech.level[0][1] = 999;
  c.tech.level[0][2] = 10;
  EVENT_DATA e{};
  e.tech[0] = 50;
  e.tech[1] = 50;
  e.tech[2] = -30;
  e.tech[3] = 20;
  event_apply_changes(e);
  // Levels are held between 0 and 999: 980 + 50 stops at 999, and 10 - 30 stops at 0.
  EXPECT_EQ(+c.tech.level[0][0], 999);
  EXPECT_EQ(+c.tech.level[0][1], 999);
  EXPECT_EQ(+c.tech.level[0][2], 0);
  EXPECT_EQ(+c.tech.level[0][3], 20);
  EXPECT_EQ(+c.base[38].factory_cap, 999);
  EXPECT_EQ(+c.base[38].factory_cap_max, 999);
  // One message is expected, for technology 1, which stood at 999 and could not rise at all.
  // Technology 0 rose part of the way, from 980 to 999, and is not reported.
  EXPECT_EQ(box_texts(), std::vector<std::string>{"我が国のVTﾋｭｰｽﾞ技術は上昇しませんでした。"});
}

TEST_F(Events, OccupationRequestsAnnounceFailAndReward) {
  CampaignState& c = campaign();
  fx::base(40, 1, "ラバウル");
  fx::base(41, 1, "モレスビー");
  scn_no_set(2);
  EventTables& t = event_tables();
  // Records 0 and 2 name the same base, 40, but reward different technologies (4 and 5), so the
  // levels show later which of the two was paid out.
  t.occupy[0] = event(2, 10, 30, 100, 0, 40);
  t.occupy[1] = event(13, 10, 30, 100, 0, 41);  // every scenario: never reported failed
  t.occupy[2] = event(2, 10, 30, 100, 0, 40);
  t.occupy[2].tech[5] = 9;
  t.occupy[0].tech[4] = 3;
  c.date.turn = 10;
  occupy_event_think();
  EXPECT_EQ(box_texts().size(), 3u);
  EXPECT_EQ(box_texts()[0], "大本営からの作戦要請です。\n30ターンまでにラバウルを占領してください。");
  EXPECT_EQ(occupy_event_count().Count(1), 1);

  clockfx::dialogs().clear();
  // The deadline is turn 30, and failure is reported on the turn after it. Records 0 and 2 give
  // one report each although they name the same base.
  c.date.turn = 31;
  occupy_event_fail_chk();
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"作戦失敗！ラバウルを占領できませんでした。",
                                                   "作戦失敗！ラバウルを占領できませんでした。"}));

  // Taking the base rewards only the first request naming it.
  c.date.turn = 20;
  // The owner must change before the call, because occupy_event_capture looks at who holds the
  // base now. Turn 20 lies inside the window of 10 to 30 again.
  c.base[40].nation = 0;
  occupy_event_capture(40);
  EXPECT_EQ(+c.tech.level[0][4], 3);
  EXPECT_EQ(+c.tech.level[0][5], 0);
  c.base[41].nation = 2;
  occupy_event_capture(41);  // still Allied: nothing
  EXPECT_EQ(+c.tech.level[0][4], 3);
}

TEST_F(Events, DateEventsFillTheNewsPageWithoutSpilling) {
  CampaignState& c = campaign();
  EventTables& t = event_tables();
  t.date[0].scenario = 13;
  // Year 19 is 1944, a leap year, so 29 February exists.
  t.date[0].year = 19;
  t.date[0].month = 2;
  t.date[0].day = 29;
  std::strcpy(t.date[0].text, "閏日の報");
  t.date[1] = t.date[0];
  t.date[1].day = 28;
  std::memset(t.date[1].text, 0, sizeof t.date[1].text);
  // The loop writes two bytes at i = 0, 2, ... 298, which fills bytes 0 to 299. With the four
  // bytes added next the text is 304 bytes long, four more than the page takes.
  for (int i = 0; i < 299; i += 2) std::memcpy(t.date[1].text + i, "\x82\xa0", 2);  // 150 full-width
  std::memcpy(t.date[1].text + 300, "\x82\xa0\x82\xa0", 4);                        // and beyond the page
  t.date[2].year = DATE_TABLE_END;
  // The filler in the following page makes a write past the end of page 1 visible.
  std::memset(c.news.page[2], 'X', sizeof c.news.page[2]);
  c.date.year = 19;
  c.date.month = 2;
  c.date.day = 29;
  date_event_think();
  EXPECT_STREQ(c.news.page[1], "閏日の報");
  EXPECT_EQ(box_texts(), std::vector<std::string>{"閏日の報"});
  c.date.day = 28;
  date_event_think();
  EXPECT_EQ(std::strlen(c.news.page[1]), 300u);
  EXPECT_EQ(c.news.page[2][0], 'X');  // the page after it is untouched
}

class EventFiles : public Events {
 protected:
  testsupport::TempProgram prog;
  void source(const char* name, const std::string& text) { prog.write(std::string("battle/event/") + name, text); }
};

TEST_F(EventFiles, ConvertersWriteFilesOfTheirExactSize) {
  const std::string tech = "1,2,3,4,5,6,7";
  // Field order: scenario, first turn, last turn, probability, limit, seven technology changes,
  // text, extra. That makes 14 fields; the `head` line above them is skipped.
  source("TurnEvent.txt", "head\n13,1,50,30,0," + tech + ",開戦,2\n");
  source("OccupyEvent.txt", "head\n0,10,40,100,1," + tech + ",要請,78\n");
  source("dateEvent.txt", "head\n13,16,12,8,0,真珠湾\n");
  source("DiploEvent.txt", "head\n13,1,99,50,0," + tech + ",ドイツ,3\n");
  ASSERT_TRUE(turn_event_conv());
  ASSERT_TRUE(occupy_event_conv());
  ASSERT_TRUE(date_event_conv());
  ASSERT_TRUE(diplo_event_conv());
  // The files have the same sizes as those of the full campaign although each source holds a
  // single record: the whole table is written, not just the rows in use.
  EXPECT_EQ(prog.read("battle/event/turnEvent00.dat").size(), 141000u);
  EXPECT_EQ(prog.read("battle/event/occupyEvent00.dat").size(), 84600u);
  EXPECT_EQ(prog.read("battle/event/dateEvent00.dat").size(), 303500u);
  EXPECT_EQ(prog.read("battle/event/diploEvent00.dat").size(), 140500u);

  const EventTables& t = event_tables();
  EXPECT_EQ(+t.turn[0].scenario, 13);
  EXPECT_EQ(+t.turn[0].tech[6], 7);
  EXPECT_STREQ(t.turn[0].text, "開戦");
  EXPECT_EQ(+t.turn[0].extra, 2);
  EXPECT_EQ(+t.turn[1].scenario, EVENT_TABLE_END);
  EXPECT_EQ(+t.occupy[0].extra, 78);
  EXPECT_EQ(+t.date[0].day, 8);
  EXPECT_STREQ(t.date[0].text, "真珠湾");
  EXPECT_EQ(+t.date[1].year, DATE_TABLE_END);
  EXPECT_EQ(+t.diplo[0].asked, 3);

  // What the converter wrote, the loader reads back.
  const EventTables written = event_tables();
  // Blanking the tables first means that the comparison can succeed only if the loader really
  // restores them, unused rows included.
  event_tables() = EventTables{};
  event_files_load();
  EXPECT_EQ(std::memcmp(&event_tables(), &written, sizeof written), 0);
}

TEST_F(EventFiles, LastLineWithoutLineEndIsKeptAndStaleRecordsCleared) {
  const std::string line = ",0,99,50,0,0,0,0,0,0,0,0,text,1";
  // Four records go in first so that the shorter source below has something to leave behind.
  // `line` starts with a comma, so the digit put before it is the scenario field.
  source("TurnEvent.txt", "head\n1" + line + "\n2" + line + "\n3" + line + "\n4" + line + "\n");
  ASSERT_TRUE(turn_event_conv());
  EXPECT_EQ(+event_tables().turn[3].scenario, 4);
  // This source mixes in CRLF line ends, an empty line and a last line without an end. The empty
  // line must not take up a record, or scenario 3 would not land at index 2.
  source("TurnEvent.txt", "head\r\n1" + line + "\r\n\r\n2" + line + "\r\n3" + line);
  ASSERT_TRUE(turn_event_conv());
  const EventTables& t = event_tables();
  EXPECT_EQ(+t.turn[2].scenario, 3);  // the last line counts without its line end
  EXPECT_EQ(+t.turn[3].scenario, EVENT_TABLE_END);
  EXPECT_EQ(+t.turn[4].scenario, 0);  // nothing left of the longer source
  EXPECT_EQ(t.turn[4].text[0], 0);
}

TEST_F(EventFiles, MalformedSourcesAreRefusedWithTheirLine) {
  const std::string good = "13,0,99,50,0,0,0,0,0,0,0,0,text,1";
  struct Case {
    std::string line;
    std::string fault;
  } cases[] = {
      {"13,0,99,50,0,0,0,0,0,0,0,0,text", "line 3: 14 fields expected, 13 found"},
      {"13,0,x9,50,0,0,0,0,0,0,0,0,text,1", "line 3: field 3 is not a number"},
      {"13,0,70000,50,0,0,0,0,0,0,0,0,text,1", "line 3: field 3 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clockfx::dialogs().clear();
    // A recognisable old file shows that a refused source leaves the earlier output as it was.
    prog.write("battle/event/turnEvent00.dat", "old");
    source("TurnEvent.txt", "head\n" + good + "\n" + c.line + "\n");
    EXPECT_FALSE(turn_event_conv());
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find(c.fault), std::string::npos) << box_texts()[0];
    EXPECT_EQ(prog.read("battle/event/turnEvent00.dat"), "old");
  }
  // A date text beyond its 600 bytes is reported and keeps the old text.
  event_tables().date[0].year = 1;
  std::strcpy(event_tables().date[0].text, "前");
  clockfx::dialogs().clear();
  source("dateEvent.txt", "head\n13,16,12,8,0," + std::string(601, 'a') + "\n");
  // An overlong text does not fail the conversion. The other fields are still taken, so the year
  // goes from 1 to 16 while the text stays.
  ASSERT_TRUE(date_event_conv());
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Date Event Comment Length Error!"});
  EXPECT_STREQ(event_tables().date[0].text, "前");
  EXPECT_EQ(+event_tables().date[0].year, 16);
}

TEST_F(EventFiles, ShortFileIsAFileErrorAndLeavesTheTables) {
  event_tables().turn[0].scenario = 7;
  // Three files have their full size and only the date file is short. The turn file is all zeros,
  // so if it were read straight into the live table the 7 set above would be lost.
  prog.write("battle/event/turnEvent00.dat", std::string(141000, '\0'));
  prog.write("battle/event/occupyEvent00.dat", std::string(84600, '\0'));
  prog.write("battle/event/dateEvent00.dat", std::string(1000, '\0'));
  prog.write("battle/event/diploEvent00.dat", std::string(140500, '\0'));
  try {
    event_files_load();
    FAIL() << "a short file must throw";
  } catch (kvCError* e) {
    EXPECT_EQ(e->GetCode(), kvCFileError::kRead);
    // The error is thrown as a pointer, so whoever catches it has to delete it.
    delete e;
  }
  EXPECT_EQ(+event_tables().turn[0].scenario, 7);
}

TEST_F(EventFiles, CountersRoundTripInOrder) {
  turn_event_count().Add(3, 2);
  occupy_event_count().Add(299, 1);
  diplo_event_count().Add(0, 5);
  {
    // The inner scope closes the file before its size is checked and before it is opened again for
    // reading.
    kvCFile f("counts.bin", kvCFile::kModeCreate);
    ASSERT_TRUE(event_count_write(f));
  }
  EXPECT_EQ(prog.read("counts.bin").size(), 2600u);
  event_count_clear();
  {
    kvCFile f("counts.bin", kvCFile::kModeRead);
    ASSERT_TRUE(event_count_read(f));
  }
  // Each counter set got a different index and amount, so sets read back in another order than
  // written would show up here.
  EXPECT_EQ(turn_event_count().Count(3), 2);
  EXPECT_EQ(occupy_event_count().Count(299), 1);
  EXPECT_EQ(diplo_event_count().Count(0), 5);
}

}  // namespace
