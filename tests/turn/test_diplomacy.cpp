// Diplomacy: the European news page, the Soviet entry and its reports, the
// war flags of an attack, the diplomacy events and the technology grant.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "clock_fixture.h"
#include "diplo_tech_dialog.h"
#include "diplomacy.h"
#include "events.h"
#include "officer.h"
#include "platform/host.h"
#include "random.h"
#include "support/model_fixtures.h"
#include "support/temp_program.h"

namespace {

// What the player was told or asked, in order.
std::vector<std::string> captions() { return clockfx::dialogs().told_captions(); }

// Fixture for a quiet start: no war, no news, no diplomatic event and manned borders, so that a
// test sees only the boxes and flags it provokes itself.
class Diplomacy : public ::testing::Test {
 protected:
  void SetUp() override {
    fx::empty_campaign();
    event_tables() = EventTables{};
    event_count_clear();
    diplo_state_reset();
    clockfx::dialogs().clear();
    CampaignState& c = campaign();
    // -1 keeps the news box away, which the tests that compare the whole list of captions rely on.
    for (int i = 0; i < 700; ++i) c.news.news[i] = -1;
    // With troops[0] at 40 the garrison rule stays quiet; 29 on one of these bases is enough to
    // bring the Soviets in.
    for (int b : {123, 77, 60, 89}) {
      fx::base(b, 0, "border");
      c.base[b].troops[0] = 40;
    }
    kv::srand(99);
  }
};

// The probability gains one point in three turns from turn 420: turn 421 is still at 0, turn 450
// gives (450 - 420) / 3 = 10 and turn 720 gives 100.
TEST_F(Diplomacy, SovietEntryProbabilityAndItsPage) {
  struct Case {
    int turn;
    const char* page_start;
  } cases[] = {
      {421, "参戦確率：０％・・・国境はおおむね平穏です。"},
      {450, "参戦確率：１０％・・・国境兵力は急速に増強されつつあり。警戒を要す。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.turn);
    campaign().news.war_flags = 0;
    campaign().date.turn = static_cast<i16>(k.turn);
    kv::srand(7);  // first draw 61 % 100: no entry at 10 %
    diplo_renewal();
    const char* page = campaign().news.page[0];
    EXPECT_EQ(std::string(page), k.page_start);
    // The string compare above stops at the zero behind the text, so the tail is checked by
    // itself. 0x81 is the lead byte of a Shift-JIS full-width blank, here the last one before the
    // terminator at 300. The cast is needed where char is signed, since the byte would then read
    // as negative.
    EXPECT_EQ(static_cast<unsigned char>(page[298]), 0x81);  // the blanks behind the text stay
    EXPECT_EQ(page[300], 0);
  }
  campaign().date.turn = 720;  // 100 %: certain
  diplo_renewal();
  EXPECT_TRUE(campaign().news.war_flags & WAR_USSR);
  EXPECT_EQ(std::string(campaign().news.page[0]).rfind("ソ連大使よりの通達", 0), 0u);
}

// The band reached is remembered between calls, so the steps depend on their order: 5, 10 and 15
// open a new band and report, while 7 and 12 stay inside one already reported.
TEST_F(Diplomacy, ReportsComeWhenABandIsEntered) {
  // Turn 420 + 3p gives p; the draws never bring an entry below 30 %.
  struct Step {
    int p;
    bool report;
  } steps[] = {{4, false}, {5, true}, {7, false}, {7, false}, {10, true}, {12, false}, {15, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.p);
    clockfx::dialogs().clear();
    campaign().date.turn = static_cast<i16>(420 + 3 * s.p);
    // Reseeding repeats the first draw of 61, far above the highest probability here, 15, so no
    // entry into the war disturbs the captions.
    kv::srand(7);
    diplo_renewal();
    EXPECT_EQ(captions(), s.report ? std::vector<std::string>{"ソ連参戦確率"} : std::vector<std::string>{});
  }
}

// Turn 100 lies long before turn 420, so the date gives no chance of entry and the flag must come
// from the garrison of base 77.
TEST_F(Diplomacy, WeakBorderGarrisonBringsTheSovietsInAtOnce) {
  campaign().date.turn = 100;
  campaign().base[77].troops[0] = 29;
  diplo_renewal();
  EXPECT_TRUE(campaign().news.war_flags & WAR_USSR);
  EXPECT_EQ(captions(), std::vector<std::string>{"ソ連参戦確率"});
  clockfx::dialogs().clear();
  diplo_renewal();  // already at war: no second report
  EXPECT_TRUE(captions().empty());
}

TEST_F(Diplomacy, AnAttackSetsTheFlagOfTheHoldersCamp) {
  fx::base(5, 5, "ウラジオ");
  fx::base(6, 1, "米軍");
  ussr_dec_chk(5);
  EXPECT_EQ(campaign().news.war_flags, WAR_USSR);
  // The checks compare the whole flag word, so the Soviet flag has to go before the second attack
  // is judged.
  campaign().news.war_flags = 0;
  ussr_dec_chk(6);
  EXPECT_EQ(campaign().news.war_flags, WAR_ALLIES);
}

TEST_F(Diplomacy, EuropeanNewsPageFromTheNewsFile) {
  testsupport::TempProgram prog;
  clockfx::dialogs().clear();
  // Three records of 301 bytes, 903 in all. Record 2 starts at byte 602, and the copy takes the
  // terminating zero along so that the page ends behind the headline.
  std::string file(3 * 301, ' ');
  std::memcpy(&file[2 * 301], "独軍、モスクワに迫る", std::strlen("独軍、モスクワに迫る") + 1);
  prog.write("news00.dat", file);
  CampaignState& c = campaign();
  std::strcpy(c.news.file, "news00.dat");
  c.date.turn = 3;
  c.news.news[3] = 2;
  diplo_renewal();
  EXPECT_STREQ(c.news.page[1], "独軍、モスクワに迫る");
  ASSERT_FALSE(captions().empty());
  EXPECT_EQ(captions()[0], "欧州最新戦況");

  // A record past the end of the file: the box, the page as it was.
  clockfx::dialogs().clear();
  // Record 5 would start at byte 1505, beyond the 903 bytes written.
  c.news.news[3] = 5;
  diplo_renewal();
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "diplo_renewal():FILE READ ERR");
  EXPECT_STREQ(c.news.page[1], "独軍、モスクワに迫る");
}

TEST_F(Diplomacy, EventsComeAtMostOnceInFourTurnStarts) {
  DIPLO_EVENT& e = event_tables().diplo[0];
  e.scenario = 13;
  e.last_turn = 999;
  e.probability = 100;
  e.asked = 2;
  std::strcpy(e.text, "ドイツ技術団が来訪");
  event_tables().diplo[1].scenario = EVENT_TABLE_END;
  campaign().tech.level[0][2] = 0;
  // With the asked technology at 0 the event is refused, and the refusal starts no waiting time:
  // the first call of the loop below fires at once.
  diplo_event_think();
  EXPECT_EQ(diplo_event_count().Count(0), 0);  // Japan has none of the asked technology
  campaign().tech.level[0][2] = 5;
  std::vector<int> fired;
  // The date is not advanced here, so the spacing follows the calls: after a hit three calls pass
  // without an event and the fourth may fire again.
  for (int turn = 0; turn < 9; ++turn) {
    const int before = diplo_event_count().Count(0);
    diplo_event_think();
    if (diplo_event_count().Count(0) != before) fired.push_back(turn);
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 4, 8}));
}

TEST_F(Diplomacy, GrantTradesPointsForEveryOfferedTechnology) {
  CampaignState& c = campaign();
  fx::base(38, 0, "oil");
  c.base[38].factory_cap = 100;
  c.base[38].factory_cap_max = 100;
  DIPLO_EVENT e{};
  e.tech[1] = 10;
  e.tech[3] = 20;
  e.asked = 3;
  kv::srand(5);
  // The four draws are taken in advance and the seed is set again, so the grant sees the same
  // numbers. Drawing once more or in another order inside the grant would break the expected
  // gains.
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(kv::rand());
  kv::srand(5);
  diplo_grant_apply(e, 3);
  // A gain is the offer plus 1, plus 1 for an even draw, twice: 11 to 13 for technology 1 and 21
  // to 23 for technology 3.
  const int gain1 = 10 + 1 + (draws[0] % 2 == 0) + (draws[1] % 2 == 0);
  const int gain3 = 20 + 1 + (draws[2] % 2 == 0) + (draws[3] % 2 == 0);
  EXPECT_EQ(+c.tech.level[0][1], gain1);
  EXPECT_EQ(+c.tech.level[0][3], gain3);
  EXPECT_EQ(+c.base[38].factory_cap, 100 + gain3 - 3);
  EXPECT_EQ(diplo_tech(), 3);  // the last offered technology is named
  EXPECT_EQ(diplo_gain(), gain3);
  clockfx::dialogs().clear();
  // The result box takes technology and gain from what the grant left behind, so it must follow
  // diplo_grant_apply.
  diplo_event_result(1);
  EXPECT_EQ(clockfx::dialogs().told(),
            std::vector<std::string>{"我が国の人造石油技術が" + std::to_string(gain3) + "Ｐ上昇しました。"});
}

TEST_F(Diplomacy, NewsReportJoinsThePageLines) {
  CampaignState& c = campaign();
  std::memset(c.news.page[2], 0, 301);
  // Two page lines of 60 bytes. They must reach the box as one text of 120 characters, with no
  // break or blank between them.
  std::memset(c.news.page[2], 'a', 60);
  std::memset(c.news.page[2] + 60, 'b', 60);
  diplo_report_show(nullptr, 2);
  EXPECT_EQ(captions(), std::vector<std::string>{"連合軍最新情報"});
  EXPECT_EQ(clockfx::dialogs().told(), std::vector<std::string>{std::string(60, 'a') + std::string(60, 'b')});
}

}  // namespace
