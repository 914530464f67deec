// The message queue of the one user-interface thread, in Windows order:
// sent messages are direct calls; retrieval takes posted messages first,
// then input, then the quit request, then WM_PAINT for a window whose update
// region is not empty, and last WM_TIMER for a timer that is due. Timers
// therefore fire only when nothing else waits, and a late timer fires once,
// not once per period missed.
//
// Input comes from the front end (backend().poll_event) and is turned into
// messages as it is pumped, hit-tested through the z-order at that moment.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/win_kernel.h"
#include "platform/wm_host.h"
#include "dlg/dlg_internal.h"
#include "wm/wm_internal.h"

namespace platform::wm {

namespace {

// Two deques hold the work: one for posted messages, one for messages made from front-end events.
// Pumping polls events into handle_event, which queues them and may call window procedures on the
// way. GetMessageA and PeekMessageA pump first, then search the sources in order; GetMessageA
// alternates that search with wait_once until something turns up. Key state is kept twice, once as
// of pumping and once as of retrieval, so a program sees keys change in step with its messages.
// Window procedures and hooks can destroy windows or change the queues, so handles are looked up
// again after such calls.
const HWND kThreadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
constexpr DWORD kInfinite = 0xFFFFFFFFu;

// The signed difference keeps the comparison right when the millisecond clock wraps. With when =
// 0xFFFFFFF0 and now = 5 the difference is 21, so the time counts as reached, where a plain now >=
// when would say no.
bool due(DWORD now, DWORD when) { return static_cast<std::int32_t>(now - when) >= 0; }

// Each coordinate passes through short so that negative values survive in 16 bits: x = -5 is
// stored as 0xFFFB, and a reader that sign-extends the word gets -5 back.
LPARAM pack_point(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Client and non-client mouse messages lie in two separate ranges, so both are tested.
bool is_mouse_msg(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Stamps the message with the clock and cursor of the moment of queueing, so on_mouse must store
// the new cursor position before it calls this. Hit code and modifiers are not set here; callers
// fill them in through back() right afterwards.
void push(std::deque<QueuedMsg>& queue, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  QueuedMsg q;
  q.msg.hwnd = hwnd;
  q.msg.message = msg;
  q.msg.wParam = wp;
  q.msg.lParam = lp;
  q.msg.time = clock_now();
  q.msg.pt = st().cursor;
  queue.push_back(std::move(q));
}

// Reads the state as of pumping, not of retrieval. Because on_mouse updates the button first, a
// press carries its own MK_ flag and a release no longer does.
WPARAM mouse_key_flags() {
  State& s = st();
  WPARAM f = 0;
  if (s.async_keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (s.async_keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (s.async_keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (s.async_keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (s.async_keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

// The pressed mark is set only on a change from up to down, so auto-repeat does not set it again.
// It outlives the release, which lets GetAsyncKeyState report a short tap that began and ended
// between two calls.
void set_async(int vk, bool down) {
  State& s = st();
  vk &= 0xFF;
  if (down && !(s.async_keys[vk] & 0x80)) s.async_pressed[vk] = true;
  s.async_keys[vk] = down ? 0x80 : 0;
}

// Modifiers follow the flags of each mouse or key event instead of their own key events, so a
// Shift released unseen by the front end is corrected by the next event.
void apply_mods(unsigned mods) {
  set_async(VK_SHIFT, (mods & kModShift) != 0);
  set_async(VK_CONTROL, (mods & kModCtrl) != 0);
  set_async(VK_MENU, (mods & kModAlt) != 0);
}

// The window under a screen point and its hit-test code. Disabled children
// leave the point to what lies beneath them; a disabled top-level window
// answers HTERROR.
HWND hit_test(POINT pt, UINT& hit) {
  State& s = st();
  // A copy, because the WM_NCHITTEST sent below runs program code that may create, destroy or
  // reorder top-level windows during the walk.
  std::vector<HWND> tops = get(s.desktop)->children;
  for (HWND top : tops) {
    Wnd* t = get(top);
    if (!t || !(t->style & WS_VISIBLE) || (t->style & WS_MINIMIZE) || !screen_rect(*t).contains(pt.x, pt.y)) continue;
    HWND cur = top;
    // Descends from the top-level window to the deepest child that holds the point, taking the
    // first match at each level. A point on a window's frame, outside its client area, stops the
    // descent there, since children live inside the client area.
    for (;;) {
      Wnd* c = get(cur);
      if (!c || !client_screen_rect(*c).contains(pt.x, pt.y)) break;
      HWND found = nullptr;
      for (HWND k : c->children) {
        Wnd* kw = get(k);
        if (kw && (kw->style & WS_VISIBLE) && !(kw->style & WS_DISABLED) && screen_rect(*kw).contains(pt.x, pt.y)) {
          found = k;
          break;
        }
      }
      if (!found) break;
      cur = found;
    }
    if (t->style & WS_DISABLED) {
      hit = static_cast<UINT>(HTERROR);
      return top;
    }
    // Asks the deepest window first and climbs to the parent on HTTRANSPARENT. If even the
    // top-level window is transparent, the search goes on with the next top-level window. A window
    // destroyed by its own answer ends the search with no target, and hit is then left as the
    // caller had it.
    for (;;) {
      LRESULT r = SendMessageA(cur, WM_NCHITTEST, 0, pack_point(pt.x, pt.y));
      Wnd* c = get(cur);
      if (!c) return nullptr;
      if (r != HTTRANSPARENT) {
        hit = static_cast<UINT>(r);
        return cur;
      }
      if (cur == top) break;
      cur = c->parent;
    }
  }
  hit = HTNOWHERE;
  return nullptr;
}

// Turns one mouse event into at most one queued message. The steps run in a fixed order: cursor
// and key state, a running window drag, the wheel, target and hit code, activation, WM_SETCURSOR,
// double-click detection, then queueing. Each early return drops the event after the cursor and
// key state have been updated.
void on_mouse(const InputEvent& e) {
  State& s = st();
  POINT pt{e.x, e.y};
  if (s.cursor_clipped) {
    // The right and bottom edges are exclusive: a clip from 0 to 640 lets x reach 639.
    pt.x = std::clamp<LONG>(pt.x, s.cursor_clip.left, s.cursor_clip.right - 1);
    pt.y = std::clamp<LONG>(pt.y, s.cursor_clip.top, s.cursor_clip.bottom - 1);
  }
  s.cursor = pt;
  apply_mods(e.mods);
  int vk = e.button == 1 ? VK_RBUTTON : e.button == 2 ? VK_MBUTTON : VK_LBUTTON;
  bool down = e.type == InputEvent::Type::MouseDown;
  bool up = e.type == InputEvent::Type::MouseUp;
  if (down) set_async(vk, true);
  if (up) set_async(vk, false);

  // While a window is dragged, mouse events stop here and the program sees none of them. Only the
  // release of the left button ends the drag.
  if (s.drag_window) {
    // Moving a window by its caption.
    if (e.type == InputEvent::Type::MouseMove) {
      SetWindowPos(s.drag_window, nullptr, pt.x - s.drag_offset.x, pt.y - s.drag_offset.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (up && vk == VK_LBUTTON) {
      // Cleared before the capture is released, so code that runs during ReleaseCapture already
      // finds the drag over.
      s.drag_window = nullptr;
      ReleaseCapture();
    }
    return;
  }

  if (e.type == InputEvent::Type::MouseWheel) {
    // The wheel goes to the focus window, or to the active one without a focus, and not to the
    // window under the cursor. Its position stays in screen coordinates, unlike that of the client
    // messages below.
    HWND target = get(s.focus) ? s.focus : s.active;
    if (!get(target)) return;
    WPARAM wp = MAKEWPARAM(static_cast<WORD>(mouse_key_flags()), static_cast<WORD>(static_cast<short>(e.wheel)));
    push(s.input, target, WM_MOUSEWHEEL, wp, pack_point(pt.x, pt.y));
    s.input.back().hit = HTCLIENT;
    return;
  }

  UINT base = WM_MOUSEMOVE;
  if (down) base = vk == VK_RBUTTON ? WM_RBUTTONDOWN : vk == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  if (up) base = vk == VK_RBUTTON ? WM_RBUTTONUP : vk == VK_MBUTTON ? WM_MBUTTONUP : WM_LBUTTONUP;

  HWND target;
  UINT hit = HTCLIENT;
  // Captured input skips hit-testing and keeps HTCLIENT, so its coordinates are relative to the
  // capture window's client area and turn negative to the left of it or above it.
  if (get(s.capture)) {
    target = s.capture;
  } else {
    target = hit_test(pt, hit);
    if (!target) return;
  }
  if (hit == static_cast<UINT>(HTERROR)) {
    // A window disabled by a modal one: the click brings the modal one up.
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(HTERROR), static_cast<WORD>(base)));
    // Only a press raises the popup and beeps; moves and releases over a disabled window end with
    // the WM_SETCURSOR above.
    if (down && get(target)) {
      HWND pop = GetWindow(target, GW_ENABLEDPOPUP);
      if (pop) activate(pop, WA_ACTIVE);
      MessageBeep(0);
    }
    return;
  }
  if (hit == HTNOWHERE) return;

  // A press in a window that is not active first asks it through WM_MOUSEACTIVATE. The answer
  // decides two separate things: whether the window is activated and whether the click is still
  // delivered. MA_NOACTIVATEANDEAT, for example, does neither.
  if (down && !get(s.capture)) {
    HWND top = top_level_of(target);
    if (top && top != s.active) {
      LRESULT ma = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
      if (ma != MA_NOACTIVATE && ma != MA_NOACTIVATEANDEAT) activate(top, WA_CLICKACTIVE);
      if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return;
      // The activation messages may have destroyed the target, so it is checked before it is used
      // again.
      if (!get(target)) return;
    }
  }
  if (!get(s.capture)) {
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
    if (!get(target)) return;
  }

  UINT msg = base;
  if (down) {
    Wnd* w = get(target);
    // Client presses need a class with CS_DBLCLKS to become double clicks; presses on the caption
    // or frame do not.
    bool can_double = hit != HTCLIENT || (w && w->cls && (w->cls->style & CS_DBLCLKS));
    DWORD now = clock_now();
    // The system metrics give the full width and height of the allowed area, so half of each is
    // the largest distance from the first press in either direction.
    bool near = std::abs(pt.x - s.last_down_pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                std::abs(pt.y - s.last_down_pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (can_double && s.last_down_msg == base && s.last_down_hwnd == target && now - s.last_down_time <= GetDoubleClickTime() &&
        near) {
      msg = base + 2;  // the DBLCLK message of the button
      // Forgetting the press makes a third quick click a plain press instead of a second double
      // click.
      s.last_down_msg = 0;
    } else {
      s.last_down_msg = base;
      s.last_down_hwnd = target;
      s.last_down_time = now;
      s.last_down_pt = pt;
    }
  }
  WPARAM wp;
  LPARAM lp;
  if (hit == HTCLIENT) {
    POINT c = pt;
    ScreenToClient(target, &c);
    wp = mouse_key_flags();
    lp = pack_point(c.x, c.y);
  } else {
    // Maps a client mouse message to its non-client twin by keeping its offset in the range:
    // WM_LBUTTONDOWN, one above WM_MOUSEMOVE, becomes WM_NCLBUTTONDOWN, one above WM_NCMOUSEMOVE.
    // Such messages carry the hit code in wParam and screen coordinates in lParam.
    msg = msg - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
    wp = hit;
    lp = pack_point(pt.x, pt.y);
  }
  // Mouse moves coalesce: only the latest position waits in the queue.
  if ((msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) && !s.input.empty()) {
    // Only the newest entry may be overwritten. Reaching further back would carry a move across a
    // click or key in between and change the order the program sees.
    QueuedMsg& last = s.input.back();
    if (last.msg.message == msg && last.msg.hwnd == target) {
      last.msg.wParam = wp;
      last.msg.lParam = lp;
      last.msg.pt = pt;
      last.msg.time = clock_now();
      last.hit = hit;
      last.mods = static_cast<int>(e.mods);
      return;
    }
  }
  push(s.input, target, msg, wp, lp);
  s.input.back().hit = hit;
  s.input.back().mods = static_cast<int>(e.mods);
}

// Queues a key message for the focus window. Without a focus it goes to the active window as a
// WM_SYSKEY message, and without either it is dropped, though the key state has changed by then.
void on_key(const InputEvent& e, bool down) {
  State& s = st();
  apply_mods(e.mods);
  int vk = e.vk & 0xFF;
  bool was_down = (s.async_keys[vk] & 0x80) != 0;
  set_async(vk, down);
  bool alt = (e.mods & kModAlt) != 0;
  bool sys = alt || vk == VK_F10 || vk == VK_MENU;
  HWND target = get(s.focus) ? s.focus : nullptr;
  if (!target) {
    target = get(s.active) ? s.active : nullptr;
    sys = true;
  }
  if (!target) return;
  // The low bits hold a repeat count of 1, bit 29 says Alt is held, bit 30 that the key was down
  // before, and bit 31 that it is being released. An auto-repeated key without Alt thus gives
  // 0x40000001, and its release sets bits 30 and 31.
  LPARAM lp = 1;
  if (alt) lp |= 1 << 29;
  if (down) {
    if (was_down) lp |= 1 << 30;
  } else {
    lp |= (1 << 30) | static_cast<LPARAM>(0x80000000u);
  }
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  push(s.input, target, msg, static_cast<WPARAM>(vk), lp);
  s.input.back().mods = static_cast<int>(e.mods);
}

// Text that directly follows a key press is stored with that queued press, and TranslateMessage
// later turns it into character messages. This keeps the normal order of WM_KEYDOWN before WM_CHAR
// and lets a program that never translates go without characters. Text with no such press waiting
// is queued as WM_CHAR directly.
void on_char(const InputEvent& e) {
  State& s = st();
  if (s.last_input_was_keydown && !s.input.empty()) {
    QueuedMsg& last = s.input.back();
    if (last.msg.message == WM_KEYDOWN || last.msg.message == WM_SYSKEYDOWN) {
      last.chars.push_back(e.ch);
      return;
    }
  }
  HWND target = get(s.focus) ? s.focus : (get(s.active) ? s.active : nullptr);
  if (!target) return;
  // A two-byte character is sent as two messages, high byte first: 0x82A0 becomes 0x82 and then
  // 0xA0.
  if (e.ch > 0xFF) {
    push(s.input, target, WM_CHAR, static_cast<WPARAM>(e.ch >> 8), 1);
    push(s.input, target, WM_CHAR, static_cast<WPARAM>(e.ch & 0xFF), 1);
  } else {
    push(s.input, target, WM_CHAR, static_cast<WPARAM>(e.ch), 1);
  }
}

HWND g_close_target = nullptr;
UINT g_close_message = 0;

void handle_event(const InputEvent& e) {
  State& s = st();
  bool keydown = false;
  switch (e.type) {
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::MouseUp:
    case InputEvent::Type::MouseWheel: on_mouse(e); break;
    case InputEvent::Type::KeyDown:
      on_key(e, true);
      keydown = true;
      break;
    case InputEvent::Type::KeyUp: on_key(e, false); break;
    case InputEvent::Type::Char:
      on_char(e);
      // Left as it was, so several Char events in a row all attach to the same key press.
      keydown = s.last_input_was_keydown;
      break;
    case InputEvent::Type::Close: {
      // A program that named a window for the desktop's close gets the
      // request there, whatever window is active.
      if (get(g_close_target)) {
        push(s.posted, g_close_target, g_close_message, 0, 0);
        break;
      }
      // The request goes to the active window. Without one, the reverse walk picks the visible
      // top-level window at the far end of the list that hit_test searches from the front. It is
      // posted as SC_CLOSE, so the window's own handling decides what closing means.
      HWND target = get(s.active) ? s.active : nullptr;
      if (!target) {
        auto tops = get(s.desktop)->children;
        for (auto it = tops.rbegin(); it != tops.rend(); ++it)
          if (Wnd* w = get(*it); w && (w->style & WS_VISIBLE)) {
            target = *it;
            break;
          }
      }
      if (target) push(s.posted, target, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    }
    case InputEvent::Type::Minimized:
      if (s.app_active) {
        s.app_active = false;
        // Iterates over a copy and checks each handle, since a WM_ACTIVATEAPP handler may destroy
        // windows.
        for (HWND h : std::vector<HWND>(get(s.desktop)->children))
          if (get(h)) SendMessageA(h, WM_ACTIVATEAPP, FALSE, 0);
      }
      break;
    case InputEvent::Type::Restored:
      if (!s.app_active && get(s.active)) {
        s.app_active = true;
        for (HWND h : std::vector<HWND>(get(s.desktop)->children))
          if (get(h)) SendMessageA(h, WM_ACTIVATEAPP, TRUE, 0);
      }
      // Done whether or not a window was reactivated, so the whole screen is redrawn after a
      // restore.
      invalidate_screen(Region(Rect(0, 0, kScreenWidth, kScreenHeight)), true);
      break;
  }
  s.last_input_was_keydown = keydown;
}

bool g_pumping = false;

// Calls only the first hook of the type, which is the newest because SetWindowsHookExA inserts at
// the front; older ones run only if it calls CallNextHookEx. It must return straight after the
// call: the hook may unhook itself, which would invalidate the iteration.
LRESULT call_hooks(int type, int code, WPARAM wp, LPARAM lp) {
  State& s = st();
  for (const Hook& h : s.hooks)
    if (h.type == type) {
      HOOKPROC p = h.proc;
      return p(code, wp, lp);
    }
  return 0;
}

// GetKeyState follows the messages taken from the queue: the state of a key
// changes when its message is retrieved, and the modifiers are those held
// when the input happened.
void sync_key_state(const MSG& m, int mods) {
  State& s = st();
  auto press = [&](int vk, bool down) {
    vk &= 0xFF;
    if (down) {
      // The low bit is the toggle state and flips only when the key goes from up to down, so
      // holding Caps Lock with auto-repeat toggles it once.
      if (!(s.sync_keys[vk] & 0x80)) s.sync_keys[vk] ^= 0x01;
      s.sync_keys[vk] |= 0x80;
    } else {
      s.sync_keys[vk] &= static_cast<BYTE>(~0x80);
    }
  };
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: press(static_cast<int>(m.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: press(static_cast<int>(m.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: press(VK_LBUTTON, true); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: press(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: press(VK_RBUTTON, true); break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: press(VK_RBUTTON, false); break;
    default: return;
  }
  // A negative value means the message carries no modifier information, and the modifier keys stay
  // as they are.
  if (mods < 0) return;
  const UINT vk_of[3] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  const unsigned bit_of[3] = {kModShift, kModCtrl, kModAlt};
  for (int i = 0; i < 3; ++i) {
    // A modifier's own key message already set it.
    if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN || m.message == WM_KEYUP || m.message == WM_SYSKEYUP) &&
        m.wParam == vk_of[i])
      continue;
    press(static_cast<int>(vk_of[i]), (static_cast<unsigned>(mods) & bit_of[i]) != 0);
  }
}

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool in_range(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

// Picks the earliest due time, so a timer that has waited longer goes before one that came due
// later; on a tie the one earlier in the list wins. With only_due false it also considers timers
// still in the future, which is how the wait length is found. The result points into the timer
// list and is valid only until that list changes.
const Timer* next_due_timer(HWND filter, DWORD now, bool only_due) {
  const Timer* best = nullptr;
  for (const Timer& t : st().timers) {
    if (!hwnd_matches(t.hwnd, filter)) continue;
    if (only_due && !due(now, t.due)) continue;
    if (!best || static_cast<std::int32_t>(t.due - best->due) < 0) best = &t;
  }
  return best;
}

// Searches the message sources in priority order and fills out with the first match. Without
// PM_REMOVE the message stays where it is, and key state, quit request and timer due times are
// left alone.
bool retrieve_one(MSG* out, HWND filter, UINT lo, UINT hi, UINT remove) {
  State& s = st();
  wm_pump_input();
  paint_desktop_if_needed();
  bool take = (remove & PM_REMOVE) != 0;

  for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
    // Posted messages for a vanished window are passed over here but not removed; purge_window
    // does that. A message without a window is kept.
    if (it->msg.hwnd && !get(it->msg.hwnd)) continue;
    if (!hwnd_matches(it->msg.hwnd, filter) || !in_range(it->msg.message, lo, hi)) continue;
    *out = it->msg;
    if (take) s.posted.erase(it);
    return true;
  }

  // The index moves on only past messages the filter rejects. Erasing brings the next message to
  // the same index, and after a hook call the scan continues from the found position or from the
  // start.
  for (std::size_t i = 0; i < s.input.size();) {
    QueuedMsg& q = s.input[i];
    if (q.msg.hwnd && !get(q.msg.hwnd)) {
      s.input.erase(s.input.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!hwnd_matches(q.msg.hwnd, filter) || !in_range(q.msg.message, lo, hi)) {
      ++i;
      continue;
    }
    MSG m = q.msg;
    if (is_mouse_msg(m.message) && m.message != WM_MOUSEWHEEL) {
      MOUSEHOOKSTRUCT mh{m.pt, m.hwnd, q.hit, 0};
      // Copied before the hook runs, because q refers into the deque and must not be used once the
      // hook could have changed it.
      MSG key = q.msg;
      LRESULT r = call_hooks(WH_MOUSE, take ? HC_ACTION : HC_NOREMOVE, m.message, reinterpret_cast<LPARAM>(&mh));
      // The hook may have changed the queue: find the message again.
      std::size_t at = s.input.size();
      for (std::size_t j = 0; j < s.input.size(); ++j)
        if (std::memcmp(&s.input[j].msg, &key, sizeof(MSG)) == 0) {
          at = j;
          break;
        }
      // A nonzero result swallows the message, and that holds for a mere peek too: it is removed
      // and the scan starts again.
      if (r) {
        if (at < s.input.size()) s.input.erase(s.input.begin() + static_cast<std::ptrdiff_t>(at));
        i = 0;
        continue;
      }
      if (at >= s.input.size()) {
        i = 0;
        continue;
      }
      i = at;
    }
    QueuedMsg& found = s.input[i];
    *out = found.msg;
    if (take) {
      // This is where GetKeyState's view advances, so a message only peeked at leaves it alone.
      sync_key_state(found.msg, found.mods);
      if (found.msg.message == WM_KEYDOWN || found.msg.message == WM_SYSKEYDOWN) {
        // Remembered with its text so that TranslateMessage can match the MSG the program hands
        // back to it.
        s.last_key = found.msg;
        s.last_key_chars = found.chars;
      }
      s.input.erase(s.input.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
  }

  // Reached only when no posted or input message matched. The quit request ignores both the window
  // and the range filter, and it is cleared only when taken.
  if (s.quit_pending) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<LONG_PTR>(s.quit_code)), 0, clock_now(), s.cursor};
    if (take) s.quit_pending = false;
    return true;
  }

  // WM_PAINT is made up on demand and never stored. Taking it changes nothing here, so it comes
  // again until the window no longer needs painting.
  if (in_range(WM_PAINT, lo, hi)) {
    HWND h = find_paint_window(filter);
    if (h) {
      *out = MSG{h, WM_PAINT, 0, 0, clock_now(), s.cursor};
      return true;
    }
  }

  if (in_range(WM_TIMER, lo, hi)) {
    DWORD now = clock_now();
    const Timer* t = next_due_timer(filter, now, true);
    if (t) {
      *out = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), now, s.cursor};
      // The next due time counts from now, not from the old due time. A 100 ms timer due at 1000
      // but retrieved at 1350 fires once and is next due at 1450.
      if (take) const_cast<Timer*>(t)->due = now + t->elapse;
      return true;
    }
  }
  return false;
}

// What was drawn is shown before the program gets its next message, except
// when that message is a WM_PAINT: the picture is finished first, so that a
// parent's background never shows without the children drawn over it.
bool retrieve(MSG* out, HWND filter, UINT lo, UINT hi, UINT remove) {
  bool got = retrieve_one(out, filter, lo, hi, remove);
  if (!got || out->message != WM_PAINT) present_if_dirty();
  return got;
}

// Tells whether a window still needs painting without producing the message. Equal epochs answer
// no at once; otherwise the walk starts at the remembered position if it is still valid, or at the
// front.
bool paint_pending() {
  State& s = st();
  if (s.paint_epoch == s.idle_epoch) return false;
  // Not held: nothing on the way sends a message.
  const std::vector<HWND>& order = *walk_order();
  // The windows ahead of where the last search for WM_PAINT started had no
  // work then, and none has gained any while both epochs stay.
  std::size_t at = s.paint_from_epoch == s.paint_epoch && s.paint_from_tree == s.tree_epoch ? s.paint_from : 0;
  for (; at < order.size(); ++at)
    if (Wnd* w = get(order[at]); w && really_visible(*w) && (!w->update.empty() || w->internal_paint)) return true;
  return false;
}

// The time until the next timer the filter lets through, or none.
bool time_to_timer(HWND filter, DWORD& wait) {
  DWORD now = clock_now();
  const Timer* t = next_due_timer(filter, now, false);
  if (!t) return false;
  // An overdue timer gives 0, because the unsigned subtraction would otherwise wrap to a huge
  // wait.
  wait = due(now, t->due) ? 0 : t->due - now;
  return true;
}

// True when no real user can be waited for, which is the condition for giving up in wait_once.
bool headless_idle() { return clock_is_virtual() || std::strcmp(backend().name(), "null") == 0; }

// Waits for input or the next timer once. Returns false when nothing can
// come any more (no timer, headless, nothing arrived).
bool wait_once(HWND filter) {
  DWORD wait = kInfinite;
  bool timer = time_to_timer(filter, wait);
  std::size_t before = st().input.size() + st().posted.size();
  DWORD start = clock_now();
  backend().wait_event(timer ? wait : kInfinite);
  if (timer) {
    // The backend may return before the timer is due. A virtual clock is then moved forward by the
    // rest, and the null backend sleeps it off: with a wait of 50 and 10 spent, 40 remain. Other
    // backends return early so that input can be handled.
    DWORD spent = clock_now() - start;
    if (spent < wait) {
      if (clock_is_virtual())
        clock_advance(wait - spent);
      else if (std::strcmp(backend().name(), "null") == 0)
        clock_sleep(wait - spent);
    }
    return true;
  }
  wm_pump_input();
  State& s = st();
  if (!headless_idle()) return true;
  return s.input.size() + s.posted.size() != before || s.quit_pending;
}

// Ends the loop through the normal quit path, so the program still gets its WM_QUIT and can clean
// up; the flag lets the host tell this from a quit the program asked for.
void idle_quit() {
  State& s = st();
  s.idle_quit = true;
  OutputDebugStringA("window manager: no timer and no input can arrive; quitting the message loop");
  PostQuitMessage(0);
}

}  // namespace

// Removes the window's messages from both queues. A posted one left behind would keep WaitMessage
// returning at once, as it only checks that the queue is not empty.
void purge_window(HWND hwnd) {
  State& s = st();
  auto for_it = [&](const QueuedMsg& q) { return q.msg.hwnd == hwnd; };
  s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(), for_it), s.posted.end());
  s.input.erase(std::remove_if(s.input.begin(), s.input.end(), for_it), s.input.end());
}

// Passing a null handle would remove all timers that belong to no window.
void kill_window_timers(HWND hwnd) {
  auto& t = st().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

void begin_drag(HWND hwnd) {
  State& s = st();
  Wnd* w = get(hwnd);
  // Only while the button that started it is still held: a release already
  // taken from the front end ends the move before it begins.
  if (!w || !is_top_level(*w) || !(s.async_keys[VK_LBUTTON] & 0x80)) return;
  Rect r = screen_rect(*w);
  s.drag_window = hwnd;
  // The offset keeps the grabbed spot under the cursor. Grabbed at (110, 60), a window at (100,
  // 50) has offset (10, 10); with the cursor at (200, 80) on_mouse puts it at (190, 70).
  s.drag_offset = POINT{s.cursor.x - r.left, s.cursor.y - r.top};
  HWND keep = hwnd;
  SetCapture(hwnd);
  // Set again because SetCapture may run code that clears the drag.
  s.drag_window = keep;
}

}  // namespace platform::wm

namespace platform {

// Handling an event sends messages, and a window procedure may peek for messages in turn. The flag
// makes such a nested call return at once, so events are not handled inside one another; the outer
// loop picks up the rest.
void wm_pump_input() {
  if (wm::g_pumping) return;
  wm::g_pumping = true;
  InputEvent e;
  while (backend().poll_event(e)) wm::handle_event(e);
  wm::g_pumping = false;
}

bool wm_idle_quit_happened() { return wm::st().idle_quit; }

// A null or vanished target restores the default, where the close request goes to the active
// window.
void wm_set_close_target(HWND target, UINT message) {
  wm::g_close_target = target;
  wm::g_close_message = message;
}

}  // namespace platform

using namespace platform;
using namespace platform::wm;

// Runs the window procedure before returning and does not touch the queue. An unknown window sets
// the last error and gives 0, which a caller cannot tell from a real result of 0.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Wnd* w = get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  WNDPROC p = w->proc;
  return p ? p(hwnd, msg, wparam, lparam) : 0;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (hwnd && !get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  push(st().posted, hwnd, msg, wparam, lparam);
  return TRUE;
}

// The thread id is ignored because there is one thread. The message is queued without a window, so
// DispatchMessageA finds no procedure for it and the program's loop must handle it itself.
BOOL PostThreadMessageA(DWORD, UINT msg, WPARAM wparam, LPARAM lparam) {
  return PostMessageA(nullptr, msg, wparam, lparam);
}

// Only records the request. Messages already waiting are delivered first, and a second call
// replaces the exit code.
void PostQuitMessage(int exit_code) {
  State& s = st();
  s.quit_pending = true;
  s.quit_code = exit_code;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) return FALSE;
  if (hwnd && hwnd != kThreadOnly && !get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!retrieve(msg, hwnd, filter_min, filter_max, remove)) return FALSE;
  // GetMessageTime and GetMessagePos describe the last message taken, so a peek that leaves the
  // message in place must not change them.
  if (remove & PM_REMOVE) {
    st().msg_time = msg->time;
    st().msg_pt = msg->pt;
  }
  return TRUE;
}

// Returns 0 for WM_QUIT, -1 for a bad argument or a vanished window, and otherwise 1. A loop that
// only tests for nonzero would therefore keep running on -1.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (!msg) return -1;
  if (hwnd && hwnd != kThreadOnly && !get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  int dead = 0;
  for (;;) {
    // A window filter whose window went away can never be answered.
    if (hwnd && hwnd != kThreadOnly && !get(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    if (retrieve(msg, hwnd, filter_min, filter_max, PM_REMOVE)) {
      st().msg_time = msg->time;
      st().msg_pt = msg->pt;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // The play harness may queue the next input here (it acts only
    // where its script waits for the idle program).
    platform::dlg::run_idle_hook(nullptr);
    if (wait_once(hwnd)) {
      // Two fruitless waits in a row are needed before the loop gives up. The quit posted by
      // idle_quit is then picked up by retrieve on the next pass.
      dead = 0;
    } else if (++dead >= 2) {
      idle_quit();
    }
  }
}

BOOL WaitMessage() {
  State& s = st();
  wm_pump_input();
  if (!s.posted.empty() || !s.input.empty() || s.quit_pending) return TRUE;
  if (paint_pending()) return TRUE;
  if (!wait_once(nullptr) && !wait_once(nullptr)) idle_quit();
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return (m == WM_KEYUP || m == WM_SYSKEYUP) ? TRUE : FALSE;
  State& s = st();
  std::vector<std::uint16_t> chars;
  // Text belongs to one exact key message, so it is used only if this MSG equals the last one
  // taken. Swapping it out keeps a second translation of the same message from typing it twice.
  if (std::memcmp(&s.last_key, msg, sizeof(MSG)) == 0) {
    chars.swap(s.last_key_chars);
    s.last_key = MSG{};
  }
  int vk = static_cast<int>(msg->wParam & 0xFF);
  // Ctrl with a letter gives a control character when the front end sent no text: Ctrl+C yields 3.
  if (chars.empty() && (GetKeyState(VK_CONTROL) & 0x8000) && vk >= 'A' && vk <= 'Z')
    chars.push_back(static_cast<std::uint16_t>(vk - 'A' + 1));
  UINT cm = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  for (std::uint16_t ch : chars) {
    if (ch > 0xFF) {
      PostMessageA(msg->hwnd, cm, ch >> 8, msg->lParam);
      PostMessageA(msg->hwnd, cm, ch & 0xFF, msg->lParam);
    } else {
      PostMessageA(msg->hwnd, cm, ch, msg->lParam);
    }
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  LRESULT r = 0;
  // A timer callback bypasses the window procedure, and its result is not passed on: the return
  // value stays 0. The check against the list matters because KillTimer may have run after the
  // message was retrieved.
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a callback that belongs to a live timer is called.
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    bool known = false;
    for (const Timer& t : st().timers)
      if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) known = true;
    if (known) proc(msg->hwnd, WM_TIMER, msg->wParam, clock_now());
  } else if (Wnd* w = get(msg->hwnd)) {
    WNDPROC p = w->proc;
    if (p) r = p(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT)
      if (Wnd* again = get(msg->hwnd)) again->internal_paint = false;
  }
  paint_desktop_if_needed();
  // After a WM_PAINT the picture is shown only once no other window still waits to be painted;
  // after other messages it is shown at once.
  if (msg->message != WM_PAINT || !paint_pending()) present_if_dirty();
  return r;
}

DWORD GetMessageTime() { return st().msg_time; }
DWORD GetMessagePos() {
  POINT p = st().msg_pt;
  return MAKELONG(static_cast<WORD>(static_cast<short>(p.x)), static_cast<WORD>(static_cast<short>(p.y)));
}
BOOL InSendMessage() { return FALSE; }
DWORD GetCurrentThreadId() { return 1; }

// Setting a timer that already exists replaces its period and callback and restarts its wait. For
// a timer without a window, an id not found in the list is ignored and a fresh one is handed out,
// so the caller must keep the returned value for KillTimer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  State& s = st();
  if (hwnd && !get(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  elapse_ms = std::clamp<UINT>(elapse_ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  DWORD now = clock_now();
  for (Timer& t : s.timers) {
    if (t.hwnd == hwnd && t.id == id && (hwnd || id)) {
      t.elapse = elapse_ms;
      t.proc = proc;
      t.due = now + elapse_ms;
      return hwnd ? (id ? id : 1) : id;
    }
  }
  Timer t;
  t.hwnd = hwnd;
  t.id = hwnd ? id : s.next_thread_timer++;
  t.elapse = elapse_ms;
  t.proc = proc;
  t.due = now + elapse_ms;
  s.timers.push_back(t);
  return hwnd ? (id ? id : 1) : t.id;
}

// Removes the timer, so a WM_TIMER retrieved earlier no longer reaches its callback in
// DispatchMessageA.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& v = st().timers;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->hwnd == hwnd && it->id == id) {
      v.erase(it);
      return TRUE;
    }
  return FALSE;
}

// Only mouse hooks are supported; other types fail with an error. Inserting at the front makes the
// newest hook run first.
HHOOK SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE, DWORD) {
  State& s = st();
  if (id != WH_MOUSE || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HHOOK h = reinterpret_cast<HHOOK>((static_cast<std::uintptr_t>(HandleKind::Other) << 28) | 0x0800000u | s.next_hook++);
  s.hooks.insert(s.hooks.begin(), Hook{h, id, proc});
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& v = st().hooks;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->handle == hook) {
      v.erase(it);
      return TRUE;
    }
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

// Finds the calling hook and runs the next older one of the same type. At the end of the chain, or
// if the handle is no longer in the list, it returns 0, which for a mouse hook lets the message
// through.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
  auto& v = st().hooks;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].handle != hook) continue;
    for (std::size_t j = i + 1; j < v.size(); ++j)
      if (v[j].type == v[i].type) {
        HOOKPROC p = v[j].proc;
        return p(code, wparam, lparam);
      }
    return 0;
  }
  return 0;
}

// Bit 15 is the state as of the last pump. Bit 0 reports a press since the previous call for this
// key, and reading it clears it, so two callers asking about the same key take it from each other.
SHORT GetAsyncKeyState(int vk) {
  State& s = st();
  vk &= 0xFF;
  unsigned r = (s.async_keys[vk] & 0x80) ? 0x8000u : 0u;
  if (s.async_pressed[vk]) {
    r |= 1u;
    s.async_pressed[vk] = false;
  }
  return static_cast<SHORT>(static_cast<std::uint16_t>(r));
}

// The high part is filled with ones when the key is down, so a caller may test either the sign or
// 0x8000. A key held with its toggle on gives 0xFF81.
SHORT GetKeyState(int vk) {
  BYTE k = st().sync_keys[vk & 0xFF];
  unsigned r = ((k & 0x80) ? 0xFF80u : 0u) | (k & 0x01u);
  return static_cast<SHORT>(static_cast<std::uint16_t>(r));
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  std::memcpy(state, st().sync_keys, 256);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = st().cursor;
  return TRUE;
}

// Moves only the stored position, within any clip, and queues no WM_MOUSEMOVE.
BOOL SetCursorPos(int x, int y) {
  State& s = st();
  if (s.cursor_clipped) {
    x = std::clamp(x, s.cursor_clip.left, s.cursor_clip.right - 1);
    y = std::clamp(y, s.cursor_clip.top, s.cursor_clip.bottom - 1);
  }
  s.cursor = POINT{x, y};
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  State& s = st();
  if (!rect) {
    s.cursor_clipped = false;
    return TRUE;
  }
  Rect r = Rect::from(*rect).intersect(Rect(0, 0, kScreenWidth, kScreenHeight));
  // A rectangle wholly off the screen is refused and the earlier clip stays in force. An empty
  // clip would also leave the clamping with an upper bound below its lower one.
  if (r.empty()) return FALSE;
  s.cursor_clipped = true;
  s.cursor_clip = r;
  // Moves the cursor to its own position, which pulls it inside the new clip.
  SetCursorPos(s.cursor.x, s.cursor.y);
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  State& s = st();
  *rect = s.cursor_clipped ? s.cursor_clip.to_win() : RECT{0, 0, kScreenWidth, kScreenHeight};
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }
