// What the tests of the common dialogs share: a headless front end on the
// virtual clock, a throw-away program folder with the dialogs' pictures, a
// campaign state with the switches the dialogs read, and a main screen
// that the test can open and close (the timed messages close themselves
// only while one is open).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "main_window.h"
#include "media_flags.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "resource_ids.h"
#include "support/dialog_fixtures.h"
#include "support/temp_program.h"

namespace dlgtest {

// The plain window these programs open as the main screen.
extern HWND g_main_screen;

class CommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    platform::message_box_log_clear();
    dlgfx::install_dialog_pictures();
    campaign().reset();
    sound_available = 0;
  }
  void TearDown() override {
    close_main_screen();
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    sound_available = 0;
  }
  void open_main_screen() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DlgTestMain";
    RegisterClassA(&wc);
    g_main_screen = CreateWindowExA(0, "DlgTestMain", "GAME_MAIN", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                    nullptr, nullptr, nullptr);
    game_main_window_set(g_main_screen);
  }
  void close_main_screen() {
    if (g_main_screen) DestroyWindow(g_main_screen);
    g_main_screen = nullptr;
    game_main_window_set(nullptr);
  }
  // Size of a window, and a child's rectangle in its parent's client area.
  static SIZE window_size(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  static RECT child_rect(HWND dialog, int id) {
    RECT r{};
    HWND c = GetDlgItem(dialog, id);
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  testsupport::TempProgram prog_;
};

}  // namespace dlgtest
