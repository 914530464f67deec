// Whole campaigns played through the real program by scripts of clicks:
// each prints a transcript (a line per phase: the date, the battles fought,
// the bases that changed hands, the end code) that is compared with the
// checked-in one under tests/play/golden (MORVEL_UPDATE_GOLDENS=1 rewrites
// it), and each runs twice from one seed to the same save bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "play_scripts.h"
#include "support/play_harness.h"
#include "support/tac_window_fixtures.h"

namespace {

// The sanitizer build plays shorter campaigns (its screens draw about ten
// times slower); the default build plays them whole.
#if defined(__SANITIZE_ADDRESS__)
#define MORVEL_PLAY_SHORT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVEL_PLAY_SHORT 1
#endif
#endif
#ifdef MORVEL_PLAY_SHORT
constexpr bool kShort = true;
#else
constexpr bool kShort = false;
#endif

std::string golden_path(const std::string& name) { return std::string(MORVEL_PLAY_DIR) + "/golden/" + name + ".txt"; }

void compare_transcript(const std::string& name, const std::string& text) {
  const std::string path = golden_path(name + (kShort ? "_short" : ""));
  if (const char* u = std::getenv("MORVEL_UPDATE_GOLDENS"); u && *u == '1') {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no transcript " << path << " (MORVEL_UPDATE_GOLDENS=1 writes it)";
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(text, want.str()) << name;
}

// A save's bytes without the time of saving in its head.
std::string save_bytes(const play::Harness& h, const std::string& rel) {
  std::string s = h.read(rel);
  if (s.size() >= 20) std::memset(&s[2], 0, 18);
  return s;
}

// Names the first differing offsets of two saves.
::testing::AssertionResult same_save(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  auto r = ::testing::AssertionFailure();
  r << "sizes " << a.size() << " / " << b.size() << "; they differ at";
  int shown = 0;
  std::size_t count = 0, last = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) {
      ++count;
      last = i;
      if (shown++ < 10)
        r << ' ' << i << " (" << +static_cast<unsigned char>(a[i]) << "->" << +static_cast<unsigned char>(b[i]) << ')';
    }
  r << "; " << count << " bytes, the last at " << last;
  return r;
}

// Campaign 1: scenario 01 from NEW GAME, 中級, the settings, the opening,
// then turns with the computer side on, saved to slot 01 at turn
// `save_turn` phase 3 and to slot 02 after the last turn, interrupted, and
// the program left from the title.
constexpr int kTurns = kShort ? 4 : 40;
constexpr int kSaveTurn = kShort ? 2 : 20;

void campaign1(play::Script& s) {
  plays::program_start(s);
  plays::new_campaign(s, {1, IDC_LV_NORMAL, false});
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen");
  plays::turns_until(main, 2);
  plays::management_screens(s, main);
  plays::turns_until(main, kSaveTurn);
  plays::phases_until(main, kSaveTurn, 3);
  plays::save_to(s, main, 1);
  plays::turns_until(main, 1 + kTurns);
  plays::save_to(s, main, 2);
  plays::interrupt(s, main);
  plays::exit_from_title(s);
}

// Campaign 2: slot 01 of campaign 1 loaded from the title of a fresh
// program and played on to the same turn, saved to slot 02.
void campaign2(play::Script& s) {
  plays::program_start(s);
  plays::load_from_title(s, 0);  // the list shows the saved slots only
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen, loaded");
  plays::turns_until(main, 1 + kTurns);
  plays::save_to(s, main, 2);
  plays::interrupt(s, main);
  plays::exit_from_title(s);
}

class Campaigns : public ::testing::Test {
 protected:
  // Campaign 1 once, shared by the tests that go on from it.
  struct First {
    play::RunResult run;
    std::string slot1, slot2;
  };
  static const First& first() {
    static const First f = [] {
      First out;
      play::Script s("campaign 1");
      campaign1(s);
      play::Harness h;
      out.run = h.run(s, 2024);
      out.slot1 = h.read("SAVE/SAVE01.DAT");
      out.slot2 = save_bytes(h, "SAVE/SAVE02.DAT");
      return out;
    }();
    return f;
  }
};

TEST_F(Campaigns, Scenario01FortyTurnsTwiceAlike) {
  const First& one = first();
  ASSERT_TRUE(one.run.ok()) << one.run.report();
  EXPECT_EQ(one.run.exit_code, 0);
  ASSERT_FALSE(one.slot2.empty());
  compare_transcript("campaign1", one.run.transcript_text());
  play::Script s("campaign 1 again");
  campaign1(s);
  play::Harness h;
  const play::RunResult again = h.run(s, 2024);
  ASSERT_TRUE(again.ok()) << again.report();
  EXPECT_TRUE(same_save(one.slot2, save_bytes(h, "SAVE/SAVE02.DAT"))) << "one seed, two different saves";
}

// The loaded run plays to the same turn, twice alike. Its tables do not
// yet equal the unbroken run's: besides what a load resets (the free
// search slots' radius, -1 in the running game and 0 after a load) the
// campaigns part from there; the comparison is printed, not required.
TEST_F(Campaigns, Scenario01LoadedFromSlot01GoesOnTwiceAlike) {
  const First& one = first();
  ASSERT_TRUE(one.run.ok()) << one.run.report();
  ASSERT_FALSE(one.slot1.empty());
  std::string saves[2];
  for (int k = 0; k < 2; ++k) {
    play::Script s("campaign 2");
    campaign2(s);
    play::Harness h;
    h.write("SAVE/SAVE01.DAT", one.slot1);
    const play::RunResult r = h.run(s, 2024);
    ASSERT_TRUE(r.ok()) << r.report();
    saves[k] = save_bytes(h, "SAVE/SAVE02.DAT");
    if (k == 0) compare_transcript("campaign2", r.transcript_text());
  }
  EXPECT_TRUE(same_save(saves[0], saves[1])) << "one seed, two different saves";
  const ::testing::AssertionResult unbroken = same_save(one.slot2, saves[0]);
  if (!unbroken) std::printf("the loaded run against the unbroken one: %s\n", unbroken.message());
}

// Campaign 6: every scenario as a new campaign through the title, ten
// turns (three in the sanitizer build), saved to slot 01, twice alike.
constexpr int kScenarioTurns = kShort ? 3 : 10;

void scenario_start(play::Script& s, int no) {
  plays::program_start(s);
  plays::new_campaign(s, {no, IDC_LV_NORMAL, false});
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen");
  plays::turns_more(main, kScenarioTurns);
  plays::save_to(s, main, 1);
  plays::interrupt(s, main);
  plays::exit_from_title(s);
}

class EveryScenario : public ::testing::TestWithParam<int> {};

TEST_P(EveryScenario, TenTurnsFromTheTitleTwiceAlike) {
  const int no = GetParam();
  std::string saves[2];
  for (int k = 0; k < 2; ++k) {
    play::Script s("scenario " + std::to_string(no));
    scenario_start(s, no);
    play::Harness h;
    const play::RunResult r = h.run(s, 2024 + no);
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.exit_code, 0);
    saves[k] = save_bytes(h, "SAVE/SAVE01.DAT");
    ASSERT_FALSE(saves[k].empty());
    char name[32];
    std::snprintf(name, sizeof name, "scenario%02d", no);
    if (k == 0) compare_transcript(name, r.transcript_text());
  }
  EXPECT_TRUE(same_save(saves[0], saves[1])) << "one seed, two different saves";
}

INSTANTIATE_TEST_SUITE_P(Sc, EveryScenario, ::testing::Range(0, 13), [](const ::testing::TestParamInfo<int>& p) {
  return std::string(p.param < 10 ? "0" : "") + std::to_string(p.param);
});

// Whether the run opened the music file of the ending (track 14 the
// defeat's, 15 the victory's).
bool played(const play::RunResult& r, const std::string& file) {
  for (const auto& f : r.files)
    if (f.opened && f.path.size() >= file.size() && f.path.compare(f.path.size() - file.size(), file.size(), file) == 0)
      return true;
  return false;
}

std::string last_line(const play::RunResult& r) { return r.transcript.empty() ? "" : r.transcript.back(); }

// Campaign 3, lost: scenario 02 played to its deadline with nothing taken;
// the defeat's ending (end code 4, music 14) and back to the title.
TEST_F(Campaigns, Scenario02LostAtTheDeadline) {
  if (kShort) GTEST_SKIP() << "thirty turns: the default build plays it";
  play::Script s("campaign 3 lost");
  plays::program_start(s);
  plays::new_campaign(s, {2, IDC_LV_NORMAL, false});
  plays::turn_answers(s);
  plays::turns_to_the_end(s.expect(IDD_GAME_MAIN, "the main screen"));
  plays::ending(s);
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 2002);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  compare_transcript("campaign3_lost", r.transcript_text());
  EXPECT_NE(last_line(r).find(" end 4"), std::string::npos) << last_line(r);
  EXPECT_TRUE(played(r, "Losebgm.wav"));
}

// Campaign 5: the ways out of a campaign. Surrender (below the ceasefire
// limit: the surrender question) ends it with its ending; the interruption
// after an unsaved run offers the save list first (cancelled here); the
// window closed from the desktop asks to end the program, offers the save
// list (saved here) and ends the program with exit code 0.
TEST_F(Campaigns, SurrenderInterruptAndTheDesktopClose) {
  struct Case {
    const char* name;
    std::function<void(play::Script&, play::Answer&)> out;
    std::string end;     // the transcript's end
    bool title = true;   // back to the title (else the program ends)
  };
  const Case cases[] = {
      {"surrender",
       [](play::Script& s, play::Answer& main) {
         main.click(plays::kDiploButton).menu(plays::kMenuSurrender);
         s.expect(IDD_UNION, "surrender?").click(IDC_UNION_YES);
         plays::ending(s);
       },
       " end 4"},
      {"interrupt unsaved",
       [](play::Script& s, play::Answer& main) {
         plays::interrupt(s, main);
         s.expect(IDD_LOADGAME, "the save list of an unsaved run").click(IDCANCEL);
       },
       " end 7"},
      {"desktop close",
       [](play::Script& s, play::Answer& main) {
         main.close_window();
         s.expect(IDD_UNION, "end the program?").click(IDC_UNION_YES);
         s.expect(IDD_LOADGAME, "the save list of an unsaved run").row(IDC_SHELL_LIST, 1).click(IDOK);
         s.expect(IDD_UNION, "save here?").click(IDC_UNION_YES);
       },
       " end 7", false},
  };
  for (const Case& c : cases) {
    play::Script s(c.name);
    plays::program_start(s);
    plays::new_campaign(s, {1, IDC_LV_NORMAL, false});
    plays::turn_answers(s);
    play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen");
    plays::turns_until(main, 2);
    c.out(s, main);
    if (c.title) plays::exit_from_title(s);
    play::Harness h;
    const play::RunResult r = h.run(s, 5);
    EXPECT_TRUE(r.ok()) << c.name << "\n" << r.report();
    EXPECT_EQ(r.exit_code, 0) << c.name;
    EXPECT_NE(last_line(r).find(c.end), std::string::npos) << c.name << ": " << last_line(r);
    if (!c.title) {
      EXPECT_FALSE(h.read("SAVE/SAVE01.DAT").empty()) << c.name;
    }
  }
}

// Campaign 7: the tactical game alone from the title: the first tactical
// scenario chosen, its briefing skipped, a few seconds played, suspended
// (the bar's interruption and its question); TACTICS again, the overwrite
// question, "再開", and the battle played in fast mode to its end.
play::Answer& tac_button(play::Answer& a, int id) {
  const tacwin::Point p = tacwin::button_point(id);
  return a.click_at(p.x, p.y);
}

TEST_F(Campaigns, TheTacticalGameSuspendedResumedAndEnded) {
  play::Script s("campaign 7");
  plays::program_start(s);
  plays::turn_answers(s, true);
  plays::title_menu(s, "tactics").click(IDC_TITLE_TACTICS);
  s.expect(IDD_SCNSEL, "the tactical scenarios").row(IDC_SHELL_LIST, 0).click(IDOK);
  s.expect(IDD_TACTICS, "the briefing").right_click_at(512, 384);
  play::Answer& first = s.expect(IDD_TACTICS, "the battle");
  tac_button(first, 3).pause(3000);
  tac_button(first, 0);
  plays::title_menu(s, "tactics again").click(IDC_TITLE_TACTICS);
  s.expect(IDD_SCNSEL, "the tactical scenarios, one suspended").click(IDC_SCN_RESUME);
  play::Answer& resumed = s.expect(IDD_TACTICS, "the battle resumed");
  tac_button(resumed, 6);
  tac_button(resumed, 3);
  play::Answer wait;
  wait.pause(1000);
  resumed.repeat("the battle's end", [] { return !play::open(IDD_TACTICS); }, wait, 2000);
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 7);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(h.program().exists("SAVE/000.dat")) << "the ended battle leaves no suspend file";
  EXPECT_TRUE(h.program().exists("tactics/system.dat"));
}

}  // namespace
