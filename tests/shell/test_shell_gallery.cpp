// The shell's screens and the common message windows as the player meets
// them at the start of a campaign: each opened in a typical state, written
// into the gallery and measured (support/screen_check.h). The options are
// looked at twice: as a new campaign sets them and in their view-only copy
// from the system menu.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "kv_error.h"
#include "officer.h"
#include "platform/dialog_responders.h"
#include "platform/headless.h"
#include "resource_ids.h"
#include "save_game.h"
#include "shell_dialogs.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/screen_check.h"
#include "support/shell_fixture.h"
#include "title.h"
#include "window_message.h"

namespace {

class ShellGallery : public testsupport::ShellScreenTest {};

TEST_F(ShellGallery, EachShellScreenAsDrawn) {
  using screens::shoot;
  // The reports the screens make on the way are answered and kept.
  std::vector<std::string> reports;
  platform::DialogResponder report;
  report.template_id = IDD_WIN_MSG;
  report.once = false;
  report.on_open = [&reports](HWND h) {
    reports.push_back(common_dialog_text(h) ? common_dialog_text(h) : "");
    EndDialog(h, 1);
  };
  platform::add_dialog_responder(report);
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                              nullptr);
  platform::add_dialog_responder(shoot(IDD_SELECTGAME, "title_menu", {}, kTitleClosed));
  WindowSelectGame(main);

  // Two saved games in the list.
  fx::empty_ship_lists();
  CampaignState& c = campaign();
  c.date.turn = 7;
  ASSERT_TRUE(game_save("SAVE07.DAT"));
  c.date.turn = 2;
  ASSERT_TRUE(game_save("SAVE02.DAT"));
  platform::add_dialog_responder(shoot(IDD_LOADGAME, "load_list", {}, IDCANCEL));
  WindowLoadGame(nullptr);
  platform::add_dialog_responder(shoot(IDD_LOADGAME, "save_list", {}, IDCANCEL));
  WindowSaveGame(nullptr);

  scnfx::Folders folders;
  for (int n = 0; n < 13; ++n) {
    auto scn = std::make_unique<scnfx::Scenario>();
    const std::string title = "第" + std::to_string(n) + "シナリオ　南方作戦";
    std::memcpy(scn->main.title, title.c_str(), std::min(title.size(), sizeof scn->main.title - 1));
    char file[32];
    std::snprintf(file, sizeof file, "SC_%02d.DAT", n);
    scn->write(prog_, file);
  }
  platform::add_dialog_responder(shoot(IDD_SCNSEL, "scenario_list", [](HWND h) {
    SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, 1, 0);
  }));
  WindowScnSel(nullptr);

  LEVEL_DATA level{};
  platform::add_dialog_responder(shoot(IDD_LEVEL_SEL, "options"));
  WindowLvSel(nullptr, &level, 0);
  platform::add_dialog_responder(shoot(IDD_LEVEL_SEL, "options_view_only", {}, IDOK));
  WindowLvSel(nullptr, &level, 1);
  platform::add_dialog_responder(shoot(IDD_SYSTEM, "settings"));
  WindowSystem(nullptr, 0);
  i32 track = 3;
  platform::add_dialog_responder(shoot(IDD_BGMSEL, "music"));
  WindowBGMSEL(nullptr, &track);

  // The presentations: scenario 01's opening at its title picture and its
  // first page, and the ending of a victory.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(prog_.dir()) / "scenario", ec);
  fs::create_directories(fs::path(prog_.dir()) / "bmp", ec);
  for (const char* folder : {"scenario/SC_01_O", "scenario/sc_00_e", "bmp/scn"})
    fs::copy(fs::path(MORVEL_GAME_DIR) / folder, fs::path(prog_.dir()) / folder, fs::copy_options::recursive, ec);
  scn_no_set(1);
  platform::add_dialog_responder(
      shoot(IDD_SCN_OPEN, "opening_title", [](HWND h) { SendMessageA(h, WM_LBUTTONUP, 0, 0); }, IDOK));
  WindowScnOpen(nullptr, "scenario/SC_01_O.CTF");
  platform::add_dialog_responder(shoot(IDD_SCN_OPEN, "opening_page", [](HWND h) {
    for (int k = 0; k < 3; ++k) SendMessageA(h, WM_LBUTTONUP, 0, 0);
  }, IDOK));
  WindowScnOpen(nullptr, "scenario/SC_01_O.CTF");
  scn_no_set(0);
  platform::add_dialog_responder(shoot(IDD_SCN_OPEN, "ending", {}, IDOK));
  WindowScnEnd(nullptr, 1);

  for (const std::string& r : reports) std::printf("report: %s\n", r.c_str());
  platform::clear_dialog_responders();

  // The common windows: the sound device's error, a short report and a
  // long one of three lines.
  platform::add_dialog_responder(screens::shoot_box("Error", "box_sound_error"));
  kvCDirectSoundError(0, nullptr).Report(nullptr, nullptr);
  platform::add_dialog_responder(shoot(IDD_WIN_MSG, "message", {}, 1));
  WindowMessage("第一艦隊が入港しました", 0, 1, nullptr, nullptr);
  platform::add_dialog_responder(shoot(IDD_WIN_MSG, "message_long", {}, 1));
  WindowMessage("第一艦隊は敵艦隊と交戦しました\n第二艦隊は敵艦隊を追撃しました\n第三艦隊は港へ帰還しました", 0, 1,
                nullptr, nullptr);
  DestroyWindow(main);
  EXPECT_EQ(platform::dialog_responders_left(), 0u);
}

}  // namespace
