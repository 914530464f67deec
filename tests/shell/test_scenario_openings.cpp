// The campaign's scenarios in the shell with the files the build wrote: the
// scenario list shows thirteen titles with no file box, and the opening of
// each of 02-12 shows its title picture and every page with no error box.
// MORVEL_SHOT_DIR names a folder for pictures of the list and the openings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "game_reset.h"
#include "officer.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "res_path.h"
#include "scn_load.h"
#include "shell_dialogs.h"
#include "support/shell_fixture.h"
#include "support/temp_program.h"

namespace {

namespace fs = std::filesystem;

// `act` runs once the dialog has been shown (painted).
void when_shown(int id, std::function<void(HWND)> act) {
  platform::DialogResponder r;
  r.template_id = id;
  r.on_shown = std::move(act);
  platform::add_dialog_responder(std::move(r));
}

std::string shot(const std::string& name) {
  const char* dir = getenv("MORVEL_SHOT_DIR");
  return dir && *dir ? std::string(dir) + "/" + name : std::string();
}

class ScenarioShell : public testsupport::ShellScreenTest {
 protected:
  void SetUp() override {
    ShellScreenTest::SetUp();
    platform::message_box_log_clear();
    // The scenarios' main files and opening pages from the game folder.
    testsupport::copy_game_folders(prog_.dir(), {"scenario"});
  }
  void TearDown() override {
    ShellScreenTest::TearDown();
    scn_no_set(0);
  }
};

TEST_F(ScenarioShell, TheListShowsThirteenTitles) {
  int rows = 0;
  std::string titles[13];
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  when_shown(IDD_SCNSEL, [&](HWND h) {
    rows = static_cast<int>(SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < 13 && i < rows; ++i) {
      char t[64] = {};
      SendDlgItemMessageA(h, IDC_SCN_LIST_HIDDEN, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t));
      titles[i] = t;
    }
    SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, 9, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SHELL_LIST, LBN_SELCHANGE), 0);
    UpdateWindow(h);
    if (!shot("list.png").empty()) fe.dump_png(shot("list.png"));
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  WindowScnSel(nullptr);
  EXPECT_EQ(rows, 13);
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(titles[i].empty()) << i;
  for (const auto& b : platform::message_box_log()) ADD_FAILURE() << b.caption << ": " << b.text;
}

TEST_F(ScenarioShell, EveryOpeningShowsItsPages) {
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  for (int no = 2; no <= 12; ++no) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "scenario/SC_%02d_O.CTF", no);
    int pages = 0;
    char dir[32];
    std::snprintf(dir, sizeof dir, "scenario/SC_%02d_O", no);
    for (const auto& e : fs::directory_iterator(fs::path(prog_.dir()) / dir))
      pages += e.path().extension() == ".dat";
    EXPECT_GE(pages, 2) << no;
    scn_no_set(no);
    when_shown(IDD_SCN_OPEN, [&fe, no, pages](HWND h) {
      // The title picture, each page, then the end, one click each.
      for (int k = 0; k < pages + 3; ++k) {
        SendMessageA(h, WM_LBUTTONUP, 0, 0);
        const std::string name = "opening" + std::to_string(no) + (k == 0 ? "" : "p") + ".png";
        if (k < 2 && (no == 2 || no == 5 || no == 12) && !shot(name).empty()) {
          UpdateWindow(h);
          fe.dump_png(shot(name));
        }
      }
    });
    EXPECT_EQ(WindowScnOpen(nullptr, stem), IDOK) << no;
    platform::clear_dialog_responders();
  }
  for (const auto& b : platform::message_box_log()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
