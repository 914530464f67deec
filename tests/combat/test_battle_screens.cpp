// The battle screens headless: the common dialogs answer the narrations and
// messages, the land battle's command is scripted, the loss summary is
// clicked shut. The tables, the transcript (head lines, music), the texts
// shown, the launch record with the tactical switch on, the position memory,
// skip clicks, a missing picture and a null block.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "battle_clips.h"
#include "battle_fixtures.h"
#include "battle_frame.h"
#include "battle_log.h"
#include "battle_screens.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/backend.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "ship_loss.h"
#include "tac_window.h"
#include "support/dialog_fixtures.h"
#include "support/golden.h"
#include "support/temp_program.h"
#include "screen_crops.h"

namespace {

class BattleScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::use_virtual_clock();
    platform::set_dialogs_interactive(false);
    platform::message_box_log_clear();
    fx::empty_campaign();
    campaign().env.movies = 0;
    campaign().env.tactical = 0;
    campaign().env.track = 3;
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
    tac_launch_record_reset();
    battle_screens_reset();
    battle_transcript_sink(&log_);
  }
  void TearDown() override {
    battle_transcript_sink(nullptr);
    dialogs_.reset();
  }
  bool logged(const std::string& line) const { return log_.find(line + "\n") != std::string::npos; }

  // Fleet battle: Japanese fleet 0 (one battleship) against Allied fleet 1
  // of two destroyers that sink in the first volley.
  void fleet_fixture() {
    btlfx::war_class(0, 0, TYPE_BATTLESHIP, 1000, 250, 50, 0, 0, 25, 4);
    btlfx::war_class(1, 1, TYPE_DESTROYER, 100, 10, 10, 0, 0, 35, 21);
    fx::fleet(0, 0, "第一艦隊").stance = 6;
    fx::fleet(1, 1, "TF-1").stance = 6;
    btlfx::fleet_ship(0, 0, 0, 0, ST_INTACT, "大和");
    for (int i = 0; i < 2; ++i) btlfx::fleet_ship(1, 1, 200 + i, 1, ST_INTACT, "DD");
  }

  // The loss summary's only answer: its client area against the golden
  // frame `golden`, then the mouse message `close` at `at` to shut it.
  static void answer_summary(const char* golden, UINT close, LPARAM at) {
    platform::clear_dialog_responders();
    platform::DialogResponder r;
    r.template_id = IDD_BAT09;
    r.on_open = [golden, close, at](HWND h) {
      UpdateWindow(h);
      RECT c{};
      GetClientRect(h, &c);
      POINT o{0, 0};
      ClientToScreen(h, &o);
      EXPECT_TRUE(testsupport::MatchesGolden(platform::screen(), o.x, o.y, c.right, c.bottom, golden));
      SendMessageA(h, close, 0, at);
    };
    platform::add_dialog_responder(r);
  }

  testsupport::TempProgram program_;
  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
  std::string log_;
};

TEST_F(BattleScreens, FleetBattleRunsTheSummaryAndPutsTheMusicBack) {
  fleet_fixture();
  kv::srand(3);
  WindowBAT08(0, 1, 0);
  EXPECT_EQ(+campaign().tf[1][1].exists, 0);
  EXPECT_TRUE(logged("WindowBAT08 a 0 b 1 side 0")) << log_;
  EXPECT_TRUE(logged("  music 12")) << log_;
  EXPECT_TRUE(logged("  music 3")) << log_;
  EXPECT_EQ(dialogs_->summaries(), 1);
  const auto texts = dialogs_->texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "敵艦隊は全滅す！");
  EXPECT_EQ(tac_launch_calls(), 0);
  EXPECT_TRUE(platform::message_box_log().empty()) << platform::message_box_log()[0].text;
  EXPECT_EQ(+ships_lost_count(campaign().sunk_side[1], TYPE_DESTROYER, 1), 2);
}

// The panels of the submarine, fleet, bombardment and land screens against
// golden frames, as they stand at the screen's last message or its summary
// (the summary itself hidden): strips, tables, strengths, factors.
TEST_F(BattleScreens, PanelsAgainstTheirGoldenFrames) {
  struct Case {
    const char* name;
    std::function<void()> fight;
    std::initializer_list<btlfx::Crop> crops;
  };
  const btlfx::Crop top{0, 0, 640, 24}, lower{0, 264, 640, 276};
  const Case cases[] = {
      {"bat07_submarine",
       [] {
         btlfx::convoy_under_attack();
         kv::srand(5);
         WindowBAT07(3, 2, 0);
       },
       {top, lower}},
      {"bat08_fleet",
       [this] {
         fleet_fixture();
         kv::srand(3);
         WindowBAT08(0, 1, 0);
       },
       {top, lower}},
      {"bat17_bombardment",
       [] {
         btlfx::war_class(0, 0, TYPE_BATTLESHIP, 1000, 60);
         fx::fleet(0, 0, "第二艦隊").target = 1;
         btlfx::fleet_ship(0, 0, 0, 0);
         BS_DATA& b = fx::base(20, 2, "Wake");
         b.troops[0] = 12;
         b.troops[1] = 3;
         b.defences = 20;
         kv::srand(1);
         WindowBAT17(0, 20, 0);
       },
       {top, lower}},
      {"bat05_land",
       [this] {
         LAND_ORDER& o = btlfx::land_attack(10, "ブナ", 180, 20, "モレスビー", 120, 60, 1);
         o.ammo = 400;
         o.supplies = 400;
         dialogs_->land_stop(false);
         kv::srand(4);
         WindowBAT05(0, 0);
       },
       {{0, 0, 640, 480}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx::empty_campaign();
    campaign().env.movies = 0;
    campaign().env.track = 3;
    battle_screens_reset();
    HWND screen = nullptr;
    platform::Image16 last;
    const auto keep = [&] {
      if (screen != nullptr) last = btlfx::stacked(screen, c.crops);
    };
    dialogs_->battle_open([&](int id, HWND h) {
      if (id == IDD_BAT06) screen = h;
      if (id == IDD_BAT09) {
        ShowWindow(h, SW_HIDE);
        keep();
      }
    });
    dialogs_->before_answer([&](const dlgfx::Shown&) { keep(); });
    c.fight();
    ASSERT_GT(last.width, 0);
    EXPECT_TRUE(testsupport::match_golden_file(
        last, (std::filesystem::path(testsupport::golden_dir()) / (std::string(c.name) + ".png")).string(),
        testsupport::golden_out_dir(), c.name));
  }
  dialogs_->battle_open(nullptr);
  dialogs_->before_answer(nullptr);
}

TEST_F(BattleScreens, TacticalSwitchOnOffersTheBattleAndTheScreenStillRuns) {
  fleet_fixture();
  campaign().env.tactical = 1;
  kv::srand(3);
  WindowBAT08(0, 1, 0);
  ASSERT_EQ(tac_launch_calls(), 1);
  const TAC_LAUNCH& l = tac_last_launch();
  EXPECT_EQ(+l.kind, 3);
  EXPECT_EQ(+l.map_switch, 1);
  EXPECT_TRUE(l.map_no == 200 || l.map_no == 201);
  EXPECT_EQ(+l.force_a.unit, 0);
  EXPECT_EQ(+l.force_b.unit, 1);
  EXPECT_EQ(+l.force_b.side, 1);
  EXPECT_EQ(dialogs_->summaries(), 1);

  // The submarine battle too.
  fx::subm_class(1, 0, 30).set_torpedo(60);
  fx::subfleet(1, 4, "SS");
  btlfx::sub_boat(1, 4, 900, 0);
  fx::fleet(0, 0, "第一艦隊");
  btlfx::fleet_ship(0, 0, 0, 0, ST_INTACT, "大和");
  WindowBAT07(0, 4, 1);
  ASSERT_EQ(tac_launch_calls(), 2);
  EXPECT_EQ(+tac_last_launch().kind, 2);
  EXPECT_EQ(+tac_last_launch().force_a.side, 1);
  EXPECT_EQ(+tac_last_launch().force_a.unit, 4);
  EXPECT_TRUE(logged("  music 13")) << log_;
  EXPECT_EQ(dialogs_->summaries(), 2);
}

TEST_F(BattleScreens, LandBattleCommandAndNarration) {
  BS_DATA& src = fx::base(10, 0, "src");
  src.troops[0] = 100;
  src.road[0] = 20;
  src.road_class[0] = 0;
  fx::base(20, 2, "dst").troops[0] = 40;
  bs_data_get(20).defences = 250;
  LAND_ORDER& o = campaign().land_order[0][0];
  o.set_in_use(1);
  o.set_source(10);
  o.set_target(20);
  o.troops = 100;
  dialogs_->land_stop(true);
  // Stopping is overruled half the time; a seed where it is not.
  for (std::uint32_t seed = 1;; ++seed) {
    kv::srand(seed);
    if (kv::rand() % 100 >= 50) {
      kv::srand(seed);
      break;
    }
  }
  WindowBAT05(0, 0);
  EXPECT_EQ(dialogs_->land_commands(), 1);
  EXPECT_TRUE(logged("  music 10")) << log_;
  EXPECT_EQ(dialogs_->texts(), (std::vector<std::string>{"　退却します。　"}));
  EXPECT_EQ(+bs_data_get(20).nation, 2);
}

TEST_F(BattleScreens, BombardmentTellsTheStartAndTheEnd) {
  btlfx::war_class(0, 0, TYPE_BATTLESHIP, 1000, 60);
  fx::fleet(0, 0, "第二艦隊").target = 1;
  btlfx::fleet_ship(0, 0, 0, 0);
  fx::base(20, 2, "Wake").troops[0] = 5;
  kv::srand(1);
  WindowBAT17(0, 20, 0);
  const auto texts = dialogs_->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "第二艦隊より入電、「Wakeに突入す」");
  EXPECT_EQ(texts[1], "艦砲射撃終了！");
  EXPECT_TRUE(logged("  music 8")) << log_;
  // A base of the bombarding side is not shelled.
  log_.clear();
  bs_data_get(20).nation = 0;
  WindowBAT17(0, 20, 0);
  EXPECT_EQ(log_, "WindowBAT17 tf 0 base 20 side 0\n");
}

TEST_F(BattleScreens, AMissingPictureIsReportedAndTheBattleStillFought) {
  fleet_fixture();
  std::filesystem::remove(program_.dir() + "bmp/back/bat08.bmp");
  kv::srand(3);
  WindowBAT08(0, 1, 0);
  EXPECT_EQ(+campaign().tf[1][1].exists, 0);
  EXPECT_FALSE(platform::message_box_log().empty());
  EXPECT_EQ(dialogs_->summaries(), 0);
  EXPECT_TRUE(dialogs_->texts().empty());
}

INT_PTR CALLBACK run_null(HWND h, UINT m, WPARAM w, LPARAM l) { return DlgBAT07(h, m, w, l); }

TEST_F(BattleScreens, ANullBlockEndsTheScreen) {
  const INT_PTR r = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_BAT06), nullptr, run_null, 0);
  EXPECT_EQ(r, 0);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "lParam = NULL");
  EXPECT_EQ(platform::message_box_log()[0].caption, "DlgBAT07():WM_INITDIALOG");
}

TEST_F(BattleScreens, PositionIsRememberedAndClicksSkip) {
  fleet_fixture();
  // This test's own answer to the screen comes first; the narration and
  // the summary are answered after it.
  platform::clear_dialog_responders();
  RECT first{}, second{};
  platform::DialogResponder r;
  r.template_id = IDD_BAT06;
  r.once = false;
  int opened = 0;
  r.on_open = [&](HWND h) {
    RECT& at = opened++ == 0 ? first : second;
    GetWindowRect(h, &at);
    if (opened == 1) MoveWindow(h, 10, 20, at.right - at.left, at.bottom - at.top, FALSE);
    // A click while busy only sets the skip flag.
    SendMessageA(h, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(IsWindow(h));
  };
  platform::add_dialog_responder(r);
  platform::DialogResponder msg = platform::respond_end(IDD_WIN_MSG, 1);
  msg.once = false;
  platform::add_dialog_responder(msg);
  platform::DialogResponder summary;
  summary.template_id = IDD_BAT09;
  summary.once = false;
  summary.on_open = [](HWND h) { SendMessageA(h, WM_LBUTTONUP, 0, 0); };
  platform::add_dialog_responder(summary);
  kv::srand(3);
  WindowBAT08(0, 1, 0);
  fleet_fixture();
  WindowBAT08(0, 1, 0);
  ASSERT_EQ(opened, 2);
  EXPECT_EQ(+first.left, (1024 - (first.right - first.left)) / 2);
  EXPECT_EQ(+second.left, 10);
  EXPECT_EQ(+second.top, 20);
  // A new campaign centres them again.
  battle_screens_reset();
  fleet_fixture();
  WindowBAT08(0, 1, 0);
  EXPECT_EQ(opened, 3);
}

TEST_F(BattleScreens, SummaryCountsAgainstItsGoldenFrame) {
  fx::ship_class(1, 1, TYPE_DESTROYER, 100);
  fx::ship_class(0, 2, TYPE_CARRIER, 300);
  fx::ship(1, 5, KIND_WARSHIP, 1);
  fx::ship(1, 6, KIND_WARSHIP, 1);
  fx::ship(0, 7, KIND_CARRIER, 2);
  fx::ship(0, 8, KIND_SUBMARINE, 1);  // counted as a submarine whatever class 1 is
  sunk_list_clear(1, 0);
  sunk_list_clear(1, 1);
  sunk_list_add(5, 1, 1);
  sunk_list_add(6, 1, 1);
  sunk_list_add(7, 1, 0);
  sunk_list_add(8, 1, 0);
  EXPECT_EQ(+ships_lost_count(campaign().sunk_side[0], 13, 0), 1);
  EXPECT_EQ(+ships_lost_count(campaign().sunk_side[0], TYPE_DESTROYER, 0), 0);
  EXPECT_EQ(+ships_lost_count(campaign().sunk_side[0], TYPE_CARRIER, 0), 1);
  answer_summary("bat09_mode0", WM_RBUTTONUP, 0);
  EXPECT_EQ(WindowBAT09(nullptr, 0, 0), 1);
}

// One side's summary (mode 1) for the Allies from an empty sunk list: 0 in
// every row of the column at x 140, and 0 in the Japanese column too (a
// strike on an Allied fleet sinks no Japanese ship), white on the dark
// cells; a left click in a corner closes it.
TEST_F(BattleScreens, OneSidesSummaryOfAnEmptyListAndAClickAnywhere) {
  sunk_list_clear(0, 0);
  answer_summary("bat09_mode1_allied", WM_LBUTTONUP, MAKELPARAM(1, 1));
  EXPECT_EQ(WindowBAT09(nullptr, 1, 1), 1);
}

}  // namespace
