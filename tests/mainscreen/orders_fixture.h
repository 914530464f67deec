// What the tests of the orders on the map share: the headless program of
// the common dialogs with their pictures, an empty campaign, the common
// dialogs answered (OK, yes) and recorded, and small helpers for the
// dialogs under test.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework_dialogs/dlg_test_fixture.h"
#include "support/model_fixtures.h"

namespace ordfx {

class OrdersTest : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    fx::empty_campaign();
    dialogs_ = std::make_unique<dlgfx::CommonDialogs>();
  }
  void TearDown() override {
    dialogs_.reset();
    CommonDialogTest::TearDown();
  }

  // A responder for the dialog `id`: `act` runs once it is open.
  static void on_open(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.on_open = std::move(act);
    platform::add_dialog_responder(r);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static std::string text_of(HWND h) {
    char buf[128] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  static std::string item_text(HWND dialog, int id) { return text_of(GetDlgItem(dialog, id)); }
  static POINT window_pos(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return POINT{r.left, r.top};
  }

  std::unique_ptr<dlgfx::CommonDialogs> dialogs_;
};

}  // namespace ordfx
