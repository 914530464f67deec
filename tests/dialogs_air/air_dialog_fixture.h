// The air dialogs run headless: the message windows answered and
// recorded, the sortie clips counted, the campaign of air_fixture.h, and
// the helpers that open, press and click the dialogs as a player does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "air_fixture.h"
#include "framework_dialogs/dlg_test_fixture.h"
#include "support/dialog_fixtures.h"

namespace airfx {

class AirDialogs : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    platform::DialogResponder msg;
    msg.template_id = IDD_WIN_MSG;
    msg.once = false;
    msg.on_open = [this](HWND h) {
      const char* text = common_dialog_text(h);
      messages_.push_back(text ? text : "");
      EndDialog(h, 1);
    };
    platform::add_dialog_responder(msg);
    base_.SetUp();
    // The sortie clip's window closes as it opens; it is counted.
    platform::DialogResponder clip;
    clip.template_id = IDD_OPENING;
    clip.once = false;
    clip.on_open = [this](HWND h) {
      ++clips_;
      EndDialog(h, 0);
    };
    platform::add_dialog_responder(clip);
  }
  void TearDown() override {
    base_.TearDown();
    CommonDialogTest::TearDown();
  }
  // `act` runs on the dialog `id` once it is open; the dialog must end in it.
  static void on_open(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.on_open = std::move(act);
    platform::add_dialog_responder(r);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void click(HWND h, int x, int y) { SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  // Centre of a cell of the formation picture.
  static void click_cell(HWND h, int cell) {
    const RECT r = af_form_cell_rect(cell, 0, 0);
    click(h, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // `act` runs on the dialog `id` once it has painted (the player's
  // clicks go in through dlgfx::DialogInput there); it must end it.
  static void on_shown(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.on_shown = std::move(act);
    platform::add_dialog_responder(r);
  }
  // A click on the middle of a control, as the player gives it.
  static void click_control(HWND h, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(h, id), &r);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    dlgfx::DialogInput(h).click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The next number input: `value` typed on the keypad, then OK.
  static void number_typed(int value) {
    on_open(INPUT_NUM, [value](HWND n) {
      press(n, IDC_NUM_CLEAR);
      for (char c : std::to_string(value)) press(n, IDC_NUM_DIGIT0 + (c - '0'));
      press(n, IDOK);
    });
  }
  // The next yes/no question, answered.
  static void union_answer(bool yes) {
    on_open(IDD_UNION, [yes](HWND u) { press(u, yes ? IDC_UNION_YES : IDC_UNION_NO); });
  }
  std::vector<std::string> told() const { return messages_; }
  static void number_max() {
    on_open(INPUT_NUM, [](HWND n) {
      press(n, IDC_NUM_MAX);
      press(n, IDOK);
    });
  }

  struct Base : AirTest {
    void TestBody() override {}
  } base_;
  rute_set_st& rs = base_.rs;
  std::vector<std::string> messages_;
  int clips_ = 0;
};

}  // namespace airfx
