// Whole campaigns played through the real program by scripts of clicks:
// each prints a transcript (a line per phase: the date, the battles fought,
// the bases that changed hands, the end code) that is compared with the
// checked-in one under tests/play/golden (MORVEL_UPDATE_GOLDENS=1 rewrites
// it), and each runs twice from one seed to the same save bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "campaign_state.h"
#include "platform/headless.h"
#include "platform/win32.h"
#include "save_game.h"
#include "startup.h"
#include "play_scripts.h"
#include "support/play_harness.h"
#include "support/sanitized.h"
#include "table_diff.h"

namespace {

// The sanitizer build plays shorter campaigns, each once (its screens draw
// about ten times slower); the default build plays them whole, and twice
// where a test asks the same seed for the same save bytes.
constexpr bool kShort = testsupport::kSanitized;

// A campaign's transcript, in the form of this build (the sanitizer
// build's shorter plays have their own).
void compare_transcript(const std::string& name, const std::string& text) {
  plays::compare_transcript(name + (kShort ? "_short" : ""), text);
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

// The running campaign's tables as a look of the main screen takes them:
// every table (the member-array handles cleared, since they mean nothing
// outside the run) and the member lists of the search slots and formations.
struct Tables {
  std::shared_ptr<CampaignTables> t;
  std::map<std::string, std::vector<AF_MEMBER>> members;
};

void take(Tables& out) {
  CampaignState& c = campaign();
  out.t = std::make_shared<CampaignTables>(static_cast<const CampaignTables&>(c));
  out.members.clear();
  auto slots = [&](SCOUT_SLOT* live, SCOUT_SLOT* copy, const std::string& name) {
    for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
      if (const AF_MEMBER* m = c.members.get(live[k].oad))
        out.members[name + ".scout[" + std::to_string(k) + "]"].assign(m, m + c.members.size(live[k].oad));
      copy[k].oad = 0;
    }
  };
  for (int b = 0; b < BASE_MAX; ++b) slots(c.base[b].scout, out.t->base[b].scout, "base[" + std::to_string(b) + "]");
  for (int s = 0; s < SIDES; ++s) {
    for (int f = 0; f < TF_MAX; ++f)
      slots(c.tf[s][f].scout, out.t->tf[s][f].scout, "tf[" + std::to_string(s) + "][" + std::to_string(f) + "]");
    for (int a = 0; a < AF_MAX; ++a) {
      if (const AF_MEMBER* m = c.members.get(c.af[s][a].oad))
        out.members["af[" + std::to_string(s) + "][" + std::to_string(a) + "]"].assign(
            m, m + c.members.size(c.af[s][a].oad));
      out.t->af[s][a].oad = 0;
    }
  }
}

const tablediff::Layout& layout() {
  static const tablediff::Layout l;
  return l;
}

// Every field of the two campaigns that differs.
std::vector<tablediff::Difference> table_differences(const Tables& a, const Tables& b) {
  std::vector<tablediff::Difference> out = layout().compare("CampaignTables", a.t.get(), b.t.get());
  std::map<std::string, int> lists;
  for (const auto& m : a.members) lists[m.first] |= 1;
  for (const auto& m : b.members) lists[m.first] |= 2;
  static const std::vector<AF_MEMBER> none;
  for (const auto& [name, in] : lists) {
    const auto& x = in & 1 ? a.members.at(name) : none;
    const auto& y = in & 2 ? b.members.at(name) : none;
    if (x.size() != y.size()) {
      tablediff::Difference d;
      d.field = name + ".members";
      d.was = static_cast<long long>(x.size());
      d.now = static_cast<long long>(y.size());
      d.text = d.field + ": " + std::to_string(d.was) + " entries -> " + std::to_string(d.now);
      out.push_back(d);
    }
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
      for (auto& d : layout().compare("AF_MEMBER", &x[i], &y[i], name + ".members[" + std::to_string(i) + "]"))
        out.push_back(std::move(d));
  }
  return out;
}

// Campaign 1: scenario 01 from NEW GAME, 中級, the settings with the
// tactical switch on, the opening; a fleet's orders (its route on the map,
// its search formation) and an air strike from a base (the base's dialog,
// the route to the target, the formation dialog), then phases until a battle has been fought in the
// tactical game and the switch turned off again from the system menu; the
// management screens and turns with the computer side on, saved to slot 01 at turn `save_turn` phase 3 and to slot 02 after the
// last turn, interrupted, and the program left from the title.
constexpr int kTurns = kShort ? 4 : 40;
constexpr int kSaveTurn = kShort ? 2 : 20;

// Saipan, the fourth row of the base list at the start, and the Allied
// Guam within its bombers' reach.
constexpr int kSaipan = 14;
constexpr int kGuam = 116;

struct Campaign1Seen {
  std::shared_ptr<int> tactical = std::make_shared<int>(0);
  std::shared_ptr<int> routed = std::make_shared<int>(0);
};

void campaign1(play::Script& s, Tables* at_end, const Campaign1Seen& seen) {
  plays::program_start(s);
  plays::new_campaign(s, {1, IDC_LV_NORMAL, true});
  s.respond(IDD_BAT09, "a battle's loss summary, looked at")
      .look(plays::shot("campaign1_battle"))
      .click_until_closed(100, 100);
  plays::tactical_battles(s, seen.tactical, "campaign1_tactical_battle");
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen");
  plays::fleet_orders(s, main, seen.routed, "campaign1");
  plays::base_air_strike(s, main, 3, kSaipan, kGuam, "campaign1");
  plays::phases_until_tactical(s, main, seen.tactical, 60);
  plays::turns_until(main, 2);
  plays::management_screens(s, main);
  plays::turns_until(main, kSaveTurn);
  plays::phases_until(main, kSaveTurn, 3);
  plays::save_to(s, main, 1);
  plays::turns_until(main, 1 + kTurns);
  main.look([at_end](HWND) { take(*at_end); });
  plays::save_to(s, main, 2);
  plays::interrupt(s, main);
  plays::exit_from_title(s);
}

// Campaign 2: slot 01 of campaign 1 loaded from the title of a fresh
// program and played on to the same turn, saved to slot 02.
void campaign2(play::Script& s, Tables* at_end) {
  plays::program_start(s);
  plays::load_from_title(s, 0);  // the list shows the saved slots only
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen, loaded");
  plays::turns_until(main, 1 + kTurns);
  main.look([at_end](HWND) { take(*at_end); });
  plays::save_to(s, main, 2);
  plays::interrupt(s, main);
  plays::exit_from_title(s);
}

// Campaign 1 and the load that goes on from it share one run of campaign 1
// and so one process; the campaigns of CampaignsApart share nothing and run
// each in a process of its own, side by side.
class Campaigns : public ::testing::Test {
 protected:
  // Campaign 1 once, shared by the tests that go on from it.
  struct First {
    play::RunResult run;
    std::string slot1, slot2;
    Tables tables;
    Campaign1Seen seen;
  };
  static const First& first() {
    static const First f = [] {
      First out;
      play::Script s("campaign 1");
      campaign1(s, &out.tables, out.seen);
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
  // A battle fought in the tactical game, its result taken back by the
  // campaign (the transcript's TAC, the turns after it), and the fleet's
  // route decided on the map.
  EXPECT_GE(*one.seen.tactical, 1);
  EXPECT_NE(one.run.transcript_text().find(" TAC"), std::string::npos);
  EXPECT_EQ(*one.seen.routed, 1) << "the fleet has no waypoint after the route was decided";
  if (kShort) return;  // the runs' agreement is the default build's to check
  play::Script s("campaign 1 again");
  Tables tables;
  campaign1(s, &tables, Campaign1Seen{});
  play::Harness h;
  const play::RunResult again = h.run(s, 2024);
  ASSERT_TRUE(again.ok()) << again.report();
  EXPECT_TRUE(same_save(one.slot2, save_bytes(h, "SAVE/SAVE02.DAT"))) << "one seed, two different saves";
}

// What a load is made to reset, and so may differ from the unbroken run:
// the search radius of a free search slot. A load gives a base's free slot
// 0 and a fleet's -1; the running game leaves -1 where a sector was
// cleared and 0 in the slots of a fleet formed since the start. No rule
// reads the radius of a free slot (a slot that starts searching gets its
// radius then).
bool load_resets(const tablediff::Difference& d, const Tables& unbroken, const Tables& loaded) {
  int side = 0, unit = 0, k = 0;
  char tail[16] = {};
  if (std::sscanf(d.field.c_str(), "base[%d].scout[%d].%15s", &unit, &k, tail) == 3)
    return std::strcmp(tail, "radius") == 0 && unbroken.t->base[unit].scout[k].state == -1 &&
           loaded.t->base[unit].scout[k].state == -1;
  if (std::sscanf(d.field.c_str(), "tf[%d][%d].scout[%d].%15s", &side, &unit, &k, tail) == 4)
    return std::strcmp(tail, "radius") == 0 && unbroken.t->tf[side][unit].scout[k].state == -1 &&
           loaded.t->tf[side][unit].scout[k].state == -1;
  return false;
}

// Campaign 2: the loaded run plays to the same turn, twice alike, and its
// tables after the last turn equal the unbroken run's field by field, but
// for what a load resets.
TEST_F(Campaigns, Scenario01LoadedFromSlot01GoesOnAsTheUnbrokenRun) {
  const First& one = first();
  ASSERT_TRUE(one.run.ok()) << one.run.report();
  ASSERT_FALSE(one.slot1.empty());
  ASSERT_TRUE(layout().ok()) << layout().error();
  std::string saves[2];
  Tables tables[2];
  const int runs = kShort ? 1 : 2;
  for (int k = 0; k < runs; ++k) {
    play::Script s("campaign 2");
    campaign2(s, &tables[k]);
    play::Harness h;
    h.write("SAVE/SAVE01.DAT", one.slot1);
    const play::RunResult r = h.run(s, 2024);
    ASSERT_TRUE(r.ok()) << r.report();
    saves[k] = save_bytes(h, "SAVE/SAVE02.DAT");
    if (k == 0) compare_transcript("campaign2", r.transcript_text());
  }
  if (runs == 2) {
    EXPECT_TRUE(same_save(saves[0], saves[1])) << "one seed, two different saves";
  }
  ASSERT_TRUE(one.tables.t && tables[0].t);
  std::string differ;
  int count = 0, reset = 0;
  for (const auto& d : table_differences(one.tables, tables[0])) {
    if (load_resets(d, one.tables, tables[0])) {
      ++reset;
      continue;
    }
    if (++count <= 40) differ += "  " + d.text + "\n";
  }
  EXPECT_EQ(count, 0) << "the loaded run against the unbroken one (first 40):\n" << differ;
  // The rest of the file (the sighted bits, the fire counters, the land
  // transports) is the same too: the two saves differ in the bytes of the
  // reset radii and of the map view's origin only, which a load sets back
  // to the map's corner (the fleet orders of campaign 1 moved the view).
  constexpr int kViewOriginBytes = 4;
  ASSERT_EQ(one.slot2.size(), saves[0].size());
  int bytes = 0;
  for (std::size_t i = 0; i < saves[0].size(); ++i) bytes += one.slot2[i] != saves[0][i] ? 1 : 0;
  EXPECT_LE(bytes, 2 * reset + kViewOriginBytes) << same_save(one.slot2, saves[0]).message();
}

// Campaign 6: every scenario as a new campaign through the title, ten
// turns (three in the sanitizer build), saved to slot 01, twice alike.
constexpr int kScenarioTurns = kShort ? 3 : 10;

// A new campaign of scenario `no` through the title, `turns` turns, saved
// to slot 01 (the main screen looked at as `shot`, and after the first
// base that changes hands as `shot`_capture), interrupted and the
// program left; played twice from `seed`, the first run's transcript
// compared as `golden`, and both saves alike.
void new_campaign_twice(int no, int turns, int seed, const std::string& golden, const std::string& shot = "") {
  std::string saves[2];
  const int runs = kShort ? 1 : 2;
  for (int k = 0; k < runs; ++k) {
    play::Script s(golden);
    play::Answer& main = plays::campaign_from_the_title(s, {no, IDC_LV_NORMAL, false});
    plays::turns_more(main, turns, shot.empty() ? nullptr : plays::shot_after_a_capture(shot + "_capture"));
    if (!shot.empty()) main.look(plays::shot(shot));
    plays::save_to(s, main, 1);
    plays::interrupt(s, main);
    plays::exit_from_title(s);
    play::Harness h;
    const play::RunResult r = h.run(s, seed);
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.exit_code, 0);
    saves[k] = save_bytes(h, "SAVE/SAVE01.DAT");
    ASSERT_FALSE(saves[k].empty());
    if (k == 0) compare_transcript(golden, r.transcript_text());
  }
  if (runs == 2) {
    EXPECT_TRUE(same_save(saves[0], saves[1])) << "one seed, two different saves";
  }
}

std::string two_digits(int no) { return std::string(no < 10 ? "0" : "") + std::to_string(no); }

class EveryScenario : public ::testing::TestWithParam<int> {};

TEST_P(EveryScenario, TenTurnsFromTheTitleTwiceAlike) {
  const int no = GetParam();
  new_campaign_twice(no, kScenarioTurns, 2024 + no, "scenario" + two_digits(no));
}

INSTANTIATE_TEST_SUITE_P(Sc, EveryScenario, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& p) { return two_digits(p.param); });

// Campaign 4: scenario 04 (the kind-2 campaign) and scenario 05, thirty
// turns each from the title, saved, twice alike. (The sanitizer build
// plays their first turns among every scenario's.)
class LaterScenario : public ::testing::TestWithParam<int> {};

TEST_P(LaterScenario, ThirtyTurnsTwiceAlike) {
  if (kShort) GTEST_SKIP() << "thirty turns: the default build plays them";
  const int no = GetParam();
  new_campaign_twice(no, 30, 4000 + no, "campaign4_scenario" + two_digits(no),
                     "campaign4_scenario" + two_digits(no) + "_main");
}

INSTANTIATE_TEST_SUITE_P(Sc, LaterScenario, ::testing::Values(4, 5),
                         [](const ::testing::TestParamInfo<int>& p) { return two_digits(p.param); });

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
TEST(CampaignsApart, Scenario02LostAtTheDeadline) {
  if (kShort) GTEST_SKIP() << "thirty turns: the default build plays it";
  play::Script s("campaign 3 lost");
  plays::turns_to_the_end(plays::campaign_from_the_title(s, {2, IDC_LV_NORMAL, false}));
  plays::ending(s, "campaign3_lost_ending");
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 2002);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  compare_transcript("campaign3_lost", r.transcript_text());
  EXPECT_NE(last_line(r).find(" end 4"), std::string::npos) << last_line(r);
  EXPECT_TRUE(played(r, "Losebgm.wav"));
}

// Campaign 3, won: scenario 02 at 初級 (no weather to call off a landing)
// played as a player takes Malaya. On the first turn the main body at
// Bangkok attacks Penang down the west-coast road, 30 units kept back, and
// the convoy (task force 9, anchored off Kota Bharu) lands there, then is
// routed back into Saigon on the map; the main body goes on to Kuala Lumpur
// and Johore a turn each, then attacks Singapore from Johore phase after
// phase until it falls. Saved to slot 01, then turns until the victory's
// ending (end code 2, music 15) and back to the title; twice from one seed
// to the same save.
constexpr int kBangkok = 133, kKotaBharu = 102, kPenang = 35, kKualaLumpur = 53, kJohore = 115,
              kSingapore = 50, kSaigon = 138;
constexpr int kConvoy = 9;

bool japanese(int base) { return campaign().base[base].nation == 0; }

// `routed` is set when the convoy has a waypoint, or Saigon as its
// destination, after its route is decided.
void campaign3_won(play::Script& s, std::shared_ptr<bool> routed) {
  plays::land_order_answers(s);
  play::Answer& main = plays::campaign_from_the_title(s, {2, IDC_LV_EASY, false});
  plays::land_attack(main, kBangkok, kPenang);
  s.expect(IDD_COM10, "the main body's force").click_at(99, 36).click_at(99, 54).click_at(99, 72).click(
      plays::kLandForceGo);
  play::Answer& troops = s.expect(INPUT_NUM, "the main body's troops: all but 30 kept at Bangkok");
  troops.click(IDC_NUM_MAX);
  for (int k = 0; k < 3; ++k) troops.click(IDC_NUM_DOWN_FIRST + 4);  // -10
  troops.click(IDOK);
  plays::fleet_landing(s, main, kConvoy);
  main.click(plays::kPhaseButton).wait("the phase run to stop", plays::run_idle);
  main.look(plays::shot("campaign3_won_landing"));
  // By the South China Sea east of the Mekong's mouths (8 N, 107 E).
  plays::fleet_into_port(s, main, kConvoy, POINT{4526, 5838}, kSaigon);
  main.look([routed](HWND) {
    const TF_DATA& f = campaign().tf[0][kConvoy];
    *routed = f.way[0].x != -1 && f.dest == kSaigon;
  });
  plays::turns_until(main, 2);
  plays::land_attack(main, kPenang, kKualaLumpur);
  plays::turns_until(main, 3);
  plays::land_attack(main, kKualaLumpur, kJohore);
  plays::turns_until(main, 4);
  play::Answer assault;
  plays::land_attack(assault, kJohore, kSingapore);
  assault.click(plays::kPhaseButton).wait("the phase run to stop", plays::run_idle);
  main.repeat("Singapore taken", [] { return plays::run_idle() && japanese(kSingapore); }, assault, 24);
  main.look(plays::shot("campaign3_won_singapore"));
  plays::save_to(s, main, 1);
  plays::turns_to_the_end(main);
  plays::ending(s, "campaign3_won_ending");
  plays::exit_from_title(s);
}

TEST(CampaignsApart, Scenario02WonByTheFourBases) {
  if (kShort) GTEST_SKIP() << "a campaign to its end: the default build plays it";
  std::string saves[2];
  for (int k = 0; k < 2; ++k) {
    play::Script s("campaign 3 won");
    auto routed = std::make_shared<bool>(false);
    campaign3_won(s, routed);
    play::Harness h;
    const play::RunResult r = h.run(s, 2002);
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.exit_code, 0);
    saves[k] = save_bytes(h, "SAVE/SAVE01.DAT");
    ASSERT_FALSE(saves[k].empty());
    if (k > 0) continue;
    EXPECT_TRUE(*routed) << "the convoy is not bound for Saigon after its route was decided";
    compare_transcript("campaign3_won", r.transcript_text());
    EXPECT_NE(last_line(r).find(" end 2"), std::string::npos) << last_line(r);
    EXPECT_TRUE(played(r, "Winbgm.wav"));
  }
  EXPECT_TRUE(same_save(saves[0], saves[1])) << "one seed, two different saves";
}

// Campaign 5: the ways out of a campaign. Surrender (below the ceasefire
// limit: the surrender question) ends it with its ending; the interruption
// after an unsaved run offers the save list first (cancelled here); the
// window closed from the desktop asks to end the program, offers the save
// list (saved here) and ends the program with exit code 0.
TEST(CampaignsApart, SurrenderInterruptAndTheDesktopClose) {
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
  std::string transcripts;
  for (const Case& c : cases) {
    play::Script s(c.name);
    play::Answer& main = plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, false});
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
    transcripts += std::string("# ") + c.name + "\n" + r.transcript_text();
  }
  plays::compare_transcript("ways_out", transcripts);
}

// The desktop window's title and its close in a running campaign: the
// title is the caption the main screen sets ("モルベル４：" and the
// scenario's title) and "モルベル４" again at the title; a close while the
// run goes stops the run, asks the exit question once the phase under way
// has ended, offers the save list of the unsaved run (saved here) and ends
// the program with exit code 0.
TEST(CampaignsApart, TheDesktopCloseDuringARunStopsItAndSavesBeforeTheEnd) {
  auto fe = []() -> platform::HeadlessBackend& {
    return static_cast<platform::HeadlessBackend&>(platform::backend());
  };
  auto titles = std::make_shared<std::vector<std::string>>();
  auto campaign_title = std::make_shared<std::string>();
  play::Script s("desktop close while running");
  plays::program_start(s);
  plays::title_menu(s, "the title's caption").look([titles, fe](HWND) { titles->push_back(fe().title()); })
      .click(IDC_TITLE_NEW);
  s.expect(IDD_SCNSEL, "the scenario list").row(IDC_SHELL_LIST, 1).click(IDOK);
  s.expect(IDD_LEVEL_SEL, "the options").click(IDC_LV_NORMAL).click(IDC_LV_OK);
  s.expect(IDD_SYSTEM, "the settings").click(plays::kSysTacticalOn + 1).click(IDOK);
  s.expect(IDD_SCN_OPEN, "the opening").click_until_closed(320, 240);
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen");
  main.look([titles, campaign_title, fe](HWND) {
    titles->push_back(fe().title());
    const char* t = campaign().scn_title;
    *campaign_title = "モルベル４：" + std::string(t, strnlen(t, sizeof campaign().scn_title));
  });
  main.click(1111).close_window();
  s.expect(IDD_UNION, "end the program?").click(IDC_UNION_YES);
  s.expect(IDD_LOADGAME, "the save list of the run").row(IDC_SHELL_LIST, 1).click(IDOK);
  s.expect(IDD_UNION, "save here?").click(IDC_UNION_YES);
  play::Harness h;
  const play::RunResult r = h.run(s, 5);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(last_line(r).find(" end 7"), std::string::npos) << last_line(r);
  EXPECT_FALSE(h.read("SAVE/SAVE01.DAT").empty());
  ASSERT_EQ(titles->size(), 2u);
  EXPECT_EQ((*titles)[0], "モルベル４");
  EXPECT_EQ((*titles)[1], *campaign_title);
  EXPECT_GT(campaign_title->size(), std::string("モルベル４：").size());
}

// The desktop's close while the title menu is open: the menu gives way and
// the exit question comes at once (it does not wait for a choice in the
// menu); its yes ends the program with exit code 0.
TEST(CampaignsApart, TheDesktopCloseAtTheTitleMenuAsksAtOnce) {
  play::Script s("desktop close at the title menu");
  plays::program_start(s);
  plays::title_menu(s, "closed from the desktop").close_window();
  s.expect(IDD_UNION, "end the program?").click(IDC_UNION_YES);
  play::Harness h;
  const play::RunResult r = h.run(s, 5);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
}

// Campaign 5 at the ceasefire limit: a campaign of scenario 01 saved at
// turn 2, then five of its kind-2 bases put in Japanese hands in the file
// (the count the surrender compares with the limit of 5), loaded from the
// title and given up at once: the question is the ceasefire's, and its yes
// ends the campaign with end code 0, its ending, and back to the title.
TEST(CampaignsApart, SurrenderAtTheCeasefireLimit) {
  play::Harness h;
  {
    play::Script s("a campaign to give up later");
    play::Answer& main = plays::campaign_from_the_title(s, {1, IDC_LV_NORMAL, false});
    plays::turns_until(main, 2);
    plays::save_to(s, main, 1);
    plays::interrupt(s, main);
    plays::exit_from_title(s);
    const play::RunResult r = h.run(s, 5);
    ASSERT_TRUE(r.ok()) << r.report();
  }
  // The fixture: the saved campaign with five kind-2 bases Japanese. As a
  // capture does, each leaves the Allied ships in it behind: its lists would
  // run through the Japanese links, and a load refuses such a file.
  ASSERT_TRUE(game_load("SAVE01.DAT"));
  CampaignState& c = campaign();
  int taken = 0;
  for (int b = 0; b < BASE_MAX && taken < 5; ++b)
    if (base_counted(b) && c.base[b].kind == 2 && c.base[b].nation != 0) {
      c.base[b].nation = 0;
      for (int k = 0; k < 4; ++k) c.base[b].list_head[k] = -1;
      ++taken;
    }
  ASSERT_EQ(taken, 5);
  c.date.japan_kind2 = static_cast<i16>(c.date.japan_kind2 + taken);
  c.date.japan_held = static_cast<i16>(c.date.japan_held + taken);
  std::string bytes;
  for (const auto& b : save_blocks_build(SAVE_VERSION)) bytes.append(b.begin(), b.end());
  h.write("SAVE/SAVE01.DAT", bytes);

  play::Script s("surrender at the ceasefire limit");
  plays::program_start(s);
  plays::load_from_title(s, 0);
  plays::turn_answers(s);
  play::Answer& main = s.expect(IDD_GAME_MAIN, "the main screen, loaded");
  main.click(plays::kDiploButton).menu(plays::kMenuSurrender);
  s.expect(IDD_UNION, "accept the ceasefire?").look([](HWND w) {
    char caption[64] = {};
    GetWindowTextA(w, caption, sizeof caption);
    EXPECT_STREQ(caption, "停戦確認");
  }).click(IDC_UNION_YES);
  plays::ending(s);
  plays::exit_from_title(s);
  const play::RunResult r = h.run(s, 5);
  ASSERT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(last_line(r).find(" end 0"), std::string::npos) << last_line(r);
  plays::compare_transcript("ceasefire", r.transcript_text());
}

// The tactical game waits, handling the window's messages, while the
// program's window is minimised and then while its client area is smaller
// than the screen: the scenario chosen with the window minimised, a timer
// restores it at 800 x 600 after 5 s and gives it the whole screen 3 s later;
// the briefing opens only then. The battle is interrupted, the program left.
TEST(CampaignsApart, TheTacticalGameWaitsUntilTheWindowIsUsable) {
  struct Wait {
    DWORD minimised_at = 0, restored_at = 0, whole_at = 0, briefing_at = 0;
    bool briefing_iconic = true;
    RECT briefing_client{};
  };
  static Wait w;
  w = Wait{};
  play::Harness h;
  play::Script s("the wait for the window");
  plays::program_start(s);
  plays::turn_answers(s, true);
  plays::title_menu(s, "tactics").click(IDC_TITLE_TACTICS);
  s.expect(IDD_SCNSEL, "the tactical scenarios")
      .row(IDC_SHELL_LIST, 0)
      .look([](HWND) {
        ShowWindow(main_window(), SW_MINIMIZE);
        w.minimised_at = GetTickCount();
        SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR id, DWORD) {
          KillTimer(nullptr, id);
          ShowWindow(main_window(), SW_RESTORE);
          MoveWindow(main_window(), 0, 0, 800, 600, TRUE);
          w.restored_at = GetTickCount();
          SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR next, DWORD) {
            KillTimer(nullptr, next);
            MoveWindow(main_window(), 0, 0, 1024, 768, TRUE);
            w.whole_at = GetTickCount();
          });
        });
      })
      .click(IDOK);
  s.expect(IDD_TACTICS, "the briefing")
      .look([](HWND) {
        w.briefing_at = GetTickCount();
        w.briefing_iconic = IsIconic(main_window()) != FALSE;
        GetClientRect(main_window(), &w.briefing_client);
      })
      .right_click_at(512, 384);
  play::Answer& battle = s.expect(IDD_TACTICS, "the battle");
  plays::tac_button(battle, 3).pause(1000);
  plays::tac_button(battle, 0);
  plays::exit_from_title(s);
  const play::RunResult r = h.run(s, 7);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_NE(w.restored_at, 0u) << "no timer ran while the game waited";
  ASSERT_NE(w.whole_at, 0u) << "the wait ended before the window had the whole screen";
  EXPECT_GE(w.restored_at - w.minimised_at, 5000u);
  EXPECT_GE(w.whole_at - w.restored_at, 3000u);
  EXPECT_GE(w.briefing_at, w.whole_at);
  EXPECT_FALSE(w.briefing_iconic);
  EXPECT_EQ(w.briefing_client.right - w.briefing_client.left, 1024);
  EXPECT_EQ(w.briefing_client.bottom - w.briefing_client.top, 768);
}

// Campaign 7: the tactical game alone from the title: the first tactical
// scenario chosen, its briefing skipped, a few seconds played, suspended
// (the bar's interruption and its question); TACTICS again, the overwrite
// question, "再開", and the battle played in fast mode to its end. Its
// transcript is the dialogs and boxes met on the way and the files the
// battle left; twice from one seed to the same suspend and progress bytes.
TEST(CampaignsApart, TheTacticalGameSuspendedResumedAndEnded) {
  struct Run {
    std::string transcript, suspend, progress;
  };
  auto play_once = [] {
    Run out;
    play::Harness h;
    auto suspend = std::make_shared<std::string>();
    play::Script s("campaign 7");
    plays::program_start(s);
    plays::turn_answers(s, true);
    plays::title_menu(s, "tactics").click(IDC_TITLE_TACTICS);
    s.expect(IDD_SCNSEL, "the tactical scenarios").row(IDC_SHELL_LIST, 0).click(IDOK);
    s.expect(IDD_TACTICS, "the briefing").right_click_at(512, 384);
    play::Answer& first = s.expect(IDD_TACTICS, "the battle");
    plays::tac_button(first, 3).pause(3000);
    plays::tac_button(first, 0);
    plays::title_menu(s, "tactics again")
        .look([&h, suspend](HWND) { *suspend = h.read("SAVE/000.dat"); })
        .click(IDC_TITLE_TACTICS);
    s.expect(IDD_SCNSEL, "the tactical scenarios, one suspended").click(IDC_SCN_RESUME);
    play::Answer& resumed = s.expect(IDD_TACTICS, "the battle resumed");
    plays::tac_button(resumed, 6);
    plays::tac_button(resumed, 3);
    play::Answer wait;
    wait.pause(1000);
    resumed.repeat("the battle's end", [] { return !play::open(IDD_TACTICS); }, wait, 2000);
    plays::exit_from_title(s);
    const play::RunResult r = h.run(s, 7);
    EXPECT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(h.program().exists("SAVE/000.dat")) << "the ended battle leaves no suspend file";
    EXPECT_FALSE(suspend->empty()) << "no suspend file after the interruption";
    out.suspend = *suspend;
    out.progress = h.read("tactics/system.dat");
    EXPECT_FALSE(out.progress.empty()) << "no progress file";
    std::ostringstream t;
    for (const play::DialogSeen& d : r.dialogs)
      t << "dialog " << d.template_id << " \"" << d.caption << "\"" << (d.text.empty() ? "" : " \"" + d.text + "\"")
        << " <- " << (d.answered_by.empty() ? "nothing" : d.answered_by) << "\n";
    for (const platform::MessageBoxRecord& b : r.boxes) t << "box \"" << b.caption << "\" \"" << b.text << "\"\n";
    t << "suspend file " << out.suspend.size() << " bytes, progress file " << out.progress.size() << " bytes\n";
    out.transcript = t.str();
    return out;
  };
  const Run a = play_once();
  if (::testing::Test::HasFailure()) return;
  plays::compare_transcript("campaign7", a.transcript);  // one play in both builds
  if (kShort) return;  // the same seed's bytes: the default build's check
  const Run b = play_once();
  EXPECT_TRUE(a.suspend == b.suspend) << "one seed, two different suspend files";
  EXPECT_TRUE(a.progress == b.progress) << "one seed, two different progress files";
  EXPECT_EQ(a.transcript, b.transcript);
}

}  // namespace
