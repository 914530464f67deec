// The trackbar ("msctls_trackbar32"), horizontal or TBS_VERT: a channel with
// a thumb, range 0-100, page 20 and line 1 at first. Unlike a scroll bar it
// moves its own position and then tells its parent with WM_HSCROLL (WM_VSCROLL
// when vertical) and the trackbar as lParam: arrows TB_LINEUP / TB_LINEDOWN,
// Page Up / Down and clicks on the channel TB_PAGEUP / TB_PAGEDOWN (a held
// click repeats until the thumb reaches the mouse), Home / End TB_TOP /
// TB_BOTTOM, dragging TB_THUMBTRACK with each new position and
// TB_THUMBPOSITION at the release; every key and press ends with
// TB_ENDTRACK. The wheel moves it a line per notch (towards the user: up
// the range). TBM_SETPOS and the range messages move it silently.

#include <algorithm>

#include "ctl_internal.h"

namespace platform::ctl {
namespace {

// The state kept for one trackbar window. The message handlers keep min <= max and min <= pos <=
// max, and keep page, line and tic_freq at 1 or more; geometry, paint and page_step rely on this,
// so a new handler that changes the range must clamp pos again.
struct Track {
  FontSlot font;
  int min = 0;
  int max = 100;
  int pos = 0;
  int page = 20;
  int line = 1;
  int tic_freq = 1;
  bool dragging = false;
  // Pixels along the channel from the thumb's centre to the point where it was pressed. Taking
  // this off each mouse position keeps the thumb from jumping to centre itself under the pointer.
  int drag_offset = 0;
  int paging = 0;  // -1 / +1 while a channel press repeats
  // The position under the press, fixed for as long as the button is held; paging never goes past
  // it.
  int page_target = 0;
};

StateMap<Track>& tracks() {
  static StateMap<Track> m;
  return m;
}

constexpr int kThumbWidth = 11;  // along the channel
constexpr int kMargin = 8;       // from the ends to the channel

bool vertical(HWND h) { return (style_of(h) & TBS_VERT) != 0; }

// Worked out afresh from the client area and the state at each use and never stored, so a change
// of size or range needs only a repaint.
struct Geometry {
  int length = 0;
  int breadth = 0;
  int lo = 0;     // first position of the thumb's centre
  int span = 0;   // pixels the centre travels
  RECT channel{};
  RECT thumb{};
};

// For a horizontal bar 200 wide and 30 high, lo is 13 and span 174. At position 50 of 0-100 the
// centre is 13 + 87 = 100, the thumb covers x 95 to 106 and y 5 to 25, and the channel y 13 to 17.
Geometry geometry(HWND h, const Track& t) {
  RECT rc;
  GetClientRect(h, &rc);
  Geometry g;
  bool v = vertical(h);
  g.length = v ? rc.bottom : rc.right;
  g.breadth = v ? rc.right : rc.bottom;
  g.lo = kMargin + kThumbWidth / 2;
  g.span = std::max(0, g.length - 2 * g.lo);
  int range = t.max - t.min;
  // The product is taken in 64 bits because pixels times a wide range can pass an int. An empty
  // range leaves the thumb at lo and avoids dividing by zero.
  int centre = g.lo + (range > 0 ? static_cast<int>(static_cast<long long>(g.span) * (t.pos - t.min) / range) : 0);
  int thumb_len = std::max(4, std::min(g.breadth - 8, 20));
  int across = (g.breadth - thumb_len) / 2;
  int ch_across = across + thumb_len / 2 - 2;
  if (v) {
    g.channel = RECT{ch_across, kMargin, ch_across + 4, g.length - kMargin};
    // The far edge of a RECT is exclusive, hence the + 1: centre - 5 to centre + 6 is the full 11
    // pixels.
    g.thumb = RECT{across, centre - kThumbWidth / 2, across + thumb_len, centre + kThumbWidth / 2 + 1};
  } else {
    g.channel = RECT{kMargin, ch_across, g.length - kMargin, ch_across + 4};
    g.thumb = RECT{centre - kThumbWidth / 2, across, centre + kThumbWidth / 2 + 1, across + thumb_len};
  }
  return g;
}

// std::clamp is undefined when its upper bound is below the lower one; the inner max rules that
// out.
int clamp_pos(const Track& t, int p) { return std::clamp(p, t.min, std::max(t.min, t.max)); }

// The inverse of the centre computed in geometry. Half the span is added to round to the nearest
// position: with span 174 and range 100, a point 1 pixel past lo gives (100 + 87) / 174 = 1.
// Points beyond either end give min or max.
int pos_at(HWND h, const Track& t, int along) {
  Geometry g = geometry(h, t);
  int range = t.max - t.min;
  if (g.span <= 0 || range <= 0) return t.min;
  int off = std::clamp(along - g.lo, 0, g.span);
  return t.min + static_cast<int>((static_cast<long long>(off) * range + g.span / 2) / g.span);
}

void paint(HWND h, Track& t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  // WM_ERASEBKGND draws nothing, so the whole client area has to be filled here before the parts
  // go on top.
  fill(dc, rc, control_colours(h, dc, WM_CTLCOLORSTATIC));
  Geometry g = geometry(h, t);
  RECT ch = g.channel;
  fill_sys(dc, ch, COLOR_WINDOW);
  DrawEdge(dc, &ch, EDGE_SUNKEN, BF_RECT);
  DWORD style = style_of(h);
  // The test for a non-empty range also protects the division by max - min below.
  if ((style & TBS_AUTOTICKS) && !(style & TBS_NOTICKS) && t.max > t.min) {
    HBRUSH b = GetSysColorBrush(COLOR_BTNTEXT);
    int step = std::max(1, t.tic_freq);
    // Ticks count from min, so max gets one only when the frequency divides the range: 30 over
    // 0-100 marks 0, 30, 60 and 90.
    for (int p = t.min; p <= t.max; p += step) {
      int at = g.lo + static_cast<int>(static_cast<long long>(g.span) * (p - t.min) / (t.max - t.min));
      RECT tick = vertical(h) ? RECT{g.thumb.right + 2, at, g.thumb.right + 5, at + 1}
                              : RECT{at, g.thumb.bottom + 2, at + 1, g.thumb.bottom + 5};
      FillRect(dc, &tick, b);
    }
  }
  if (!(style & TBS_NOTHUMB)) {
    RECT th = g.thumb;
    fill_sys(dc, th, IsWindowEnabled(h) ? COLOR_BTNFACE : COLOR_BTNSHADOW);
    DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
  }
  if (GetFocus() == h) focus_rect(dc, rc);
  EndPaint(h, &ps);
}

// SendMessage returns only after the parent has handled the notice, so state must be up to date
// before the call. The position is cut to 16 bits (70000 arrives as 4464); a parent with a wider
// range has to ask with TBM_GETPOS.
void tell(HWND h, int code, int pos = 0) {
  HWND parent = GetParent(h);
  if (!parent) return;
  SendMessageA(parent, vertical(h) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(h));
}

// Moves the thumb and tells with `code` (nothing when the position stays
// and the code is a step).
void move_to(HWND h, Track& t, int p, int code) {
  p = clamp_pos(t, p);
  // Mouse moves during a drag that stay within one position end here too, so the parent gets
  // TB_THUMBTRACK only for real changes.
  if (p == t.pos && code != TB_THUMBPOSITION) return;
  // Stored before the parent is told, because its handler may read the new position back with
  // TBM_GETPOS.
  t.pos = p;
  InvalidateRect(h, nullptr, TRUE);
  tell(h, code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? p : 0);
}

// Takes one page towards the target and stops exactly on it: from 0 to a target of 50 with page 20
// the calls give 20, 40 and 50, and later ones do nothing while the button stays down.
void page_step(HWND h, Track& t) {
  if (t.paging < 0 && t.pos > t.page_target)
    move_to(h, t, std::max(t.page_target, t.pos - t.page), TB_PAGEUP);
  else if (t.paging > 0 && t.pos < t.page_target)
    move_to(h, t, std::min(t.page_target, t.pos + t.page), TB_PAGEDOWN);
}

LRESULT CALLBACK track_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Track* tp = tracks().for_message(h, msg);
  if (!tp) return DefWindowProcA(h, msg, wp, lp);
  Track& t = *tp;
  if (LRESULT answer = 0; t.font.handle(h, msg, wp, lp, answer)) return answer;
  // For the messages whose wParam is a redraw flag; a caller can pass 0 through several changes
  // and repaint once at the last.
  auto redraw_if = [&](WPARAM flag) {
    if (flag) InvalidateRect(h, nullptr, TRUE);
  };
  switch (msg) {
    // Breaks instead of returning so that default processing still runs. The state is gone after
    // the drop, so nothing past this point may use t.
    case WM_NCDESTROY: tracks().drop(h); break;
    case WM_PAINT: paint(h, t); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, TRUE); return 0;
    // Without this answer a dialog would take the arrow keys to move the focus between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses comes as a double click; treating it as a
    // press keeps fast clicks on the channel from being lost.
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      int along = vertical(h) ? y : x;
      Geometry g = geometry(h, t);
      RECT th = g.thumb;
      // Capture brings moves and the release here even when the mouse has left the window.
      SetCapture(h);
      if (PtInRect(&th, POINT{x, y})) {
        t.dragging = true;
        t.drag_offset = along - (vertical(h) ? (th.top + th.bottom) / 2 : (th.left + th.right) / 2);
      } else {
        t.page_target = pos_at(h, t, along);
        // A press beside the thumb can still map to the current position. Paging is then +1 but
        // page_step finds nothing to do, and the release sends just TB_ENDTRACK.
        t.paging = t.page_target < t.pos ? -1 : 1;
        // The first page is taken at once; further ones come from WM_TIMER.
        page_step(h, t);
        repeat_arm(h);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (t.dragging && GetCapture() == h) {
        int along = (vertical(h) ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp)) - t.drag_offset;
        move_to(h, t, pos_at(h, t, along), TB_THUMBTRACK);
      }
      return 0;
    case WM_TIMER:
      if (wp == kRepeatTimer) {
        if (repeat_due(h, t.paging != 0)) page_step(h, t);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (!t.dragging && !t.paging) return 0;
      bool was_drag = t.dragging;
      // Both flags are cleared before repeat_end and the notices, so a WM_CAPTURECHANGED that
      // arrives during them returns at the test above and the parent is not told twice.
      t.dragging = false;
      t.paging = 0;
      repeat_end(h, msg);
      if (was_drag) tell(h, TB_THUMBPOSITION, t.pos);
      tell(h, TB_ENDTRACK);
      return 0;
    }
    case WM_KEYDOWN: {
      // A code of -1 marks a key the trackbar does not use, which goes on to default processing. p
      // may leave the range here, since move_to clamps it.
      int p = t.pos, code = -1;
      switch (wp) {
        case VK_LEFT:
        case VK_UP: p -= t.line; code = TB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: p += t.line; code = TB_LINEDOWN; break;
        case VK_PRIOR: p -= t.page; code = TB_PAGEUP; break;
        case VK_NEXT: p += t.page; code = TB_PAGEDOWN; break;
        case VK_HOME: p = t.min; code = TB_TOP; break;
        case VK_END: p = t.max; code = TB_BOTTOM; break;
        default: break;
      }
      if (code < 0) break;
      move_to(h, t, p, code);
      return 0;
    }
    case WM_KEYUP:
      switch (wp) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        // Sent at the release, so a held key gives many steps but one TB_ENDTRACK.
        case VK_END: tell(h, TB_ENDTRACK); return 0;
        default: break;
      }
      break;
    case WM_MOUSEWHEEL: {
      int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      if (notches == 0) return 0;
      move_to(h, t, t.pos - notches * t.line, notches > 0 ? TB_LINEUP : TB_LINEDOWN);
      tell(h, TB_ENDTRACK);
      return 0;
    }
    case TBM_GETPOS: return t.pos;
    case TBM_GETRANGEMIN: return t.min;
    case TBM_GETRANGEMAX: return t.max;
    case TBM_SETPOS:
      t.pos = clamp_pos(t, static_cast<int>(lp));
      redraw_if(wp);
      return 0;
    case TBM_SETRANGE:
      // Both ends are packed into lParam as signed 16-bit words; the cast to short keeps negative
      // ends, so 0xFFF6 is read as -10.
      t.min = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lp)));
      t.max = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lp)));
      if (t.max < t.min) t.max = t.min;
      t.pos = clamp_pos(t, t.pos);
      // The page becomes a fifth of the range, at least 1: 0-100 gives 20 and 0-3 gives 1. This
      // replaces an earlier TBM_SETPAGESIZE, while setting one end alone leaves the page as it is.
      t.page = std::max(1, (t.max - t.min) / 5);
      redraw_if(wp);
      return 0;
    case TBM_SETRANGEMIN:
      t.min = static_cast<int>(lp);
      // A new minimum above the maximum pulls the maximum up with it; TBM_SETRANGEMAX instead
      // stops at the minimum.
      if (t.max < t.min) t.max = t.min;
      t.pos = clamp_pos(t, t.pos);
      redraw_if(wp);
      return 0;
    case TBM_SETRANGEMAX:
      t.max = std::max(t.min, static_cast<int>(lp));
      t.pos = clamp_pos(t, t.pos);
      redraw_if(wp);
      return 0;
    case TBM_SETTICFREQ:
      t.tic_freq = std::max(1, static_cast<int>(wp));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      int old = t.page;
      t.page = std::max(1, static_cast<int>(lp));
      return old;
    }
    case TBM_GETPAGESIZE: return t.page;
    case TBM_SETLINESIZE: {
      int old = t.line;
      t.line = std::max(1, static_cast<int>(lp));
      return old;
    }
    case TBM_GETLINESIZE: return t.line;
    case TBM_GETTHUMBRECT:
      // The rectangle is in client coordinates and exists even with TBS_NOTHUMB, which affects
      // only painting.
      if (lp) *reinterpret_cast<RECT*>(lp) = geometry(h, t).thumb;
      return 0;
    case TBM_GETCHANNELRECT:
      if (lp) *reinterpret_cast<RECT*>(lp) = geometry(h, t).channel;
      return 0;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void register_trackbars() { register_class(TRACKBAR_CLASSA, track_proc, CS_DBLCLKS | CS_PARENTDC); }

}  // namespace platform::ctl

void InitCommonControls() { platform::ctl::register_controls(); }

// The structure's size must match exactly. The classes it asks for are not looked at:
// register_controls is called either way.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  platform::ctl::register_controls();
  return TRUE;
}
