// What the standard controls share: per-window state, fonts, the colours a
// control asks its parent for (WM_CTLCOLOR*), small drawing helpers, CP932
// character steps and the scroll-bar arithmetic the list box reuses.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/win32.h"

namespace platform::ctl {

DWORD style_of(HWND h);
int id_of(HWND h);
std::string text_of(HWND h);
// WM_COMMAND (id, code) to the control's parent.
void notify_parent(HWND h, int code);

// Per-window state of a control class, made at WM_NCCREATE (a window
// handle that comes round again gets a fresh one) and dropped at
// WM_NCDESTROY. The map itself lives until the program ends, so windows that
// a reset of the window manager drops without messages leak nothing.
template <class S>
class StateMap {
 public:
  S* get(HWND h) {
    auto it = map_.find(h);
    return it == map_.end() ? nullptr : it->second.get();
  }
  S& fresh(HWND h) {
    for (auto it = map_.begin(); it != map_.end();) it = IsWindow(it->first) && it->first != h ? std::next(it) : map_.erase(it);
    return *(map_[h] = std::make_unique<S>());
  }
  void drop(HWND h) { map_.erase(h); }
  // The state a control's window procedure works on for `msg`: a fresh one
  // on WM_NCCREATE, the kept one after; null for a window without one (the
  // procedure leaves such a message to DefWindowProcA).
  S* for_message(HWND h, UINT msg) { return msg == WM_NCCREATE ? &fresh(h) : get(h); }

 private:
  std::unordered_map<HWND, std::unique_ptr<S>> map_;
};

// The font every control keeps from WM_SETFONT (null: the DC's default).
struct FontSlot {
  HFONT font = nullptr;
  // WM_SETFONT / WM_GETFONT; true when the message was one of them.
  bool handle(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer);
};

// Sets the default colours on `dc` (text COLOR_WINDOWTEXT, background
// COLOR_WINDOW for edits and list boxes, COLOR_BTNFACE otherwise), sends
// `msg` (WM_CTLCOLOR*) to the parent and returns its brush, or the default
// colour's brush when the parent gives none. The parent may leave its own
// colours and background mode on the DC; the control draws with them.
HBRUSH control_colours(HWND h, HDC dc, UINT msg);
// FillRect that leaves the area alone for a null or hollow brush.
void fill(HDC dc, const RECT& rc, HBRUSH brush);
void fill_sys(HDC dc, const RECT& rc, int sys_colour);
// A dotted focus rectangle (every other pixel), as DrawFocusRect draws it.
void focus_rect(HDC dc, const RECT& rc);
// A small filled triangle pointing up (0), down (1), left (2) or right (3),
// centred in `rc`.
void arrow_glyph(HDC dc, const RECT& rc, int direction, COLORREF colour);
// A raised (or, pressed, a flat sunken) button face.
void button_face(HDC dc, RECT rc, bool pressed);
// Selects the font (when given) and returns the old one for restore_font.
HGDIOBJ use_font(HDC dc, HFONT font);
void restore_font(HDC dc, HGDIOBJ old);
// The height of the font's characters (16 for a null font).
int font_height(HFONT font);
// The height of a line of text in the font: the characters and a pixel of
// space above and below them.
int line_height(HFONT font);

// CP932: the lead bytes that take the byte after them.
inline bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// The character boundary before / after byte index i of s.
std::size_t prev_char(const std::string& s, std::size_t i);
std::size_t next_char(const std::string& s, std::size_t i);

// ---- scroll arithmetic, shared by the scroll bar and the list box ---------

struct ScrollState {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track_pos = 0;
  bool tracking = false;
  // The largest position: max - (page - 1) when there is a page.
  int max_pos() const;
  bool scrollable() const { return max_pos() > min; }
  void clamp() {
    int hi = max_pos();
    if (pos > hi) pos = hi;
    if (pos < min) pos = min;
  }
  // Applies SIF_RANGE / SIF_PAGE / SIF_POS of `info`.
  void apply(const SCROLLINFO& info);
  void fill(SCROLLINFO& info) const;
};

// ---- a held press that repeats, shared by the scroll bar and the track bar -
// The press acts once at once, again after 400 ms and then every 50 ms while
// the control keeps the mouse capture.
constexpr UINT_PTR kRepeatTimer = 1;
// Arms the first repeat after the press has acted.
void repeat_arm(HWND h);
// On the repeat timer: true (re-armed) while `held` and the capture stays;
// otherwise stops the timer and returns false.
bool repeat_due(HWND h, bool held);
// The press is over (`msg` WM_LBUTTONUP or WM_CAPTURECHANGED): stops the
// timer, and on a button-up gives back the capture.
void repeat_end(HWND h, UINT msg);

// A scroll bar made as part of another control (the list box's vertical
// bar): it sends its WM_VSCROLL to `parent` with a null lParam, as a
// window's own bar does. Hidden until shown.
HWND create_window_bar(HWND parent, bool vertical);

// Registration of the classes (each file registers its own).
void register_class(const char* name, WNDPROC proc, UINT style);
void register_buttons();
void register_statics();
void register_edits();
void register_list_boxes();
void register_combo_boxes();
void register_scroll_bars();
void register_trackbars();
void register_menus();

// Runs every registration; the window manager calls it before its first
// class lookup (and again after a reset), the dialog manager before it makes
// a dialog.
void register_controls();

}  // namespace platform::ctl

namespace platform::ctl {

// ---- the list of a drop-down combo box -----------------------------------
// A popup list box in combo mode: it belongs to `combo`, draws its items
// for the combo's parent (ODT_COMBOBOX), follows the mouse while shown and
// tells the combo what happened with these messages.
constexpr UINT kComboPick = WM_USER + 0x7F01;    // wParam: the item chosen
constexpr UINT kComboCancel = WM_USER + 0x7F02;  // dismissed
HWND create_combo_list(HWND combo, DWORD list_style);

}  // namespace platform::ctl
