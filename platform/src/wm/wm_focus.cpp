// Keyboard focus, activation and mouse capture.
//
// One top-level window is active; the focus window is always inside it (or
// there is none). A disabled window, or one inside a disabled window, never
// takes the focus. Activating a window raises it with the windows it owns and
// repaints its frames; WM_ACTIVATE's default gives the window the focus.

#include "platform/win_kernel.h"
#include "wm/wm_internal.h"

namespace platform::wm {

namespace {

void send_activate_app(bool on) {
  State& s = st();
  s.app_active = on;
  std::vector<HWND> tops = get(s.desktop)->children;
  for (HWND h : tops)
    if (get(h)) SendMessageA(h, WM_ACTIVATEAPP, on ? TRUE : FALSE, 0);
}

bool can_take_activation(HWND h, HWND leaving) {
  Wnd* w = get(h);
  return w && h != leaving && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
         !(w->style & WS_MINIMIZE);
}

}  // namespace

void activate(HWND hwnd, WORD how) {
  State& s = st();
  HWND top = top_level_of(hwnd);
  Wnd* w = get(top);
  if (!w) return;
  Wnd* d = get(s.desktop);
  std::vector<HWND> before = d->children;
  raise_with_owned(top);
  if (d->children != before && really_visible(*w)) invalidate_screen(Region(screen_rect(*w)), true);
  if (s.active == top) return;

  HWND old = s.active;
  if (old && get(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    if (get(old))
      SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(top));
  }
  if (!get(top)) return;
  s.active = top;
  if (Wnd* o = get(old)) {
    o->nc_dirty = true;
    paint_due();
  }
  if (!s.app_active) send_activate_app(true);
  if (!get(top) || s.active != top) return;
  SendMessageA(top, WM_NCACTIVATE, TRUE, 0);
  if (!get(top) || s.active != top) return;
  SendMessageA(top, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(top) ? 1 : 0), reinterpret_cast<LPARAM>(old));
  if (Wnd* t = get(top)) {
    t->nc_dirty = true;
    paint_due();
  }
  // The focus stays within the active window.
  if (s.active == top && s.focus && top_level_of(s.focus) != top) SetFocus(nullptr);
}

void window_going_away(HWND hwnd) {
  State& s = st();
  Wnd* w = get(hwnd);
  if (!w) return;
  if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) ReleaseCapture();
  if (s.drag_window == hwnd) s.drag_window = nullptr;
  if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
    Wnd* p = get(w->parent);
    bool to_parent = !is_top_level(*w) && p && !p->destroying && really_visible(*p);
    SetFocus(to_parent ? w->parent : nullptr);
  }
  if (s.active == hwnd) {
    // The owner takes over, else the frontmost window that can.
    HWND next = nullptr;
    if (Wnd* cur = get(hwnd); cur && can_take_activation(cur->owner, hwnd)) next = cur->owner;
    if (!next) {
      for (HWND h : get(s.desktop)->children)
        if (can_take_activation(h, hwnd)) {
          next = h;
          break;
        }
    }
    if (next) {
      activate(next, WA_ACTIVE);
    } else {
      s.active = nullptr;
      if (get(hwnd)) {
        SendMessageA(hwnd, WM_NCACTIVATE, FALSE, 0);
        if (get(hwnd)) SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
      }
    }
  }
}

}  // namespace platform::wm

using namespace platform;
using namespace platform::wm;

HWND SetFocus(HWND hwnd) {
  State& s = st();
  if (hwnd) {
    Wnd* w = get(hwnd);
    if (!w || hwnd == s.desktop) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A window that is disabled, or inside a disabled window (an owner
    // behind a modal dialog), cannot take the focus: the call fails and
    // neither the focus nor the active window changes.
    for (HWND h = hwnd; h && h != s.desktop;) {
      Wnd* a = get(h);
      if (!a) break;
      if (a->style & WS_DISABLED) return nullptr;
      if (is_top_level(*a)) break;
      h = a->parent;
    }
    HWND top = top_level_of(hwnd);
    if (top != s.active) {
      activate(top, WA_ACTIVE);
      if (!get(hwnd)) return nullptr;
    }
  }
  HWND old = s.focus;
  if (old && !get(old)) old = s.focus = nullptr;
  if (old == hwnd) return old;
  if (old) {
    SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The handler may have moved the focus on already.
    if (s.focus != old) return get(old) ? old : nullptr;
  }
  if (hwnd && !get(hwnd)) {
    s.focus = nullptr;
    return get(old) ? old : nullptr;
  }
  s.focus = hwnd;
  if (hwnd) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(get(old) ? old : nullptr), 0);
  return get(old) ? old : nullptr;
}

HWND GetFocus() {
  State& s = st();
  return get(s.focus) ? s.focus : nullptr;
}

HWND GetActiveWindow() {
  State& s = st();
  return get(s.active) ? s.active : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  State& s = st();
  HWND old = GetActiveWindow();
  if (!hwnd) {
    if (old) {
      s.active = nullptr;
      SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
      if (get(old)) SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
      if (Wnd* o = get(old)) {
        o->nc_dirty = true;
        paint_due();
      }
      if (s.focus) SetFocus(nullptr);
    }
    return old;
  }
  if (!get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  activate(hwnd, WA_ACTIVE);
  return old;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!get(hwnd)) return FALSE;
  activate(hwnd, WA_ACTIVE);
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  State& s = st();
  HWND old = get(s.capture) ? s.capture : nullptr;
  if (!get(hwnd)) return old;
  s.capture = hwnd;
  if (old && old != hwnd) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  State& s = st();
  HWND old = s.capture;
  s.capture = nullptr;
  s.drag_window = nullptr;
  if (old && get(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  State& s = st();
  return get(s.capture) ? s.capture : nullptr;
}
