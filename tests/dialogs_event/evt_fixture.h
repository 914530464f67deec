// What the tests of the event screens share: the common dialogs' headless
// program with the screens' pictures, an empty campaign and event tables,
// message windows answered with OK and recorded, and small builders.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework_dialogs/dlg_test_fixture.h"
#include "events.h"
#include "officer.h"
#include "support/model_fixtures.h"

namespace evtfx {

class EventScreenTest : public dlgtest::CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    fx::empty_campaign();
    event_tables() = EventTables{};
    event_count_clear();
    scn_no_set(0);
    platform::DialogResponder msg;
    msg.template_id = IDD_WIN_MSG;
    msg.once = false;
    msg.on_open = [this](HWND h) {
      const char* text = common_dialog_text(h);
      messages_.push_back(text ? text : "");
      EndDialog(h, 1);
    };
    platform::add_dialog_responder(msg);
  }

  // A responder for the screen `id`: `act` runs once it is open.
  static void on_open(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.on_open = std::move(act);
    platform::add_dialog_responder(r);
  }
  static void on_shown(int id, std::function<void(HWND)> act) {
    platform::DialogResponder r;
    r.template_id = id;
    r.on_shown = std::move(act);
    platform::add_dialog_responder(r);
  }
  static void press(HWND h, int id) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static std::string title(HWND h) {
    char buf[64] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  // Whether the pixel of the dialog's client area is white.
  static bool white_at(HWND h, int x, int y) {
    HDC dc = GetDC(h);
    const bool white = (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF;
    ReleaseDC(h, dc);
    return white;
  }
  static int white_in(HWND h, const RECT& r) {
    HDC dc = GetDC(h);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF;
    ReleaseDC(h, dc);
    return n;
  }

  std::vector<std::string> messages_;
};

inline EVENT_DATA event(int scenario, int first, int last, int probability, const char* text = "") {
  EVENT_DATA e{};
  e.scenario = static_cast<u16>(scenario);
  e.first_turn = static_cast<u16>(first);
  e.last_turn = static_cast<u16>(last);
  e.probability = static_cast<u16>(probability);
  std::strncpy(e.text, text, sizeof e.text - 1);
  return e;
}

}  // namespace evtfx
