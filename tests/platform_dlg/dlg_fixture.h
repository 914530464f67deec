// A headless run with a small test dialog and a recording dialog procedure.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog_responders.h"
#include "platform/dlg_template.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace dlgtest {

// Gives the dialog tests a headless platform, two small templates and a procedure that records
// what it receives. SetUp resets the shared responders, failure list, message box state and
// g_seen, so nothing left by one test can answer or fail the next. A test queues its responders
// first and then calls run(), which blocks in the modal loop until the dialog ends; it then reads
// the return value and g_seen.
constexpr int kTestDialog = 9001;
constexpr int kInnerDialog = 9002;
constexpr int kEdit = 1001;
constexpr int kPlain = 1002;  // a plain push button
constexpr int kCheck = 1003;

// Edit, plain button, check box, OK, Cancel, a label.
inline const platform::DialogItemTemplate kItems[] = {
    {"Static", -1, "ラベル", WS_VISIBLE, 8, 8, 100, 16},
    {"Edit", kEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 8, 28, 120, 20},
    {"Button", kPlain, "Plain", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 8, 56, 60, 20},
    {"Button", kCheck, "Check", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 80, 56, 60, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 84, 60, 20},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 80, 84, 60, 20},
};
inline const platform::DialogTemplate kTemplate =
    platform::dialog_template(kTestDialog, "テスト", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20,
                              200, 120, nullptr, 0, kItems);
// Has no controls, so no click can end this dialog; its procedure has to do so.
inline const platform::DialogTemplate kInnerTemplate =
    platform::dialog_template(kInnerDialog, "内側", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 40, 40, 100, 60, nullptr, 0);

// What the recording procedure saw.
struct Seen {
  std::vector<int> commands;
  LPARAM init_param = 0;
  bool shown = false;        // WM_SHOWWINDOW with TRUE
  // Has to be set before the dialog opens, since it is read during WM_INITDIALOG.
  bool end_in_init = false;  // EndDialog(…, 42) during WM_INITDIALOG
  // When false, commands pile up in `commands` and the dialog stays open.
  bool end_on_command = true;
};
inline Seen g_seen;

inline INT_PTR CALLBACK recording_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      g_seen.init_param = lp;
      if (g_seen.end_in_init) EndDialog(dlg, 42);
      return TRUE;
    case WM_SHOWWINDOW:
      if (wp) g_seen.shown = true;
      return FALSE;
    case WM_COMMAND:
      // Button clicks (and the dialog keys' commands); the edit's
      // notifications are not commands.
      if (HIWORD(wp) != BN_CLICKED) return FALSE;
      g_seen.commands.push_back(LOWORD(wp));
      // The control id becomes the modal result, so a click on the plain button makes run() return
      // 1002.
      if (g_seen.end_on_command) EndDialog(dlg, LOWORD(wp));
      return TRUE;
    default: return FALSE;
  }
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::install_headless();
    platform::clear_dialog_responders();
    platform::dialog_failures_clear();
    platform::set_dialogs_interactive(std::nullopt);
    platform::set_strict_message_boxes(false);
    platform::message_box_log_clear();
    platform::register_dialog_template(kTemplate);
    platform::register_dialog_template(kInnerTemplate);
    g_seen = Seen{};
  }
  // Unregisters both templates so that a later walk over the registry does not meet them.
  void TearDown() override {
    platform::clear_dialog_responders();
    platform::unregister_dialog_template(kTestDialog);
    platform::unregister_dialog_template(kInnerDialog);
  }
  INT_PTR run(HWND owner = nullptr, LPARAM param = 0) {
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kTestDialog), owner, recording_proc, param);
  }
  platform::HeadlessBackend* backend_ = nullptr;
};

}  // namespace dlgtest
