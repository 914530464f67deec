// The tactical game as a player reaches it, through the real title menu on
// the headless front end with the build's tactical content: the selection
// by progress, the briefing, a scenario played to its end, an interruption
// and its resume from "tac continue" and from the selection's "再開", the
// overwrite question, a broken suspend file, and no scenario maps at all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "game_reset.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "res_path.h"
#include "resource_ids.h"
#include "startup.h"
#include "support/dialog_fixtures.h"
#include "support/shell_fixture.h"
#include "support/tac_window_fixtures.h"
#include "support/temp_program.h"
#include "tac_battle.h"
#include "tac_data.h"
#include "tac_files.h"
#include "tac_intro.h"
#include "tac_session.h"
#include "tac_unit.h"
#include "tac_window.h"
#include "title.h"

namespace fs = std::filesystem;

namespace {

class TacTitle : public testsupport::ShellScreenTest {
 protected:
  void SetUp() override {
    ShellScreenTest::SetUp();
    tac_program().reset();
    tac_session_reset();
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
    tacwin::copy_pictures(prog_);
    const fs::path game(MORVEL_GAME_DIR);
    std::error_code ec;
    fs::copy(game / "tactics", fs::path(prog_.dir()) / "tactics",
             fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    for (const auto& e : fs::directory_iterator(game, ec))
      if (e.is_regular_file() && e.path().extension() == ".DAT")
        fs::copy_file(e.path(), fs::path(prog_.dir()) / e.path().filename(), ec);
    fs::remove(fs::path(prog_.dir()) / "tactics" / "system.dat", ec);
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(main_);
    dialogs_.reset();
    ShellScreenTest::TearDown();
    tac_session_reset();
  }
  // One briefing: clicked through, or skipped with a right click.
  static void briefing(bool skip) {
    on(IDD_TACTICS, [skip](HWND h) {
      EXPECT_NE(tac_intro_page_bitmap(), nullptr);
      if (skip) {
        SendMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, 0);
        return;
      }
      for (int i = 0; i < 20 && tac_intro_page_bitmap(); ++i) SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    });
  }
  // The battle played by the computer in fast mode until it ends.
  static void play_to_end() {
    std::vector<tacwin::Step> steps = {tacwin::press_step(6), tacwin::press_step(3)};
    for (int i = 0; i < 400; ++i) steps.push_back({1000, [i] { tacwin::backend().move(600 + i % 50, 400); }});
    tacwin::play(std::move(steps));
  }
  // TACTICS, then the selection's `act`.
  static void tactics(std::function<void(HWND)> act) {
    on(IDD_SELECTGAME, [](HWND h) { press(h, IDC_TITLE_TACTICS); });
    on(IDD_SCNSEL, std::move(act));
  }
  static int rows(HWND h) { return static_cast<int>(SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_GETCOUNT, 0, 0)); }
  bool said(const std::string& prefix) const {
    for (const std::string& t : dialogs_->texts())
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  }
  std::string suspend_bytes() const {
    std::ifstream f(fs::path(prog_.dir()) / "save" / "000.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
  HWND main_ = nullptr;
};

TEST_F(TacTitle, AScenarioFromTheTitleToItsEndUnlocksTheNext) {
  int offered = 0;
  tactics([&](HWND h) {
    offered = rows(h);
    press(h, IDOK);
  });
  briefing(false);
  play_to_end();
  EXPECT_EQ(WindowSelectGame(main_), kTitleTacNew);
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(said("戦闘終了！　")) << (dialogs_->texts().empty() ? "" : dialogs_->texts().back());
  ASSERT_TRUE(prog_.exists("tactics/system.dat"));
  EXPECT_FALSE(prog_.exists("save/000.dat"));
  // Pearl Harbour's thresholds are low: its end unlocks the next scenario.
  EXPECT_GE(+tac_program().progress, 1);
  // The next pass offers what the result unlocked.
  on(IDD_SELECTGAME, [](HWND h) {
    press(h, IDC_TITLE_TACTICS);
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  on(IDD_SCNSEL, [&](HWND h) {
    offered = rows(h);
    press(h, IDCANCEL);
  });
  EXPECT_EQ(WindowSelectGame(main_), kTitleClosed);
  EXPECT_EQ(offered, 2);
}

TEST_F(TacTitle, AnInterruptedScenarioResumesWithItsUnitsAndClock) {
  tactics([](HWND h) { press(h, IDOK); });
  briefing(true);
  tacwin::play({tacwin::press_step(3), {3000, [] {}}, tacwin::press_step(0)});
  EXPECT_EQ(WindowSelectGame(main_), kTitleTacNew);
  const std::string saved = suspend_bytes();
  ASSERT_EQ(saved.size(), 1352938u);
  TAC_CLOCK clock;
  std::memcpy(&clock, saved.data() + offsetof(TAC_SUSPEND_FILE, clock), sizeof clock);
  EXPECT_GT(clock.step_count, 0);

  // "tac continue", yes: the same units, positions and step clock.
  on(IDD_SELECTGAME, [](HWND h) { press(h, IDC_TITLE_TAC_CONTINUE); });
  bool same = false;
  tacwin::play({{0, [&] {
                   const TacSession& s = tac_session();
                   same = s.clock.step_count == clock.step_count && s.clock.tick_count == clock.tick_count;
                   for (int i = 0; i < TAC_UNIT_PLAY; ++i) {
                     TAC_UNIT u;
                     std::memcpy(&u, saved.data() + offsetof(TAC_SUSPEND_FILE, unit) + i * sizeof(TAC_UNIT), sizeof u);
                     const TAC_UNIT& now = *tac_unit(i);
                     same = same && now.type == u.type && now.x == u.x && now.y == u.y &&
                            tac_strength_now(now) == tac_strength_now(u);
                   }
                 }},
                tacwin::press_step(6), tacwin::press_step(3)});
  for (int i = 0; i < 400; ++i) tacwin::script_steps().push_back({1000, [i] { tacwin::backend().move(500 + i % 40, 420); }});
  EXPECT_EQ(WindowSelectGame(main_), kTitleTacResume);
  EXPECT_TRUE(same);
  EXPECT_TRUE(said("中断された戦術ゲームを再開しますか？"));
  // The resumed battle ended normally: the file is gone.
  EXPECT_FALSE(prog_.exists("save/000.dat"));
}

TEST_F(TacTitle, TacticsWithASuspendFileAsksAndResumesThroughItsButton) {
  // A suspended game first.
  tactics([](HWND h) { press(h, IDOK); });
  briefing(true);
  tacwin::play({tacwin::press_step(3), {1000, [] {}}, tacwin::press_step(0)});
  ASSERT_EQ(WindowSelectGame(main_), kTitleTacNew);
  ASSERT_TRUE(prog_.exists("save/000.dat"));
  dialogs_->clear();

  // No to the overwrite question: the menu stays; yes: the list with
  // "再開" enabled, which resumes.
  bool stayed = false, enabled = false;
  on(IDD_SELECTGAME, [&](HWND h) {
    dialogs_->answer_yes(false);
    press(h, IDC_TITLE_TACTICS);
    stayed = IsWindow(h) != 0;
    dialogs_->answer_yes(true);
    press(h, IDC_TITLE_TACTICS);
  });
  on(IDD_SCNSEL, [&](HWND h) {
    enabled = IsWindowEnabled(GetDlgItem(h, IDC_SCN_RESUME)) != 0;
    press(h, IDC_SCN_RESUME);
  });
  int kind = -1;
  tacwin::play({{0, [&] { kind = tac_session().launch.kind; }}, {100, [] { SendMessageA(tac_dialog()->GetHwnd(), WM_CLOSE, 0, 0); }}});
  EXPECT_EQ(WindowSelectGame(main_), kTitleTacResume);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(kind, 0);  // a resumed battle goes on as a scenario
  ASSERT_GE(dialogs_->texts().size(), 2u);
  EXPECT_EQ(dialogs_->texts()[0].rfind("中断データが存在します。", 0), 0u);
}

TEST_F(TacTitle, ABrokenSuspendFileIsRefusedWithItsReasonAndTheMenuStays) {
  prog_.write("save/000.dat", std::string(1000, '\0'));
  bool stayed = false;
  on(IDD_SELECTGAME, [&](HWND h) {
    press(h, IDC_TITLE_TAC_CONTINUE);
    stayed = IsWindow(h) != 0;
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowSelectGame(main_), kTitleClosed);
  EXPECT_TRUE(stayed);
  const auto texts = dialogs_->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[1].find("save/000.dat"), std::string::npos) << texts[1];
}

TEST_F(TacTitle, WithoutMapFilesTheSelectionSaysThereIsNoScenario) {
  std::error_code ec;
  fs::remove_all(fs::path(prog_.dir()) / "tactics" / "scnmap", ec);
  platform::message_box_log_clear();
  bool stayed = false;
  on(IDD_SELECTGAME, [&](HWND h) {
    press(h, IDC_TITLE_TACTICS);
    stayed = IsWindow(h) != 0;
    SendMessageA(h, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(WindowSelectGame(main_), kTitleClosed);
  EXPECT_TRUE(stayed);
  ASSERT_FALSE(platform::message_box_log().empty());
  EXPECT_EQ(platform::message_box_log().back().text, "シナリオが見つかりません");
}

}  // namespace
