// Shared pieces of the standard controls and their registration.

#include <algorithm>
#include <cstring>

#include "ctl_internal.h"
#include "wm/wm_bridge.h"

namespace platform::ctl {

// Gives the controls their common groundwork: window queries, notifications, drawing helpers,
// CP932 stepping, press-repeat timing and scroll arithmetic. A control's paint gets its brush from
// control_colours, passes it to fill, and puts its text drawing between use_font and restore_font.
// A held press runs from repeat_arm through repeat_due on each timer message to repeat_end.
// Registration starts from a static initialiser that only hands register_controls to the window
// manager's hooks; the classes are made when that hook is called.
DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }

int id_of(HWND h) { return GetWindowLongA(h, GWL_ID); }

// The buffer has one byte more than the reported length for the terminator, and is then cut to the
// count really copied, so no null bytes trail the result.
std::string text_of(HWND h) {
  int n = GetWindowTextLengthA(h);
  if (n <= 0) return std::string();
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  int got = GetWindowTextA(h, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(std::max(got, 0)));
  return s;
}

// The message is sent, not posted: the parent's handler runs before this returns and may send
// messages back to the control.
void notify_parent(HWND h, int code) {
  HWND parent = GetParent(h);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_of(h)), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(h));
}

bool FontSlot::handle(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer) {
  if (msg == WM_SETFONT) {
    font = reinterpret_cast<HFONT>(wp);
    if (LOWORD(static_cast<DWORD_PTR>(lp))) InvalidateRect(h, nullptr, TRUE);
    answer = 0;
    return true;
  }
  if (msg == WM_GETFONT) {
    answer = reinterpret_cast<LRESULT>(font);
    return true;
  }
  return false;
}

HBRUSH control_colours(HWND h, HDC dc, UINT msg) {
  int back = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(back));
  HWND parent = GetParent(h);
  LRESULT r = parent ? SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)) : 0;
  if (r) return reinterpret_cast<HBRUSH>(r);
  // A parent that returned no brush may still have changed the DC's colours, so the defaults are
  // set again to match the brush returned below.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(back));
  return GetSysColorBrush(back);
}

void fill(HDC dc, const RECT& rc, HBRUSH brush) {
  if (!brush || brush == static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))) return;
  FillRect(dc, &rc, brush);
}

void fill_sys(HDC dc, const RECT& rc, int sys_colour) { FillRect(dc, &rc, GetSysColorBrush(sys_colour)); }

// The dots are plain pixels, not XOR as with DrawFocusRect, so a second call does not erase them;
// the control must repaint.
void focus_rect(HDC dc, const RECT& rc) {
  COLORREF c = GetSysColor(COLOR_WINDOWTEXT);
  for (int x = rc.left; x < rc.right; x += 2) {
    SetPixel(dc, x, rc.top, c);
    SetPixel(dc, x, rc.bottom - 1, c);
  }
  for (int y = rc.top; y < rc.bottom; y += 2) {
    SetPixel(dc, rc.left, y, c);
    SetPixel(dc, rc.right - 1, y, c);
  }
}

void arrow_glyph(HDC dc, const RECT& rc, int direction, COLORREF colour) {
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Row i is 2i + 1 pixels wide. In a 16 by 16 rectangle size is 5, and pointing down the rows go
  // from one pixel at y 10 up to nine pixels at y 6.
  int size = std::max(1, std::min(w, h) / 4 + 1);  // rows of the triangle
  int cx = rc.left + w / 2, cy = rc.top + h / 2;
  HBRUSH b = CreateSolidBrush(colour);
  for (int i = 0; i < size; ++i) {
    RECT line;
    switch (direction) {
      case 0: line = {cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}; break;
      case 1: line = {cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}; break;
      case 2: line = {cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}; break;
      default: line = {cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}; break;
    }
    FillRect(dc, &line, b);
  }
  DeleteObject(b);
}

void button_face(HDC dc, RECT rc, bool pressed) {
  fill_sys(dc, rc, COLOR_BTNFACE);
  if (pressed) {
    HBRUSH b = GetSysColorBrush(COLOR_BTNSHADOW);
    FrameRect(dc, &rc, b);
  } else {
    DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT);
  }
}

// A null return tells restore_font that nothing was selected, so the pair also works without a
// font.
HGDIOBJ use_font(HDC dc, HFONT font) { return font ? SelectObject(dc, font) : nullptr; }

void restore_font(HDC dc, HGDIOBJ old) {
  if (old) SelectObject(dc, old);
}

// Measures on a memory DC, so it works outside painting. The metrics start zeroed, so a failed
// query ends in the fallback of 16.
int font_height(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = use_font(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  restore_font(dc, old);
  DeleteDC(dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

int line_height(HFONT font) { return font_height(font) + 2; }

// Walks from the start because a trail byte can have the value of a lead byte, so looking
// backwards cannot tell them apart. With a one-byte and then a two-byte character, i = 3 gives 1.
std::size_t prev_char(const std::string& s, std::size_t i) {
  std::size_t at = 0, last = 0;
  while (at < i && at < s.size()) {
    last = at;
    at = next_char(s, at);
  }
  return last;
}

std::size_t next_char(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  // A lead byte that ends the string counts as one byte, so the result never passes the size.
  return (is_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? i + 2 : i + 1;
}

void repeat_arm(HWND h) { SetTimer(h, kRepeatTimer, 400, nullptr); }

bool repeat_due(HWND h, bool held) {
  if (held && GetCapture() == h) {
    // The same timer id replaces the first 400 ms wait instead of adding a second timer.
    SetTimer(h, kRepeatTimer, 50, nullptr);
    return true;
  }
  KillTimer(h, kRepeatTimer);
  return false;
}

void repeat_end(HWND h, UINT msg) {
  KillTimer(h, kRepeatTimer);
  if (msg == WM_LBUTTONUP && GetCapture() == h) ReleaseCapture();
}

int ScrollState::max_pos() const {
  // With range 0 to 99 and page 10 this is 90, the position that shows 90 to 99. A page larger
  // than the range leaves only min.
  int hi = max - (page > 0 ? static_cast<int>(page) - 1 : 0);
  return hi < min ? min : hi;
}

// The range goes first because the page is limited by its span, and the position last because
// clamp needs both. Range 0 to 9 with page 20 stores page 10. The span is computed in long long,
// as a full int range would overflow.
void ScrollState::apply(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    min = info.nMin;
    max = info.nMax < info.nMin ? info.nMin : info.nMax;
  }
  if (info.fMask & SIF_PAGE) {
    auto span = static_cast<long long>(max) - min + 1;
    page = static_cast<long long>(info.nPage) > span ? static_cast<UINT>(span) : info.nPage;
  }
  if (info.fMask & SIF_POS) pos = info.nPos;
  clamp();
}

void ScrollState::fill(SCROLLINFO& info) const {
  if (info.fMask & SIF_RANGE) {
    info.nMin = min;
    info.nMax = max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = page;
  if (info.fMask & SIF_POS) info.nPos = pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = tracking ? track_pos : pos;
}

void register_class(const char* name, WNDPROC proc, UINT style) {
  WNDCLASSA wc{};
  // A class that already exists is left alone, so registration can be run again.
  if (GetClassInfoA(nullptr, name, &wc)) return;
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

void register_controls() {
  register_buttons();
  register_statics();
  register_edits();
  register_list_boxes();
  register_combo_boxes();
  register_scroll_bars();
  register_trackbars();
  register_menus();
}

namespace {

// Runs during static initialisation, so wm_draw_hooks() must not depend on another file's
// constructors having run.
[[maybe_unused]] const bool g_registered_first = [] {
  wm_draw_hooks().register_system_classes = &register_controls;
  return true;
}();

}  // namespace

}  // namespace platform::ctl

// The brushes are shared between calls, so callers must not delete them. The null check matters
// for black, whose value 0 equals an unused colours entry.
HBRUSH GetSysColorBrush(int index) {
  static HBRUSH brushes[32] = {};
  static COLORREF colours[32] = {};
  if (index < 0 || index >= 32) return nullptr;
  COLORREF c = GetSysColor(index);
  // Made once per colour; a GDI reset (tests) may have dropped the handle.
  if (!brushes[index] || colours[index] != c || GetObjectType(brushes[index]) == 0) {
    brushes[index] = CreateSolidBrush(c);
    colours[index] = c;
  }
  return brushes[index];
}
