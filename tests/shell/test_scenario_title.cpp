// Each campaign scenario started from the title as a player starts it: the
// title menu's new campaign, the scenario list's row, the options and the
// settings, the opening page by page, then the main screen, where 20 turns
// (or up to the scenario's last turn) run with the computer side on. Two runs from one seed give the same
// tables, and no internal error box or failed dialog appears on the way.
// MORVEL_SHOT_DIR names a folder for pictures of the list, the opening and
// the main screen of each start, for a look.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "campaign_state.h"
#include "game_main.h"
#include "game_reset.h"
#include "officer.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "res_path.h"
#include "resource_ids.h"
#include "scn_load.h"
#include "support/sanitized.h"
#include "support/temp_program.h"
#include "support/turn_driver.h"
#include "title.h"

namespace {

namespace fs = std::filesystem;

// Twenty turns, in two runs from one seed. Under the address sanitizer,
// where the battle screens' frames draw about ten times slower, one run of
// two turns, so that a start stays within a few seconds there too (the
// runs' agreement is the default build's to check).
constexpr int kTurns = testsupport::kSanitized ? 2 : 20;
constexpr bool kTwice = !testsupport::kSanitized;

// Writes the frame as <MORVEL_SHOT_DIR>/<name>.png when that is set.
void shot(HWND h, const std::string& name) {
  const char* dir = getenv("MORVEL_SHOT_DIR");
  if (!dir || !*dir) return;
  UpdateWindow(h);
  static_cast<platform::HeadlessBackend&>(platform::backend()).dump_png(std::string(dir) + "/" + name + ".png");
}

void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void respond(int id, std::function<void(HWND)> open, std::function<void(HWND)> shown = nullptr) {
  platform::DialogResponder r;
  r.template_id = id;
  r.on_open = std::move(open);
  r.on_shown = std::move(shown);
  platform::add_dialog_responder(std::move(r));
}

struct TitleRun {
  int opening_clicks = 0;
  bool main_screen = false;
  int first_turn = 0, last_turn = 0;
  bool ended = false;  // by time or a decision before the 20 turns
  std::string tables;
};

class ScenarioFromTitle : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::set_dialogs_interactive(false);
    // The game folder's files and folders, linked (nothing of them is
    // written): the scenarios, their openings, the pictures, the events.
    const fs::path game(MORVEL_GAME_DIR);
    for (const auto& e : fs::directory_iterator(game)) {
      if (e.path().filename() == "morvel4") continue;
      fs::create_symlink(e.path(), fs::path(prog_.dir()) / e.path().filename());
    }
    prog_folder_init();
    second_folder_init();
  }
  // The common dialogs' responders (turndrv::dialogs()) stay for the
  // program; the ones of a start are used once.
  void TearDown() override {
    platform::dialog_failures_clear();
    platform::wm_reset();
    game_main_seed_fix(-1);
    scn_no_set(0);
  }

  // One start from the title with the generator seeded by the main screen.
  TitleRun start(int no, int seed) {
    TitleRun run;
    game_state_reset();
    turndrv::dialogs().clear();
    turndrv::dialogs().defaults();
    turndrv::dialogs().answer_yes(false);
    platform::use_virtual_clock();
    platform::dialog_failures_clear();
    platform::message_box_log_clear();
    HWND main = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                                nullptr);
    respond(IDD_SELECTGAME, [](HWND h) { press(h, IDC_TITLE_NEW); });
    const std::string nn = std::string(no < 10 ? "0" : "") + std::to_string(no);
    respond(IDD_SCNSEL, nullptr, [no, nn](HWND h) {
      SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, no, 0);
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SHELL_LIST, LBN_SELCHANGE), 0);
      shot(h, "list" + nn);
      press(h, IDOK);
    });
    respond(IDD_LEVEL_SEL, [](HWND h) { press(h, IDC_LV_OK); });
    respond(IDD_SYSTEM, [](HWND h) { press(h, IDOK); });
    // The title picture, each page and the end, one click each.
    respond(IDD_SCN_OPEN, nullptr, [&run, nn](HWND h) {
      while (IsWindow(h) && run.opening_clicks < 64) {
        if (run.opening_clicks < 5) shot(h, "opening" + nn + "_" + std::to_string(run.opening_clicks));
        SendMessageA(h, WM_LBUTTONUP, 0, 0);
        ++run.opening_clicks;
      }
    });
    respond(IDD_GAME_MAIN, nullptr, [&run, nn](HWND h) {
      run.main_screen = true;
      shot(h, "main" + nn);
      // Battles on their own screens, not in the tactical game.
      campaign().env.tactical = 0;
      run.first_turn = campaign().date.turn;
      const int target = run.first_turn + kTurns;
      for (int guard = 0; guard < 8 * kTurns && campaign().date.turn < target && !game_ended; ++guard) {
        run_request_turn();
        for (int k = 0; k < 12 && run_stopped == 0 && !game_ended; ++k) phase_proc(nullptr);
      }
      run.last_turn = campaign().date.turn;
      run.ended = game_ended != 0;
      run.tables = turndrv::Driver::table_bytes();
      // Leaves the campaign as the player's quit does: no ending.
      end_code = 7;
      EndDialog(h, 99);
    });
    game_main_seed_fix(seed);
    WindowSelectGame(main);
    DestroyWindow(main);
    for (const auto& f : platform::dialog_failures()) ADD_FAILURE() << no << " dialog " << f.template_id << ": " << f.message;
    for (const auto& b : platform::message_box_log()) ADD_FAILURE() << no << " " << b.caption << ": " << b.text;
    return run;
  }
  testsupport::TempProgram prog_;
};

TEST_P(ScenarioFromTitle, OpeningMainScreenAndTurnsTwiceAlike) {
  const int no = GetParam();
  const TitleRun first = start(no, 2024);
  EXPECT_GE(first.opening_clicks, 3) << no;
  ASSERT_TRUE(first.main_screen) << no;
  EXPECT_EQ(scn_no_get(), no);
  EXPECT_TRUE(first.ended || first.last_turn >= first.first_turn + kTurns) << no << ": " << first.last_turn;
  EXPECT_GT(first.last_turn, first.first_turn) << no;
  if (!kTwice) return;
  const TitleRun second = start(no, 2024);
  ASSERT_TRUE(second.main_screen) << no;
  EXPECT_EQ(second.last_turn, first.last_turn) << no;
  EXPECT_TRUE(second.tables == first.tables) << no << ": the same seed gave other tables";
}

INSTANTIATE_TEST_SUITE_P(All, ScenarioFromTitle, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return std::string("SC") + (p.param < 10 ? "0" : "") + std::to_string(p.param);
                         });

}  // namespace
