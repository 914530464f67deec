// The shell's screens on the headless front end: the title menu, the load
// and save lists, the scenario list and a bad scenario file, the options
// and their presets, the settings and the music selection, the opening and
// the ending.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_back.h"
#include "game_reset.h"
#include "officer.h"
#include "options.h"
#include "phase_clock.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "res_path.h"
#include "save_game.h"
#include "shell_dialogs.h"
#include "startup.h"
#include "support/dialog_fixtures.h"
#include "support/model_fixtures.h"
#include "support/scn_fixtures.h"
#include "support/shell_fixture.h"
#include "support/temp_program.h"
#include "title.h"

namespace {

// Drives the shell's windows without a player and checks what they return, what they change in the
// campaign and what they tell the player. Each test first registers with on() what is to happen in
// a dialog, then calls the Window... function, which runs that dialog before it returns; results
// therefore travel out through captured variables, the campaign state, or the two logs. Common
// dialogs are answered and recorded by dialogs_, while plain message boxes go to the platform's
// own log. Files a test needs must be in the temporary program folder before the window opens.
class ShellUi : public testsupport::ShellScreenTest {
 protected:
  void SetUp() override {
    ShellScreenTest::SetUp();
    // Must follow the base SetUp: clear() also installs the dialog pictures into the program
    // folder current at that moment, and dialogs_ was constructed before SetUp ran.
    dialogs_.clear();
  }
  dlgfx::CommonDialogs dialogs_;
};

// ---- load and save lists ------------------------------------------------------------

TEST_F(ShellUi, AnEmptySaveFolderSaysSoAndLoadsNothing) {
  EXPECT_EQ(WindowLoadGame(nullptr), 0);
  // texts() holds only the common dialogs, so this exact list also proves that no load question
  // was asked.
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"セーブされたファイルが見つかりません。"}));
}

// Slot 07 is written before slot 02, so finding 02 in the first row shows that the list goes by
// slot and not by time of saving.
TEST_F(ShellUi, TheLoadListShowsTheSlotsInOrderAndLoadsTheChosenOne) {
  // A load reads the event files again.
  ASSERT_TRUE(scnfx::install_events(prog_, std::string(MORVEL_GAME_DIR) + "/"));
  fx::empty_ship_lists();
  campaign().date.turn = 7;
  ASSERT_TRUE(game_save("SAVE07.DAT"));
  campaign().date.turn = 2;
  ASSERT_TRUE(game_save("SAVE02.DAT"));
  // A turn that neither file holds: reading 2 afterwards can only come from the loaded slot.
  campaign().date.turn = 40;
  dialogs_.clear();
  int rows = 0;
  on(IDD_LOADGAME, [&](HWND h) {
    char caption[64] = {};
    GetWindowTextA(h, caption, sizeof caption);
    // Loading and saving share one dialog template, so the caption is what tells the two apart.
    EXPECT_STREQ(caption, "戦史ゲームの再開");
    rows = static_cast<int>(SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_GETCOUNT, 0, 0));
    press(h, IDOK);  // the first row: slot 02
  });
  EXPECT_EQ(WindowLoadGame(nullptr), 1);
  EXPECT_EQ(rows, 2);
  // The unary plus hands the macro a promoted copy, so it neither binds a reference to the field
  // nor prints a narrow integer as a character.
  EXPECT_EQ(+campaign().date.turn, 2);
  EXPECT_EQ(dialogs_.texts().front(), "ロードしますか？");
}

// Rows stand for slot numbers whether or not a file exists: row 1 meets the SAVE01 written here
// and gets the overwrite question, row 5 is free, gets the plain one and ends up as SAVE05.
TEST_F(ShellUi, TheSaveListHoldsEverySlotAndAsksBeforeOverwriting) {
  ASSERT_TRUE(game_save("SAVE01.DAT"));
  dialogs_.clear();
  struct Case {
    int row;
    const char* question;
  };
  for (const Case& c : {Case{1, "上書きセーブしてもよろしいですか？"}, Case{5, "セーブしますか？"}}) {
    SCOPED_TRACE(c.row);
    // Forgets the previous case's dialogs, so that front() below is this case's question.
    dialogs_.clear();
    int rows = 0;
    on(IDD_LOADGAME, [&](HWND h) {
      rows = static_cast<int>(SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_GETCOUNT, 0, 0));
      SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, static_cast<WPARAM>(c.row), 0);
      // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE that a
      // player's click would cause is sent by hand.
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SHELL_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_SHELL_LIST)));
      press(h, IDOK);
    });
    EXPECT_EQ(WindowSaveGame(nullptr), 1);
    EXPECT_EQ(rows, 100);
    ASSERT_FALSE(dialogs_.texts().empty());
    EXPECT_EQ(dialogs_.texts().front(), c.question);
  }
  EXPECT_TRUE(prog_.exists("save/SAVE05.DAT"));
}

// ---- the scenario list and a new campaign ---------------------------------------------

TEST_F(ShellUi, TheScenarioListHasThirteenRowsAndRowFiveIsScenarioFive) {
  scnfx::Folders folders;
  auto scn = std::make_unique<scnfx::Scenario>();
  // Nine bytes: the eight characters and the terminating zero.
  std::memcpy(scn->main.title, "row five", 9);
  scn->write(prog_, "SC_05.DAT");
  int rows = 0;
  char title[32] = {};
  on(IDD_SCNSEL, [&](HWND h) {
    rows = static_cast<int>(SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_GETCOUNT, 0, 0));
    // The title is read back from the hidden list, whose row 5 has to match row 5 of the visible
    // one.
    SendDlgItemMessageA(h, IDC_SCN_LIST_HIDDEN, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(title));
    SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, 5, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SHELL_LIST, LBN_SELCHANGE), 0);
    press(h, IDOK);
  });
  // Only SC_05 is written, and each row whose file cannot be read raises a message box while the
  // list is made; this answers them. It is taken off again after the call so that it does not
  // outlive the test.
  platform::set_message_box_responder([](const platform::MessageBoxRecord&) { return IDOK; });
  EXPECT_EQ(WindowScnSel(nullptr), IDOK);
  platform::set_message_box_responder(nullptr);
  EXPECT_EQ(rows, 13);
  EXPECT_STREQ(title, "row five");
  EXPECT_STREQ(scn_chosen_file(), "SC_05.DAT");
  EXPECT_EQ(scn_chosen_row(), 5);
}

// The list tolerates a broken file and still lets its row be chosen; the refusal comes only from
// new_game_start. Hence the selection must return IDOK first, and the campaign must then be
// untouched.
TEST_F(ShellUi, ABadScenarioFileIsSaidAndTheTitleMenuComesBack) {
  // A list row needs 203 bytes of the file, so with 100 the head is already cut short.
  prog_.write("scenario/SC_03.DAT", std::string(100, 'x'));  // far too short
  on(IDD_SCNSEL, [](HWND h) {
    SendDlgItemMessageA(h, IDC_SHELL_LIST, LB_SETCURSEL, 3, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SHELL_LIST, LBN_SELCHANGE), 0);
    press(h, IDOK);
  });
  on(IDD_LEVEL_SEL, [](HWND h) { press(h, IDC_LV_OK); });
  platform::set_message_box_responder([](const platform::MessageBoxRecord&) { return IDOK; });
  ASSERT_EQ(WindowScnSel(nullptr), IDOK);
  EXPECT_FALSE(new_game_start(nullptr));
  platform::set_message_box_responder(nullptr);
  EXPECT_EQ(dialogs_.texts().back(), "シナリオファイルを読み込めませんでした。");
  EXPECT_EQ(+campaign().date.turn, 0);  // nothing half-loaded
  EXPECT_EQ(scn_no_get(), 0);           // not the refused row 3
}

// ---- the options ---------------------------------------------------------------------

TEST_F(ShellUi, EachPresetGivesItsOptions) {
  // Pass -1 presses no preset button and is compared with preset 0, which pins down what the
  // window opens with; 0 to 2 press the button at that offset from IDC_LV_EASY.
  for (int preset = -1; preset < 3; ++preset) {
    SCOPED_TRACE(preset);
    // Starts from {} just as want does, because the memcmp below covers the whole structure and
    // not selected fields.
    LEVEL_DATA got{};
    on(IDD_LEVEL_SEL, [preset](HWND h) {
      if (preset >= 0) press(h, IDC_LV_EASY + preset);
      press(h, IDC_LV_OK);
    });
    EXPECT_EQ(WindowLvSel(nullptr, &got, 0), IDOK);
    LEVEL_DATA want{};
    ASSERT_TRUE(level_preset(preset < 0 ? 0 : preset, &want));
    EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0);
    EXPECT_EQ(start_bonus_get(0), 0);
  }
}

TEST_F(ShellUi, TheAircrewSwitchGatesItsControlsAndTheBonusesAreKept) {
  LEVEL_DATA got{};
  on(IDD_LEVEL_SEL, [](HWND h) {
    CheckDlgButton(h, 1141, BST_UNCHECKED);
    CheckDlgButton(h, 1142, BST_CHECKED);
    // CheckDlgButton alters only the look of the buttons and sends no command; this press is what
    // makes the window handle the switch and disable the dependent controls.
    press(h, 1142);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 1164)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_LV_POOL1)));
    // Picks are list indices, stored as amounts: index 2 comes back as 100 and index 1 as 50.
    SendDlgItemMessageA(h, IDC_LV_BONUS1, CB_SETCURSEL, 2, 0);
    SendDlgItemMessageA(h, IDC_LV_BONUS2, CB_SETCURSEL, 1, 0);
    press(h, IDC_LV_OK);
  });
  EXPECT_EQ(WindowLvSel(nullptr, &got, 0), IDOK);
  EXPECT_EQ(+got.aircrew, 0);
  EXPECT_EQ(+got.crew_growth, 4);  // the last value of T6 is still stored
  EXPECT_EQ(start_bonus_get(0), 100);
  EXPECT_EQ(start_bonus_get(1), 50);
}

TEST_F(ShellUi, InGameTheOptionsOnlyShowAndSayTheyCannotChange) {
  // Preset 2 is loaded so that pressing the button of preset 0 below would show up as a difference
  // if the view-only window took it.
  LEVEL_DATA level{};
  ASSERT_TRUE(level_preset(2, &level));
  const LEVEL_DATA before = level;
  on(IDD_LEVEL_SEL, [](HWND h) {
    char caption[64] = {};
    GetWindowTextA(h, caption, sizeof caption);
    EXPECT_STREQ(caption, "現在の難易度(途中変更不可)");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDCANCEL)));
    press(h, IDC_LV_EASY);
    press(h, IDC_LV_OK);
  });
  EXPECT_EQ(WindowLvSel(nullptr, &level, 1), IDOK);
  EXPECT_EQ(std::memcmp(&level, &before, sizeof level), 0);
}

// ---- settings and music -----------------------------------------------------------------

TEST_F(ShellUi, SettingsTakeEffectAtOnceAndCancelPutsThemBack) {
  const ENV_SETTING before = campaign().env;
  on(IDD_SYSTEM, [](HWND h) {
    press(h, 1121);  // reports off
    press(h, 1136);  // slow
    // Checked while the dialog is still open: the presses write straight into the campaign, and
    // Cancel has to restore the earlier values.
    EXPECT_EQ(+campaign().env.reports, 0);
    EXPECT_EQ(+campaign().env.speed, 2);
    press(h, IDCANCEL);
  });
  EXPECT_EQ(WindowSystem(nullptr, 0), 0);
  EXPECT_EQ(std::memcmp(&campaign().env, &before, sizeof before), 0);
  on(IDD_SYSTEM, [](HWND h) {
    press(h, 1131);  // movies off
    press(h, IDOK);
  });
  EXPECT_EQ(WindowSystem(nullptr, 0), 1);
  EXPECT_EQ(+campaign().env.movies, 0);
  // The accepted change stays in the shared campaign state, so the settings are put back by hand.
  campaign().env = before;
}

// Radio buttons map to tracks by their offset from IDC_BGM_FIRST. Choosing offset 5 and cancelling
// leaves the caller's 3, which the second opening shows as checked; the same choice with OK stores
// 5.
TEST_F(ShellUi, TheMusicSelectionKeepsTheTrackUnlessOk) {
  i32 track = 3;
  on(IDD_BGMSEL, [](HWND h) {
    CheckRadioButton(h, IDC_BGM_FIRST, IDC_BGM_FIRST + 7, IDC_BGM_FIRST + 5);
    press(h, IDC_BGM_CANCEL);
  });
  WindowBGMSEL(nullptr, &track);
  EXPECT_EQ(track, 3);
  on(IDD_BGMSEL, [](HWND h) {
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_BGM_FIRST + 3), BST_CHECKED);
    CheckRadioButton(h, IDC_BGM_FIRST, IDC_BGM_FIRST + 7, IDC_BGM_FIRST + 5);
    press(h, IDC_BGM_OK);
  });
  WindowBGMSEL(nullptr, &track);
  EXPECT_EQ(track, 5);
}

// ---- opening and ending ----------------------------------------------------------------

TEST_F(ShellUi, TheOpeningShowsItsPagesClickByClick) {
  std::string page;
  // A page is 21 lines of 36 characters plus CR and LF, so 21 * 38 = 798 bytes.
  for (int i = 0; i < 21; ++i) page += std::string(36, i == 0 ? 'A' : ' ') + "\r\n";
  for (int n = 0; n < 3; ++n) prog_.write("scenario/SC_03_O/00" + std::to_string(n) + ".dat", page);
  scn_no_set(0);  // the pictures of scenario 00
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  on(IDD_SCN_OPEN, [&fe](HWND) {
    // The title picture, then each of three pages, then the end.
    for (int k = 0; k < 6; ++k) fe.click(320, 240);
  });
  EXPECT_EQ(WindowScnOpen(nullptr, "scenario/SC_03_O.CTF"), IDOK);
  // A missing picture or an unreadable page would be reported in a message box, so each logged box
  // fails the test with its text.
  for (const auto& b : platform::message_box_log()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// A page shows its own lines on the pages' clean picture: nothing of the
// page before it stays. The second page of one opening is the same frame
// as the same page shown first in another.
TEST_F(ShellUi, EachOpeningPageStartsFromTheCleanPicture) {
  // Builds a page that is blank but for one line of M, so pages differ only in which line is
  // marked.
  auto page = [](int marked) {
    std::string text;
    for (int i = 0; i < 21; ++i) text += std::string(36, i == marked ? 'M' : ' ') + "\r\n";
    return text;
  };
  prog_.write("scenario/SC_03_O/000.dat", page(0));
  prog_.write("scenario/SC_03_O/001.dat", page(5));
  prog_.write("scenario/SC_04_O/000.dat", page(5));
  scn_no_set(0);  // the pictures of scenario 00
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  // The frame after `clicks` clicks (the title picture takes the first, the
  // first page comes with the third).
  auto frame_after = [&fe](const char* opening, int clicks) {
    platform::Image16 frame;
    platform::DialogResponder r;
    r.template_id = IDD_SCN_OPEN;
    // Uses on_shown because a frame is wanted, and sends the clicks directly so that each is
    // handled before the next line runs. The capture of the local frame by reference holds because
    // WindowScnOpen returns before frame_after does.
    r.on_shown = [&fe, &frame, clicks](HWND h) {
      for (int k = 0; k < clicks; ++k) SendMessageA(h, WM_LBUTTONUP, 0, 0);
      // Forces the pending paint now; otherwise last_frame() could still be the picture before the
      // last click.
      UpdateWindow(h);
      frame = fe.last_frame();
      // The right button ends the opening early, still with IDOK.
      SendMessageA(h, WM_RBUTTONUP, 0, 0);
    };
    platform::add_dialog_responder(std::move(r));
    EXPECT_EQ(WindowScnOpen(nullptr, opening), IDOK) << opening;
    return frame;
  };
  const platform::Image16 second = frame_after("scenario/SC_03_O.CTF", 4);
  const platform::Image16 alone = frame_after("scenario/SC_04_O.CTF", 3);
  const platform::Image16 first = frame_after("scenario/SC_03_O.CTF", 3);
  // Two empty frames would also compare as equal, so a real picture is required first.
  ASSERT_GT(second.width, 0);
  EXPECT_EQ(platform::compare_pixels(alone, second).differing, 0);
  EXPECT_GT(platform::compare_pixels(first, second).differing, 0);  // the lines show
  for (const auto& b : platform::message_box_log()) ADD_FAILURE() << b.caption << ": " << b.text;
}

TEST_F(ShellUi, AShortPageEndsTheOpeningWithItsError) {
  // 190 bytes, the size of five lines where a page has 21.
  prog_.write("scenario/SC_03_O/000.dat", std::string(38 * 5, ' '));
  scn_no_set(0);
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  on(IDD_SCN_OPEN, [&fe](HWND) {
    for (int k = 0; k < 4; ++k) fe.click(320, 240);
  });
  platform::set_message_box_responder([](const platform::MessageBoxRecord&) { return IDOK; });
  EXPECT_EQ(WindowScnOpen(nullptr, "scenario/SC_03_O.CTF"), 0);
  platform::set_message_box_responder(nullptr);
  // Guards the back() calls below, which need a log that is not empty.
  ASSERT_FALSE(platform::message_box_log().empty());
  EXPECT_EQ(platform::message_box_log().back().text, "説明文リードエラー!!");
  EXPECT_EQ(platform::message_box_log().back().caption, "SCN_OIPENING");
}

TEST_F(ShellUi, EveryEndCodeHasItsEnding) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(prog_.dir()) / "scenario", ec);
  // Without the recursive option this copies the files directly in the folder; a failure lands in
  // ec instead of throwing.
  fs::copy(fs::path(MORVEL_GAME_DIR) / "scenario/sc_00_e", fs::path(prog_.dir()) / "scenario/sc_00_e", ec);
  for (int code = 0; code <= 6; ++code) {
    SCOPED_TRACE(code);
    auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
    // One click is enough to close an ending, unlike the openings with their pages.
    on(IDD_SCN_OPEN, [&fe](HWND) { fe.click(500, 400); });
    EXPECT_EQ(WindowScnEnd(nullptr, code), IDOK);
  }
  EXPECT_TRUE(platform::message_box_log().empty());
}

// ---- the title menu --------------------------------------------------------------------

TEST_F(ShellUi, TheTitleMenuClosesOnARightClickAndEndsOnExitYes) {
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, nullptr,
                              nullptr);
  auto& fe = static_cast<platform::HeadlessBackend&>(platform::backend());
  on(IDD_SELECTGAME, [&fe](HWND) { fe.right_click(400, 400); });
  EXPECT_EQ(WindowSelectGame(main), kTitleClosed);
  // The first exit question is to be answered no, which must leave the menu open.
  dialogs_.answer_yes(false);
  on(IDD_SELECTGAME, [](HWND h) {
    press(h, IDC_TITLE_EXIT);  // no: the menu stays
    EXPECT_TRUE(IsWindow(h));
    press(h, IDC_TITLE_TAC_CONTINUE);  // no suspended game
    press(h, IDC_TITLE_EXIT);
  });
  // Switches the answer to yes in the middle of the run: the hook fires when the missing-file
  // message opens, which lies between the two presses of the exit button, so the second question
  // ends the menu.
  dialogs_.before_answer([this](const dlgfx::Shown& s) {
    if (s.text == "中断ファイルが見つかりません。") dialogs_.answer_yes(true);
  });
  EXPECT_EQ(WindowSelectGame(main), kTitleExit);
  EXPECT_EQ(dialogs_.texts(), (std::vector<std::string>{"モルベル４を終了しますか？", "中断ファイルが見つかりません。",
                                                         "モルベル４を終了しますか？"}));
  // Drops the hook and returns the answers to their usual values.
  dialogs_.defaults();
  DestroyWindow(main);
}

}  // namespace

// The program folder ships its settings file: a first start keeps the
// master volume at 100 per cent of the desktop's, so the game is heard, and
// starts on the whole screen.
TEST_F(ShellUi, TheProgramFolderShipsItsSettingsFile) {
  std::ifstream in(std::string(MORVEL_GAME_DIR) + "/Morvel.ini", std::ios::binary);
  ASSERT_TRUE(in) << "the program folder has no Morvel.ini";
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  prog_.write("Morvel.ini", text);
  // The default of -1 comes back as a huge unsigned number, so a missing key fails both checks;
  // with a default of 0 the second would pass without its key.
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "volume", -1, "Morvel.ini"), 100u);
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "fullscreen_off", -1, "Morvel.ini"), 0u);
}
