// The default window procedure: window text, the frame (hit-testing,
// painting, the close box and moving by the caption), closing, painting
// without a painter, cursor and activation questions passed up to parents.

#include <algorithm>
#include <cstring>

#include "platform/win_kernel.h"
#include "wm/wm_bridge.h"
#include "wm/wm_internal.h"

using namespace platform;
using namespace platform::wm;

namespace {

// Tests from the inside out: outside the window, client area, caption parts, sizing edges. What is
// left is HTBORDER, so a window without WS_THICKFRAME has no sizing edges. The point is in screen
// coordinates.
LRESULT hit_test_frame(const Wnd& w, int x, int y) {
  Rect r = screen_rect(w);
  if (!r.contains(x, y)) return HTNOWHERE;
  Rect c = client_screen_rect(w);
  if (c.contains(x, y)) return HTCLIENT;
  Rect in = frame_insets(w.style, w.exstyle);
  // The left inset serves as the border thickness on all four sides; the top inset also spans the
  // caption bar.
  int b = in.left;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a plain
  // border must not pass as a caption.
  if ((w.style & WS_CAPTION) == WS_CAPTION) {
    if (close_box(w).contains(x, y)) return HTCLOSE;
    if (y >= r.top + b && y < r.top + in.top && x >= r.left + b && x < r.right - b) return HTCAPTION;
  }
  if (w.style & WS_THICKFRAME) {
    bool left = x < r.left + b, right = x >= r.right - b;
    bool top = y < r.top + b, bottom = y >= r.bottom - b;
    // Corners go before sides, since a corner point is on both. With the window at (0, 0) and b =
    // 4, point (2, 3) gives HTTOPLEFT, where testing left first would give HTLEFT.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  return HTBORDER;
}

LPARAM client_origin_in_parent(const Wnd& w) {
  Rect c = client_screen_rect(w);
  int x = c.left, y = c.top;
  if (!is_top_level(w)) {
    if (Wnd* p = get(w.parent)) {
      Rect pc = client_screen_rect(*p);
      x -= pc.left;
      y -= pc.top;
    }
  }
  // Narrowing to 16 bits keeps the sign for GET_X_LPARAM: x = -5 is packed as 0xFFFB and read back
  // as -5.
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

}  // namespace

// A message sent from here can run a handler that destroys the window, so `w` must be looked up
// again before any use after a send.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Wnd* w = get(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      // A resource ordinal in lpszName is a number, not a pointer, and must not be read as a
      // string.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->nc_dirty = true;
        paint_due();
      }
      if (is_top_level(*w)) sync_title();
      return TRUE;
    case WM_GETTEXT: {
      if (wparam == 0 || !lparam) return 0;
      char* out = reinterpret_cast<char*>(lparam);
      // wparam counts the terminator: with wparam 5, "Window" gives "Wind" and returns 4. The zero
      // check above keeps wparam - 1 from wrapping round.
      std::size_t n = std::min<std::size_t>(w->text.size(), wparam - 1);
      std::memcpy(out, w->text.data(), n);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());

    case WM_NCHITTEST: return hit_test_frame(*w, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    case WM_NCPAINT: draw_frame(hwnd); return 0;
    case WM_NCACTIVATE:
      w->nc_dirty = true;
      paint_due();
      return TRUE;
    case WM_ERASEBKGND: {
      auto f = wm_draw_hooks().erase_background;
      return f ? f(hwnd, reinterpret_cast<HDC>(wparam), w->cls ? w->cls->brush : nullptr) : 0;
    }
    case WM_PAINT: {
      if (auto f = wm_draw_hooks().default_paint) {
        f(hwnd);
      } else {
        // Taking the update region validates the window; the region and the erase flag are then
        // dropped.
        Region r;
        bool erase = false;
        wm_take_update_region(hwnd, r, erase);
      }
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      // The low four bits carry extra data: SC_MOVE | HTCAPTION is 0xF012 and masks to 0xF010,
      // SC_MOVE.
      switch (wparam & 0xFFF0) {
        case SC_CLOSE:
          // A grayed close item keeps the window: the close box, Alt+F4
          // and the front end's close all come this way.
          if (wm_close_allowed(hwnd)) SendMessageA(hwnd, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_MOVE: begin_drag(hwnd); break;
        default: break;
      }
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wparam == HTCLOSE) {
        // The press only arms the close box; SC_CLOSE waits for a release that is also on it.
        w->close_pressed = true;
      } else if (wparam == HTCAPTION) {
        w->close_pressed = false;
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lparam);
      }
      return 0;
    case WM_NCLBUTTONUP:
      if (wparam == HTCLOSE && w->close_pressed) {
        // Cleared before the send, because closing may destroy the window behind `w`.
        w->close_pressed = false;
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 is set while Alt is held. The close goes to the top-level window, even when a child
      // has the focus.
      if (wparam == VK_F4 && (lparam & (1 << 29))) {
        HWND top = top_level_of(hwnd);
        if (top) SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;

    case WM_SETCURSOR: {
      // The parent is asked first, and a nonzero answer ends the matter. Leaving out the desktop
      // stops the climb at the top-level window.
      if ((w->style & WS_CHILD) && get(w->parent) && w->parent != st().desktop) {
        if (SendMessageA(w->parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
        if (!(w = get(hwnd))) return FALSE;
      }
      // HTERROR is -2, so the low word must be read as signed; unsigned it would be 65534 and
      // never match.
      short hit = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lparam)));
      if (hit == HTCLIENT) {
        if (w->cls && w->cls->cursor) SetCursor(w->cls->cursor);
        return TRUE;
      }
      if (hit == HTERROR) {
        UINT m = HIWORD(static_cast<DWORD_PTR>(lparam));
        if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN) MessageBeep(0);
      }
      return FALSE;
    }
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && get(w->parent) && w->parent != st().desktop) {
        LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wparam, lparam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
      if ((w->style & WS_CHILD) && get(w->parent) && w->parent != st().desktop)
        return SendMessageA(w->parent, WM_MOUSEWHEEL, wparam, lparam);
      return 0;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimised window, which is not given the focus.
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) SetFocus(hwnd);
      return 0;
    // WM_MOVE and WM_SIZE are sent from here, so a window procedure that keeps this message to
    // itself does not get them by this path.
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (!wp) return 0;
      if (!(wp->flags & SWP_NOMOVE)) {
        SendMessageA(hwnd, WM_MOVE, 0, client_origin_in_parent(*w));
        if (!(w = get(hwnd))) return 0;
      }
      if (!(wp->flags & SWP_NOSIZE)) {
        Rect c = client_screen_rect(*w);
        SendMessageA(hwnd, WM_SIZE, (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())));
      }
      return 0;
    }
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_VKEYTOITEM:
    // -1 asks the list box for its default key handling; 0 would select the first item.
    case WM_CHARTOITEM: return -1;
    case WM_QUERYDRAGICON: return w->cls ? reinterpret_cast<LRESULT>(w->cls->icon) : 0;
    default: return 0;
  }
}
