// Popup menus: checked handles holding string, owner-drawn and separator
// items, and TrackPopupMenu's modal tracking in a topmost popup window of
// class "#32768".
//
// Item sizes: an owner-drawn item is what its owner answers to
// WM_MEASUREITEM (asked once per item), widened by the check-mark margin
// (kCheckMargin); a string item is its text plus a margin on both sides,
// as high as the font plus 4; a separator is 8 pixels. The window has a
// one-pixel border around the items, so item rectangles start at x 0 of
// the item area.
//
// Tracking: the mouse is captured; moving over an item highlights it (also a
// grayed one, which cannot be chosen); releasing the tracked button (left,
// or right too with TPM_RIGHTBUTTON) over an enabled item chooses it; a press
// outside the menu, Escape or Alt dismisses it; Up, Down and Enter work the
// highlight. Other messages (timers, paints) go on meanwhile.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ctl_internal.h"
#include "dlg/dlg_internal.h"
#include "platform/host.h"
#include "platform/handle_table.h"

namespace platform::ctl {
namespace {

// The space Windows keeps left of every item for its check mark.
constexpr int kCheckMargin = 14;
constexpr const char* kMenuClass = "#32768";

// AppendMenuA fills flags, id and either text or data. The sizes stay 0 until measure() runs at
// the start of a tracking.
struct Item {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::string text;
  ULONG_PTR data = 0;
  // Stays true for the life of the item, so a menu shown again reuses its owner's first answer;
  // string items are measured anew each time.
  bool measured = false;
  int width = 0;
  int height = 0;
};

struct Menu {
  std::vector<Item> items;
};

HandleTable<Menu>& table() {
  static HandleTable<Menu> t(HandleKind::Menu);
  return t;
}

Menu* get(HMENU m) { return table().get(reinterpret_cast<std::uintptr_t>(m)); }

// The item named by command id or by position.
Item* find(Menu& m, UINT item, UINT flags) {
  // The position is unsigned, so a negative one from a caller turns into a huge number and fails
  // the bounds test.
  if (flags & MF_BYPOSITION) return item < m.items.size() ? &m.items[item] : nullptr;
  // With duplicate ids the first item wins. Separators are passed over, so looking up id 0 does
  // not land on a separator added with id 0.
  for (Item& it : m.items)
    if (!(it.flags & MF_SEPARATOR) && it.id == item) return &it;
  return nullptr;
}

// Either MF_GRAYED or MF_DISABLED is enough to block the choice. The highlight does not ask this;
// only choosing does.
bool choosable(const Item& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// The menu being tracked (there is one at a time).
struct Tracking {
  HMENU handle = nullptr;
  // A raw pointer into the handle table. DestroyMenu refuses the tracked menu so that this stays
  // valid while other messages are dispatched.
  Menu* menu = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  // Index of the highlighted item, -1 for none. The mouse can also put it on a separator, which
  // draws the same either way.
  int hot = -1;
  std::vector<int> tops;  // item tops in the item area
  int width = 0;
};
// Points at a local of TrackPopupMenu, set once the popup exists and cleared before it is
// destroyed. Non-null also means that a second TrackPopupMenu is refused.
Tracking* g_track = nullptr;

// Client coordinates of the popup, as wide as the widest item. A separator after a string item 20
// pixels high gets top 20 and bottom 28.
RECT item_rect(const Tracking& t, int i) {
  const Item& it = t.menu->items[static_cast<std::size_t>(i)];
  int top = t.tops[static_cast<std::size_t>(i)];
  return RECT{0, top, t.width, top + it.height};
}

// Needs the tops and sizes from measure(). The action is only passed on to the owner of an
// owner-drawn item; the other kinds are drawn whole every time.
void draw_item(const Tracking& t, HDC dc, int i, UINT action) {
  const Item& it = t.menu->items[static_cast<std::size_t>(i)];
  RECT r = item_rect(t, i);
  bool hot = i == t.hot;
  if (it.flags & MF_SEPARATOR) {
    fill_sys(dc, r, COLOR_MENU);
    // The groove sits in the middle of the item: for top 20 and bottom 28 the line rectangle runs
    // from 23 to 25.
    RECT line{r.left + 2, (r.top + r.bottom) / 2 - 1, r.right - 2, (r.top + r.bottom) / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  if (it.flags & MF_OWNERDRAW) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_MENU;
    d.itemID = static_cast<UINT>(it.id);
    d.itemAction = action;
    // A grayed item also reports ODS_DISABLED, so an owner that tests that bit alone catches both
    // kinds.
    d.itemState = (hot ? ODS_SELECTED : 0u) | ((it.flags & MF_GRAYED) ? (ODS_GRAYED | ODS_DISABLED) : 0u) |
                  ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0u) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0u);
    // For a menu, this field carries the menu handle instead of a window, as owners of owner-drawn
    // menus expect.
    d.hwndItem = reinterpret_cast<HWND>(t.handle);
    d.hDC = dc;
    d.rcItem = r;
    d.itemData = it.data;
    // Sent, not posted: the structure is on this stack and the device context is valid only until
    // the caller releases it.
    SendMessageA(t.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
    return;
  }
  fill_sys(dc, r, hot ? COLOR_HIGHLIGHT : COLOR_MENU);
  // Gray wins over the highlight: a grayed item under the mouse gets the highlight background but
  // keeps gray text.
  int colour = (it.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  SetTextColor(dc, GetSysColor(colour));
  SetBkMode(dc, TRANSPARENT);
  // The same margin is taken off both sides as measure() adds, so the widest string still fits.
  RECT tr{r.left + kCheckMargin, r.top, r.right - kCheckMargin, r.bottom};
  DrawTextA(dc, it.text.c_str(), static_cast<int>(it.text.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (it.flags & MF_CHECKED) {
    // A 5 by 5 square inside the check margin: in an item 20 high at top 0 it covers x 4 to 9 and
    // y 8 to 13.
    RECT mark{r.left + 4, r.top + (r.bottom - r.top) / 2 - 2, r.left + 9, r.top + (r.bottom - r.top) / 2 + 3};
    FillRect(dc, &mark, GetSysColorBrush(colour));
  }
}

// Draws straight into the window instead of invalidating it, so the highlight moves at once
// without waiting for WM_PAINT.
void redraw(const Tracking& t, int a, int b) {
  HDC dc = GetDC(t.window);
  // -1 stands for no item and is skipped. Equal indexes would draw nothing, but set_hot returns
  // before that case.
  for (int i : {a, b})
    if (i >= 0 && (i != b || a != b)) draw_item(t, dc, i, ODA_SELECT);
  ReleaseDC(t.window, dc);
}

void set_hot(Tracking& t, int i) {
  if (i == t.hot) return;
  int old = t.hot;
  // Must change before the redraw, since draw_item compares with t.hot to decide which of the two
  // items is lit.
  t.hot = i;
  redraw(t, old, i);
}

LRESULT CALLBACK menu_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      // Messages also arrive while the window is being created or destroyed, when no tracking is
      // set and there is nothing to draw from.
      if (g_track && g_track->window == h)
        for (int i = 0; i < static_cast<int>(g_track->menu->items.size()); ++i) draw_item(*g_track, dc, i, ODA_DRAWENTIRE);
      EndPaint(h, &ps);
      return 0;
    }
    // The items cover the client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // A click in the menu must not take the activation away from the owner's window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Runs before the popup exists, because its size comes from here; hence the memory device context.
// Neither this nor draw_item selects a font, so both rely on the default one of their device
// context.
void measure(Tracking& t) {
  HDC dc = CreateCompatibleDC(nullptr);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  for (Item& it : t.menu->items) {
    if (it.flags & MF_SEPARATOR) {
      it.width = 0;
      it.height = 8;
    } else if (it.flags & MF_OWNERDRAW) {
      if (!it.measured) {
        MEASUREITEMSTRUCT m{};
        m.CtlType = ODT_MENU;
        m.itemID = static_cast<UINT>(it.id);
        m.itemData = it.data;
        SendMessageA(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
        // An owner that answers 100 gets an item 114 wide; the height is taken as given.
        it.width = static_cast<int>(m.itemWidth) + kCheckMargin;
        it.height = static_cast<int>(m.itemHeight);
        it.measured = true;
      }
    } else {
      SIZE sz{};
      GetTextExtentPoint32A(dc, it.text.c_str(), static_cast<int>(it.text.size()), &sz);
      it.width = sz.cx + 2 * kCheckMargin;
      it.height = tm.tmHeight + 4;
    }
  }
  DeleteDC(dc);
  // Tops are the running sum of the heights: items of 20, 8 and 20 pixels start at 0, 20 and 28.
  int y = 0;
  t.width = 0;
  t.tops.clear();
  for (const Item& it : t.menu->items) {
    t.tops.push_back(y);
    y += it.height;
    t.width = std::max(t.width, it.width);
  }
}

// Gives -1 for a point on the window's border, which over_menu still counts as inside. PtInRect
// leaves out the bottom edge, so neighbouring items never both match.
int item_at(const Tracking& t, POINT screen_pt) {
  POINT p = screen_pt;
  ScreenToClient(t.window, &p);
  for (int i = 0; i < static_cast<int>(t.menu->items.size()); ++i) {
    RECT r = item_rect(t, i);
    if (PtInRect(&r, p)) return i;
  }
  return -1;
}

bool over_menu(const Tracking& t, POINT screen_pt) {
  RECT r;
  GetWindowRect(t.window, &r);
  return PtInRect(&r, screen_pt) != 0;
}

// The next message for the menu's loop; false when the menu must go (the
// program quits, or nothing can arrive in a run without a player).
bool next_message(MSG& m) {
  if (dialogs_interactive()) {
    BOOL got = GetMessageA(&m, nullptr, 0, 0);
    if (got <= 0) {
      // The quit message has been taken from the queue here, so it is posted again for the
      // program's own loop to see. A failed GetMessageA (-1) ends the program's loop too, with
      // code 0.
      PostQuitMessage(got == 0 ? static_cast<int>(m.wParam) : 0);
      return false;
    }
    return true;
  }
  for (;;) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return false;
      }
      return true;
    }
    // The idle hook runs only when no scripted input waits. If it queues some, the queue is looked
    // at again at once; otherwise the menu is given up below.
    if (!dlg::scripted_input_pending() && dlg::run_idle_hook(g_track ? g_track->window : nullptr) &&
        dlg::scripted_input_pending())
      continue;
    if (!dlg::scripted_input_pending()) {
      OutputDebugStringA("popup menu: nothing left to answer it; dismissed\n");
      return false;
    }
    // Input is pending but has not come through as a message yet, so time has to pass: a virtual
    // clock moves only when advanced here.
    if (clock_is_virtual())
      clock_advance(5);
    else
      clock_sleep(1);
  }
}

bool is_mouse(UINT msg) { return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK); }

// Non-client and wheel messages already carry screen coordinates; the others are relative to the
// window they were sent to. The signed macros keep points left of or above that window negative.
POINT screen_point(const MSG& m) {
  POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  if (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) return p;
  if (m.message == WM_MOUSEWHEEL) return p;
  ClientToScreen(m.hwnd, &p);
  return p;
}

// Grayed items are stopped at, separators skipped. The loop makes at most n tries, so a menu of
// separators alone ends it with the highlight unchanged.
void step_hot(Tracking& t, int dir) {
  int n = static_cast<int>(t.menu->items.size());
  int i = t.hot;
  for (int k = 0; k < n; ++k) {
    // With no highlight, Down starts at the first item and Up at the last. Adding n keeps the
    // remainder positive: from 0 upwards in 3 items, (0 - 1 + 3) % 3 gives 2.
    i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
    if (!(t.menu->items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR)) {
      set_hot(t, i);
      return;
    }
  }
}

}  // namespace

// TrackPopupMenu calls this before every popup, so repeated registration has to be harmless.
void register_menus() { register_class(kMenuClass, menu_proc, CS_SAVEBITS); }

}  // namespace platform::ctl

// Answers only while a popup is tracked. The rectangle is left untouched when the result is false.
bool platform::tracked_menu_item_rect(unsigned id, RECT* screen) {
  using namespace platform::ctl;
  if (!g_track || !g_track->window || !screen) return false;
  for (int i = 0; i < static_cast<int>(g_track->menu->items.size()); ++i) {
    const Item& it = g_track->menu->items[static_cast<std::size_t>(i)];
    if ((it.flags & MF_SEPARATOR) || it.id != id) continue;
    RECT r = item_rect(*g_track, i);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ClientToScreen(g_track->window, &a);
    ClientToScreen(g_track->window, &b);
    *screen = RECT{a.x, a.y, b.x, b.y};
    return true;
  }
  return false;
}

using namespace platform::ctl;

HMENU CreatePopupMenu() {
  std::uintptr_t v = table().add(std::make_unique<Menu>());
  return reinterpret_cast<HMENU>(v);
}

BOOL DestroyMenu(HMENU menu) {
  // The running loop holds a pointer to the tracked menu, so it cannot be destroyed from a handler
  // called meanwhile.
  if (!get(menu) || (g_track && g_track->handle == menu)) return FALSE;
  table().remove(reinterpret_cast<std::uintptr_t>(menu));
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return get(menu) ? TRUE : FALSE; }

// Submenus are not supported and are refused. An owner-drawn item keeps the pointer itself as its
// data and never reads it as text; a null string gives an empty item.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item) {
  Menu* m = get(menu);
  if (!m || (flags & MF_POPUP)) return FALSE;
  Item it;
  // Only these bits are stored, so GetMenuState reports no others.
  it.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_OWNERDRAW | MF_SEPARATOR);
  it.id = id;
  if (flags & MF_OWNERDRAW)
    it.data = reinterpret_cast<ULONG_PTR>(item);
  else if (!(flags & MF_SEPARATOR) && item)
    it.text = item;
  m->items.push_back(std::move(it));
  return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu* m = get(menu);
  Item* it = m ? find(*m, item, flags) : nullptr;
  if (!it) return -1;
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together: flags with neither of them enable the item. The return value
  // is the old pair, or -1 when there is no such item.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu* m = get(menu);
  Item* it = m ? find(*m, item, flags) : nullptr;
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

// -1 means a bad handle; an empty menu gives 0.
int GetMenuItemCount(HMENU menu) {
  Menu* m = get(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  Menu* m = get(menu);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  const Item& it = m->items[static_cast<std::size_t>(pos)];
  return (it.flags & MF_SEPARATOR) ? 0u : static_cast<UINT>(it.id);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Menu* m = get(menu);
  Item* it = m ? find(*m, item, flags) : nullptr;
  return it ? it->flags : static_cast<UINT>(-1);
}

// Runs its own message loop and returns when the menu is gone. With TPM_RETURNCMD the result is
// the chosen id, or 0 when dismissed; without it, TRUE either way.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  Menu* m = get(menu);
  if (!m || !IsWindow(owner) || g_track) return FALSE;
  if (!(flags & TPM_NONOTIFY)) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  // The owner's WM_INITMENUPOPUP handler may have filled or destroyed the menu, so the handle is
  // looked up again.
  m = get(menu);
  if (!m || m->items.empty()) return FALSE;

  Tracking t;
  t.handle = menu;
  t.menu = m;
  t.owner = owner;
  measure(t);
  // The last top plus the last height: 28 + 20 gives 48 for items of 20, 8 and 20.
  int h = t.tops.empty() ? 0 : t.tops.back() + m->items.back().height;
  RECT frame{0, 0, t.width, h};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  int w = frame.right - frame.left, hh = frame.bottom - frame.top;
  if (flags & TPM_CENTERALIGN)
    x -= w / 2;
  else if (flags & TPM_RIGHTALIGN)
    x -= w;
  if (flags & TPM_VCENTERALIGN)
    y -= hh / 2;
  else if (flags & TPM_BOTTOMALIGN)
    y -= hh;
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // Keeps the popup on the screen: at x 600 with width 102 on a 640 wide screen it moves to 538.
  // The inner max keeps the upper limit from falling below 0, which std::clamp requires; an
  // oversized menu starts at 0.
  x = std::clamp(x, 0, std::max(0, sw - w));
  y = std::clamp(y, 0, std::max(0, sh - hh));

  register_menus();
  t.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP | WS_BORDER, x, y, w, hh,
                             nullptr, nullptr, nullptr, nullptr);
  if (!t.window) return FALSE;
  // Must be set before the window is shown, since menu_proc paints nothing without it and
  // UpdateWindow asks for the first paint.
  g_track = &t;
  ShowWindow(t.window, SW_SHOWNA);
  UpdateWindow(t.window);
  // With the capture, presses outside the popup reach the loop below and can dismiss it.
  SetCapture(t.window);

  UINT chosen = 0;
  bool done = false;
  while (!done) {
    // Any dispatched message may have destroyed either window or moved the capture, so this is
    // checked before each wait; leaving here chooses nothing.
    if (!IsWindow(t.owner) || !IsWindow(t.window) || GetCapture() != t.window) break;
    MSG msg;
    if (!next_message(msg)) break;
    if (is_mouse(msg.message)) {
      POINT p = screen_point(msg);
      int i = over_menu(t, p) ? item_at(t, p) : -1;
      bool tracked_up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP ||
                        ((flags & TPM_RIGHTBUTTON) && (msg.message == WM_RBUTTONUP || msg.message == WM_NCRBUTTONUP));
      bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN ||
                   msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN ||
                   msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDBLCLK;
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // Off the menu the last highlight stays; on the border the index is -1 and clears it.
        if (over_menu(t, p)) set_hot(t, i);
      } else if (press) {
        if (!over_menu(t, p)) done = true;
        else set_hot(t, i);
      } else if (tracked_up && i >= 0) {
        // A release outside the items or on a blocked one leaves the menu open, so letting go of
        // the click that opened it does not close it.
        const Item& it = m->items[static_cast<std::size_t>(i)];
        if (choosable(it)) {
          chosen = static_cast<UINT>(it.id);
          done = true;
        }
      }
      // Mouse messages end here undispatched, so the press that dismisses the menu does not also
      // act on the window under it.
      continue;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      switch (msg.wParam) {
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10: done = true; break;
        case VK_UP: step_hot(t, -1); break;
        case VK_DOWN: step_hot(t, 1); break;
        case VK_RETURN:
          // Enter with no highlight, or on a blocked item, keeps the menu open.
          if (t.hot >= 0 && choosable(m->items[static_cast<std::size_t>(t.hot)])) {
            chosen = static_cast<UINT>(m->items[static_cast<std::size_t>(t.hot)].id);
            done = true;
          }
          break;
        default: break;
      }
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
      continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  // Capture and g_track are given up before the window goes, so that its last messages find no
  // tracking.
  if (GetCapture() == t.window) ReleaseCapture();
  g_track = nullptr;
  if (IsWindow(t.window)) DestroyWindow(t.window);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted, so the owner handles the command after this function has returned. Id 0 cannot be told
  // from a dismissal and sends nothing.
  if (chosen && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}
