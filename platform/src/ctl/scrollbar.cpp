// The scroll bar control ("ScrollBar", SBS_VERT or SBS_HORZ) and the
// scroll-bar functions (SetScrollInfo and its family) for controls and for a
// window's own bars.
//
// Layout along the bar: an arrow button at each end (square, or half the
// length when the bar is short), the track between them, and the thumb in
// the track. The thumb's length is the page's share of the range (at least
// 8 pixels); without a page it is as long as an arrow. A bar that cannot
// scroll (largest position = minimum) or is disabled shows no thumb.
//
// Input: an arrow sends SB_LINEUP / SB_LINEDOWN, the track beside the thumb
// SB_PAGEUP / SB_PAGEDOWN, both repeating while the button is held (400 ms,
// then every 50 ms); dragging the thumb sends SB_THUMBTRACK with each new
// position and SB_THUMBPOSITION at the release; every press ends with
// SB_ENDSCROLL. Like the Windows control, the bar does not move by itself:
// the owner sets the new position.

#include <algorithm>
#include <map>

#include "ctl_internal.h"

namespace platform::ctl {
namespace {

// In order along the bar, from the top or left end. kNone is also the answer for a track without a
// thumb.
enum Part { kNone, kArrowLow, kPageLow, kThumb, kPageHigh, kArrowHigh };

struct Bar {
  FontSlot font;
  ScrollState s;
  bool window_bar = false;  // part of another control: lParam 0 in its messages
  Part pressed = kNone;
  // False while the held mouse is off the pressed part; the part is then drawn unpressed and its
  // repeat pauses.
  bool pressed_inside = false;
  // Distance from the thumb's leading edge to the point where it was grabbed, so that the thumb
  // does not jump under the mouse.
  int drag_offset = 0;
  UINT arrows_disabled = 0;
};

StateMap<Bar>& bars() {
  static StateMap<Bar> m;
  return m;
}

constexpr int kMinThumb = 8;

bool vertical(HWND h) { return (style_of(h) & SBS_VERT) != 0; }

// Worked out anew for every paint and hit test instead of being stored, so it cannot lag behind
// the size or the scroll numbers. The thumb fields stay 0 when thumb is false.
struct Geometry {
  int length = 0;     // along the bar
  int breadth = 0;    // across
  int arrow = 0;
  int track_lo = 0;   // first track pixel
  int track_len = 0;
  int thumb_lo = 0;
  int thumb_len = 0;
  bool thumb = false;
};

// A 200 by 16 bar has arrows of 16 and a track of 168 from 16. Range 0 to 99 with page 10 gives a
// thumb of 168 * 10 / 100 = 16; at position 45 of a largest 90 it starts at 16 + 152 * 45 / 90 =
// 92.
Geometry geometry(HWND h, const Bar& b) {
  RECT rc;
  GetClientRect(h, &rc);
  Geometry g;
  bool v = vertical(h);
  g.length = v ? rc.bottom : rc.right;
  g.breadth = v ? rc.right : rc.bottom;
  // A bar 20 long and 16 across gets arrows of 10, which leaves no track and so no thumb.
  g.arrow = std::min(g.breadth, g.length / 2);
  g.track_lo = g.arrow;
  g.track_len = std::max(0, g.length - 2 * g.arrow);
  const ScrollState& s = b.s;
  g.thumb = IsWindowEnabled(h) && s.scrollable() && g.track_len > 0;
  // Leaving here also protects the division by the range below, which needs a largest position
  // above the minimum.
  if (!g.thumb) return g;
  // Wide arithmetic, because a range such as 0 to the largest int would overflow when 1 is added.
  long long span = static_cast<long long>(s.max) - s.min + 1;
  int len = s.page > 0 ? static_cast<int>(g.track_len * static_cast<long long>(s.page) / span) : g.arrow;
  // The lower limit shrinks with the track so that it never exceeds the upper one: a track of 5
  // pixels gives a thumb of 5, not 8.
  len = std::clamp(len, std::min(kMinThumb, g.track_len), g.track_len);
  g.thumb_len = len;
  // During a drag the thumb follows the mouse, even if the owner has not set the new position yet.
  int pos = s.tracking ? s.track_pos : s.pos;
  int range = s.max_pos() - s.min;
  g.thumb_lo = g.track_lo + static_cast<int>(static_cast<long long>(g.track_len - len) * (pos - s.min) / range);
  return g;
}

Part part_at(HWND h, const Bar& b, int x, int y) {
  Geometry g = geometry(h, b);
  int at = vertical(h) ? y : x;
  int across = vertical(h) ? x : y;
  // The mouse is captured during a press, so points outside the bar do arrive and must match no
  // part.
  if (across < 0 || across >= g.breadth || at < 0 || at >= g.length) return kNone;
  // The arrows are tested before the thumb is asked for, so they still answer on a bar that has
  // nothing to scroll.
  if (at < g.arrow) return kArrowLow;
  if (at >= g.length - g.arrow) return kArrowHigh;
  if (!g.thumb) return kNone;
  if (at < g.thumb_lo) return kPageLow;
  if (at >= g.thumb_lo + g.thumb_len) return kPageHigh;
  return kThumb;
}

// Turns along and across into a rectangle, so the painting is written once for both directions.
RECT span_rect(HWND h, int lo, int len, int breadth) {
  return vertical(h) ? RECT{0, lo, breadth, lo + len} : RECT{lo, 0, lo + len, breadth};
}

void paint(HWND h, HDC dc, Bar& b) {
  Geometry g = geometry(h, b);
  bool v = vertical(h);
  bool enabled = IsWindowEnabled(h) != 0;
  // A bar that belongs to a window takes the system colour without asking; only a separate control
  // asks its parent.
  HBRUSH track = b.window_bar ? GetSysColorBrush(COLOR_SCROLLBAR) : control_colours(h, dc, WM_CTLCOLORSCROLLBAR);
  RECT tr = span_rect(h, g.track_lo, g.track_len, g.breadth);
  fill(dc, tr, track ? track : GetSysColorBrush(COLOR_SCROLLBAR));
  // While a page press is held, the stretch of track between the thumb and the pressed side's
  // arrow is drawn dark.
  if (b.pressed_inside && (b.pressed == kPageLow || b.pressed == kPageHigh) && g.thumb) {
    RECT dark = b.pressed == kPageLow ? span_rect(h, g.track_lo, g.thumb_lo - g.track_lo, g.breadth)
                                      : span_rect(h, g.thumb_lo + g.thumb_len,
                                                  g.track_lo + g.track_len - g.thumb_lo - g.thumb_len, g.breadth);
    fill_sys(dc, dark, COLOR_3DDKSHADOW);
  }
  for (int end = 0; end < 2; ++end) {
    RECT a = span_rect(h, end == 0 ? 0 : g.length - g.arrow, g.arrow, g.breadth);
    bool down = b.pressed_inside && b.pressed == (end == 0 ? kArrowLow : kArrowHigh);
    button_face(dc, a, down);
    // Bit 1 greys the low arrow and bit 2 the high one. Without a thumb both are grey, since there
    // is nowhere to scroll.
    bool arrow_on = enabled && g.thumb && !(b.arrows_disabled & (end == 0 ? 1u : 2u));
    RECT glyph = a;
    if (down) OffsetRect(&glyph, 1, 1);
    arrow_glyph(dc, glyph, v ? (end == 0 ? 0 : 1) : (end == 0 ? 2 : 3),
                GetSysColor(arrow_on ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
  if (g.thumb) button_face(dc, span_rect(h, g.thumb_lo, g.thumb_len, g.breadth), false);
}

// The position travels in 16 bits, so 70000 arrives as 4464. A window's own bar sends lParam 0, by
// which the owner tells it from a control.
void send_scroll(HWND h, const Bar& b, int code, int pos = 0) {
  HWND parent = GetParent(h);
  if (!parent) return;
  UINT msg = vertical(h) ? WM_VSCROLL : WM_HSCROLL;
  SendMessageA(parent, msg, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
               b.window_bar ? 0 : reinterpret_cast<LPARAM>(h));
}

// Only tells the parent; the thumb moves when the parent answers by setting a position. The thumb
// itself is handled by the drag code.
void act(HWND h, Bar& b) {
  switch (b.pressed) {
    case kArrowLow: send_scroll(h, b, SB_LINEUP); break;
    case kArrowHigh: send_scroll(h, b, SB_LINEDOWN); break;
    case kPageLow: send_scroll(h, b, SB_PAGEUP); break;
    case kPageHigh: send_scroll(h, b, SB_PAGEDOWN); break;
    default: break;
  }
}

// The reverse of the thumb placement in geometry(), rounded to the nearest position. With 152
// pixels of room and a range of 90, 76 pixels along give (76 * 90 + 76) / 152 = 45. Beyond either
// end the result stays at the minimum or the largest position.
int track_pos_at(HWND h, const Bar& b, int x, int y) {
  Geometry g = geometry(h, b);
  int at = (vertical(h) ? y : x) - b.drag_offset;
  int room = g.track_len - g.thumb_len;
  // A thumb that fills the track has no room to move, and the division below would be by zero.
  if (room <= 0) return b.s.min;
  int lo = std::clamp(at, g.track_lo, g.track_lo + room) - g.track_lo;
  int range = b.s.max_pos() - b.s.min;
  return b.s.min + static_cast<int>((static_cast<long long>(lo) * range + room / 2) / room);
}

int set_info(HWND h, Bar& b, const SCROLLINFO& info, BOOL redraw) {
  b.s.apply(info);
  if (redraw) InvalidateRect(h, nullptr, FALSE);
  return b.s.pos;
}

LRESULT CALLBACK bar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Bar* b = bars().for_message(h, msg);
  if (!b) return DefWindowProcA(h, msg, wp, lp);
  if (LRESULT answer = 0; b->font.handle(h, msg, wp, lp, answer)) return answer;
  switch (msg) {
    // The state is gone after this, so b must not be used again; the default procedure below needs
    // only the handle.
    case WM_NCDESTROY: bars().drop(h); break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      paint(h, dc, *b);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    // Being enabled decides whether there is a thumb, and the size sets the whole layout, so both
    // need a full repaint.
    case WM_SIZE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so the second of two quick presses arrives as one. It
    // counts as a plain press, or fast clicking would lose every other step.
    case WM_LBUTTONDBLCLK: {
      int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      Part p = part_at(h, *b, x, y);
      if (p == kNone) return 0;
      if ((style_of(h) & WS_TABSTOP) && GetFocus() != h) SetFocus(h);
      SetCapture(h);
      // Set before act() below, which sends the part stored here.
      b->pressed = p;
      b->pressed_inside = true;
      if (p == kThumb) {
        Geometry g = geometry(h, *b);
        // Measured before tracking starts, from the thumb as it is drawn at the current position;
        // the drag then begins from that same position.
        b->drag_offset = (vertical(h) ? y : x) - g.thumb_lo;
        b->s.tracking = true;
        b->s.track_pos = b->s.pos;
      } else {
        // The first step happens at once; the timer armed next brings the later ones.
        act(h, *b);
        repeat_arm(h);
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (b->pressed == kNone || GetCapture() != h) return 0;
      int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      if (b->pressed == kThumb) {
        int p = track_pos_at(h, *b, x, y);
        // Mouse moves that give the same position send nothing. The new one is stored before the
        // message goes out, so a repaint by the owner already shows it.
        if (p != b->s.track_pos) {
          b->s.track_pos = p;
          InvalidateRect(h, nullptr, FALSE);
          send_scroll(h, *b, SB_THUMBTRACK, p);
        }
      } else {
        // Sliding off the pressed part only pauses it; coming back while the button is still down
        // resumes the repeat.
        bool inside = part_at(h, *b, x, y) == b->pressed;
        if (inside != b->pressed_inside) {
          b->pressed_inside = inside;
          InvalidateRect(h, nullptr, FALSE);
        }
      }
      return 0;
    }
    case WM_TIMER:
      if (wp == kRepeatTimer) {
        if (repeat_due(h, b->pressed != kNone && b->pressed != kThumb) && b->pressed_inside) {
          // The track press stops once the thumb has come under the mouse.
          POINT pt;
          GetCursorPos(&pt);
          ScreenToClient(h, &pt);
          Part now = part_at(h, *b, pt.x, pt.y);
          // Paging moves the thumb without any mouse move, so pressed_inside may be out of date
          // and the part under the mouse is looked up afresh. The arrows do not move and need no
          // such test.
          if (b->pressed == kArrowLow || b->pressed == kArrowHigh || now == b->pressed) act(h, *b);
        }
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (b->pressed == kNone) return 0;
      Part was = b->pressed;
      // Cleared first: if the capture goes as a result of the release, the WM_CAPTURECHANGED finds
      // kNone and returns, so SB_ENDSCROLL is sent once per press.
      b->pressed = kNone;
      repeat_end(h, msg);
      if (was == kThumb) {
        int p = b->s.track_pos;
        send_scroll(h, *b, SB_THUMBPOSITION, p);
        // Ends only after SB_THUMBPOSITION has been handled. From here the thumb is drawn at pos
        // again, so it falls back if the owner did not set the new position.
        b->s.tracking = false;
      }
      send_scroll(h, *b, SB_ENDSCROLL);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_KEYDOWN: {
      int code = -1;
      switch (wp) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
      }
      // SB_LINEUP is 0, which is why -1 marks a key without a code. Each key press is a complete
      // scroll with its own SB_ENDSCROLL.
      if (code >= 0) {
        send_scroll(h, *b, code);
        send_scroll(h, *b, SB_ENDSCROLL);
        return 0;
      }
      break;
    }
    case SBM_SETPOS: {
      int old = b->s.pos;
      b->s.pos = static_cast<int>(wp);
      b->s.clamp();
      if (lp) InvalidateRect(h, nullptr, FALSE);
      // The answer is the position before the change, whereas SBM_SETSCROLLINFO answers with the
      // one after it.
      return old;
    }
    case SBM_GETPOS: return b->s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = b->s.pos;
      // Only SIF_RANGE is set, so the zero page and position in the structure are not meant as new
      // values.
      SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0};
      set_info(h, *b, si, msg == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *reinterpret_cast<int*>(wp) = b->s.min;
      if (lp) *reinterpret_cast<int*>(lp) = b->s.max;
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* info = reinterpret_cast<const SCROLLINFO*>(lp);
      if (!info) return b->s.pos;
      int pos = set_info(h, *b, *info, static_cast<BOOL>(wp));
      // Follows the update because scrollable() has to see the new numbers. A bar disabled this
      // way is enabled again once a later call with the flag makes it scrollable.
      if (info->fMask & SIF_DISABLENOSCROLL) EnableWindow(h, b->s.scrollable());
      return pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lp);
      if (!info) return FALSE;
      b->s.fill(*info);
      return TRUE;
    }
    case SBM_ENABLE_ARROWS:
      b->arrows_disabled = static_cast<UINT>(wp) & 3u;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// The bars of windows that draw none of their own keep their numbers here.
std::map<std::pair<HWND, int>, ScrollState>& plain_bars() {
  static std::map<std::pair<HWND, int>, ScrollState> m;
  return m;
}

// Window properties on the parent that hold the bar's handle: create_window_bar sets them and
// bar_window reads them.
constexpr const char* kVBarProp = "ctl.vbar";
constexpr const char* kHBarProp = "ctl.hbar";

// The scroll bar control that answers for (hwnd, bar), or null.
HWND bar_window(HWND hwnd, int bar) {
  if (!IsWindow(hwnd)) return nullptr;
  // For SB_CTL the window must itself be a scroll bar with state here; any other window gives
  // null.
  if (bar == SB_CTL) return bars().get(hwnd) ? hwnd : nullptr;
  HWND b = static_cast<HWND>(GetPropA(hwnd, bar == SB_VERT ? kVBarProp : kHBarProp));
  // The property can outlast the bar it names, so the handle is checked before use.
  return b && IsWindow(b) ? b : nullptr;
}

// Creates the entry on first use, even for a reading call. The pointer stays good until its window
// is gone, since a std::map does not move its entries.
ScrollState* plain_bar(HWND hwnd, int bar) {
  if (!IsWindow(hwnd) || (bar != SB_VERT && bar != SB_HORZ)) return nullptr;
  auto& m = plain_bars();
  // Entries of destroyed windows are swept out on every call, as no message tells this map that a
  // window has gone.
  for (auto it = m.begin(); it != m.end();) it = IsWindow(it->first.first) ? std::next(it) : m.erase(it);
  auto [it, fresh] = m.try_emplace({hwnd, bar});
  if (fresh) it->second.max = 100;  // a window's bars start with the range 0 to 100
  return &it->second;
}

}  // namespace

// The bar starts hidden and with no size; the caller places and shows it.
HWND create_window_bar(HWND parent, bool vertical) {
  HWND b = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | (vertical ? SBS_VERT : SBS_HORZ), 0, 0, 0, 0, parent,
                           nullptr, nullptr, nullptr);
  if (!b) return nullptr;
  // Set after creation, so messages handled during creation still see an ordinary control.
  if (Bar* s = bars().get(b)) s->window_bar = true;
  SetPropA(parent, vertical ? kVBarProp : kHBarProp, b);
  return b;
}

void register_scroll_bars() { register_class("ScrollBar", bar_proc, CS_DBLCLKS | CS_PARENTDC); }

}  // namespace platform::ctl

using namespace platform::ctl;

// Goes to the bar control if there is one, otherwise to the plain numbers, where there is nothing
// to redraw. 0 is returned for failure but can also be a real position.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) return 0;
  if (HWND b = bar_window(hwnd, bar))
    return static_cast<int>(SendMessageA(b, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info)));
  ScrollState* s = plain_bar(hwnd, bar);
  if (!s) return 0;
  s->apply(*info);
  return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (HWND b = bar_window(hwnd, bar))
    return static_cast<BOOL>(SendMessageA(b, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  ScrollState* s = plain_bar(hwnd, bar);
  if (!s) return FALSE;
  s->fill(*info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
  // The old position has to be read before the new one is set, as SetScrollInfo returns only the
  // new one.
  if (!GetScrollInfo(hwnd, bar, &old)) return 0;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw) {
  // Checked beforehand, because the result of SetScrollInfo cannot tell a failure from position 0.
  if (!bar_window(hwnd, bar) && !plain_bar(hwnd, bar)) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, min_pos, max_pos, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min_pos, int* max_pos) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
  // Either pointer may be null when the caller wants just one end of the range.
  if (min_pos) *min_pos = si.nMin;
  if (max_pos) *max_pos = si.nMax;
  return TRUE;
}

// Works only where a bar control exists. Disabling both arrows disables the whole control, so its
// thumb goes too; any other value enables it and greys just the named arrow, or none for 0.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  HWND b = bar_window(hwnd, static_cast<int>(bar));
  if (!b) return FALSE;
  if (arrows == ESB_DISABLE_BOTH) {
    EnableWindow(b, FALSE);
  } else {
    EnableWindow(b, TRUE);
    SendMessageA(b, SBM_ENABLE_ARROWS, arrows, 0);
  }
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  HWND b = bar_window(hwnd, bar);
  if (!b) return FALSE;
  // Shown without activation, so the focus stays where it was.
  ShowWindow(b, show ? SW_SHOWNA : SW_HIDE);
  return TRUE;
}
