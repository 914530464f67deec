// A headless run with one plain top-level window at the screen's origin
// (so client and screen coordinates agree) that records what its controls
// tell it: WM_COMMAND, WM_VSCROLL / WM_HSCROLL, WM_DRAWITEM and
// WM_MEASUREITEM, and answers WM_CTLCOLOR* when asked to.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform/wm_host.h"

namespace ctltest {

// Records what controls send to their parent, so that tests can script input and then inspect the
// messages it caused. The fixture creates a window whose procedure, host_proc, turns each message
// of interest into a Note in the shared g_host, and answers from the values a test has set there.
// A test scripts input on backend_, calls pump() to deliver it and filters the notes with of().
// SetUp empties g_host for each test.
struct Note {
  UINT msg = 0;
  int id = 0;     // control id (WM_COMMAND, WM_DRAWITEM) or 0
  int code = 0;   // notification or scroll code, or item id
  int value = 0;  // scroll position, or item action
  UINT state = 0;  // item state
  HWND from = nullptr;
  RECT rc{};       // item rectangle (WM_DRAWITEM)
};

struct Host {
  std::vector<Note> notes;
  UINT measured_height = 0;  // answer to WM_MEASUREITEM (0: leave it)
  UINT measured_width = 0;
  HBRUSH ctl_brush = nullptr;  // answer to WM_CTLCOLOR* (null: default)
  COLORREF ctl_text = 0;
  // Returns copies in order of arrival, so the result outlives a clearing of notes.
  std::vector<Note> of(UINT msg) const {
    std::vector<Note> out;
    for (const Note& n : notes)
      if (n.msg == msg) out.push_back(n);
    return out;
  }
};
inline Host g_host;

inline LRESULT CALLBACK host_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      g_host.notes.push_back({msg, LOWORD(wp), HIWORD(wp), 0, 0, reinterpret_cast<HWND>(lp)});
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The position is a signed 16-bit value: FFFF must be recorded as -1, not 65535.
      g_host.notes.push_back({msg, 0, LOWORD(wp), static_cast<short>(HIWORD(wp)), 0, reinterpret_cast<HWND>(lp)});
      return 0;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      g_host.notes.push_back({msg, static_cast<int>(d->CtlID), static_cast<int>(d->itemID),
                              static_cast<int>(d->itemAction), d->itemState, d->hwndItem, d->rcItem});
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // Here value holds the height before any answer, and state holds the control type, such as
      // ODT_MENU.
      g_host.notes.push_back({msg, static_cast<int>(m->CtlID), static_cast<int>(m->itemID),
                              static_cast<int>(m->itemHeight), m->CtlType, nullptr});
      if (g_host.measured_height) m->itemHeight = g_host.measured_height;
      if (g_host.measured_width) m->itemWidth = g_host.measured_width;
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Without a brush the message goes on to DefWindowProcA for the default colours.
      if (!g_host.ctl_brush) break;
      SetTextColor(reinterpret_cast<HDC>(wp), g_host.ctl_text);
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return reinterpret_cast<LRESULT>(g_host.ctl_brush);
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

class CtlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::install_headless();
    platform::wm_reset();
    // Has to come before the window is made, since host_proc already runs during creation.
    g_host = Host{};
    WNDCLASSA wc{};
    wc.lpfnWndProc = host_proc;
    wc.lpszClassName = "CtlTestHost";
    // A class background given as a system colour is its index plus one, which keeps 0 free for no
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    RegisterClassA(&wc);
    host_ = CreateWindowExA(0, "CtlTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    font_ = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, "");
    pump();
  }
  void TearDown() override {
    // The windows go first, because their controls still use the font.
    platform::wm_reset();
    DeleteObject(font_);
  }
  HWND child(const char* cls, int id, DWORD style, int x, int y, int w, int h, const char* text = "") {
    // For a child window the menu argument carries the control id.
    HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, host_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (c) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return c;
  }
  // Delivers the scripted input and everything it causes, paints included.
  void pump() {
    MSG m;
    // Handlers may post further messages, so the loop runs until the queue is empty; PeekMessageA
    // then returns without waiting.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  std::uint16_t pixel(int x, int y) { return platform::screen().row(y)[x]; }
  // A COLORREF keeps red in its lowest byte: RGB(0, 128, 0) is 0x008000, which gives red 0, green
  // 128 and blue 0. Packing it to 565 makes it comparable with pixel().
  static std::uint16_t rgb(COLORREF c) {
    return platform::rgb565_pack(static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                                 static_cast<std::uint8_t>((c >> 16) & 0xFF));
  }
  static std::uint16_t sys(int index) { return rgb(GetSysColor(index)); }

  platform::HeadlessBackend* backend_ = nullptr;
  HWND host_ = nullptr;
  HFONT font_ = nullptr;
};

}  // namespace ctltest
