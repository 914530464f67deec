// The list box ("ListBox"): one selection, strings and/or item data,
// LBS_SORT, owner-drawn fixed rows (LBS_OWNERDRAWFIXED, measured once with
// WM_MEASUREITEM to the parent at creation), the notifications LBN_SELCHANGE
// (after every click on a row and every key that moves the selection),
// LBN_DBLCLK, LBN_SETFOCUS and LBN_KILLFOCUS with LBS_NOTIFY, and its own
// vertical scroll bar (WS_VSCROLL: shown while there are more rows than fit,
// or always with LBS_DISABLENOSCROLL). The wheel scrolls it three rows per
// notch. Rows are drawn whole when painted (ODA_DRAWENTIRE); a selection
// changed by a message or the mouse redraws the two rows at once with
// ODA_SELECT, as the Windows list box does.
//
// The same code serves as the dropped list of a combo box (combo mode).

#include <algorithm>
#include <cstring>
#include <vector>

#include "ctl_internal.h"

namespace platform::ctl {
namespace {

// Which field counts depends on has_strings: insert fills text for a list with strings and data
// for one without. LB_SETITEMDATA can attach data to a string row as well.
struct Item {
  std::string text;
  ULONG_PTR data = 0;
};

// State of one window. sel is -1 or a valid index; top is clamped to 0..max_top whenever rows,
// size or row height change; caret falls back to 0 when the list empties. item_height is derived
// by fit_rows, so change asked_height or the font and not item_height itself.
struct List {
  FontSlot font;
  std::vector<Item> items;
  int sel = -1;
  int top = 0;
  int caret = 0;
  int item_height = 18;
  int asked_height = 0;     // what the owner measured or set (0: nothing)
  bool height_set = false;  // measured (owner-drawn) or set with LB_SETITEMHEIGHT
  HWND vbar = nullptr;
  HWND combo = nullptr;     // combo mode
  bool pressed = false;
  bool pressed_item = false;
};

StateMap<List>& lists() {
  static StateMap<List> m;
  return m;
}

bool owner_drawn(HWND h) { return (style_of(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// An owner-drawn list without LBS_HASSTRINGS holds bare values. insert, find and LB_GETTEXT then
// take or return the pointer-sized value where they would otherwise use text.
bool has_strings(HWND h) { return !owner_drawn(h) || (style_of(h) & LBS_HASSTRINGS); }
int count(const List& l) { return static_cast<int>(l.items.size()); }

bool bar_shown(const List& l) { return l.vbar && IsWindowVisible(l.vbar); }

// The bar is a window of its own over the right edge, so the rows must end where it begins. Hit
// tests in combo mode use this width too, which keeps the bar from counting as a row.
int rows_width(HWND h, const List& l) {
  RECT rc;
  GetClientRect(h, &rc);
  int w = rc.right;
  if (bar_shown(l)) w -= GetSystemMetrics(SM_CXVSCROLL);
  return std::max(0, w);
}

// Counts whole rows only: a client area 100 high with rows of 18 gives 5. At least 1 is returned,
// so paging and max_top still work in a window lower than one row.
int visible_rows(HWND h, const List& l) {
  RECT rc;
  GetClientRect(h, &rc);
  return std::max(1, rc.bottom / std::max(1, l.item_height));
}

// The last top that still fills the window: 12 rows with 5 visible give 7. It is 0 when the rows
// fit.
int max_top(HWND h, const List& l) { return std::max(0, count(l) - visible_rows(h, l)); }

// Client coordinates relative to top: with top 3 and rows of 18, row 5 spans y 36 to 54. Rows
// above top get negative y, and nothing is clipped here.
RECT item_rect(HWND h, const List& l, int i) {
  int y = (i - l.top) * l.item_height;
  return RECT{0, y, rows_width(h, l), y + l.item_height};
}

// Counts a row cut off by the bottom edge, unlike visible_rows: in 100 pixels with rows of 18, the
// sixth row starts at 90 and must still be drawn. An index of -1 is refused, so callers may pass
// "no selection".
bool on_screen(HWND h, const List& l, int i) {
  if (i < 0 || i >= count(l) || i < l.top) return false;
  RECT rc;
  GetClientRect(h, &rc);
  return (i - l.top) * l.item_height < rc.bottom;
}

// Brings the bar in line with the row count, page and top. need decides whether it is enabled,
// keep whether it is shown; they differ only with LBS_DISABLENOSCROLL, where a bar with nothing to
// scroll stays visible but disabled.
void update_bar(HWND h, List& l) {
  if (!l.vbar) return;
  RECT rc;
  GetClientRect(h, &rc);
  int bw = GetSystemMetrics(SM_CXVSCROLL);
  bool need = count(l) > visible_rows(h, l);
  bool keep = need || (style_of(h) & LBS_DISABLENOSCROLL);
  MoveWindow(l.vbar, rc.right - bw, 0, bw, rc.bottom, TRUE);
  // The range's upper end is inclusive, hence count - 1: 12 rows give 0..11, and with a page of 5
  // the bar's last position is 7, the same as max_top.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count(l) - 1),
                static_cast<UINT>(visible_rows(h, l)), l.top, 0};
  SendMessageA(l.vbar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
  EnableWindow(l.vbar, need);
  // Showing or hiding the bar changes rows_width, so the whole list has to be painted again.
  if (keep != (IsWindowVisible(l.vbar) != 0)) {
    ShowWindow(l.vbar, keep ? SW_SHOWNA : SW_HIDE);
    InvalidateRect(h, nullptr, TRUE);
  }
}

// To be called after the rows, the size or the row height change. top is clamped first because
// update_bar passes it on as the bar's position.
void changed(HWND h, List& l) {
  l.top = std::clamp(l.top, 0, max_top(h, l));
  update_bar(h, l);
  InvalidateRect(h, nullptr, TRUE);
}

// Who draws and hears about the rows: the parent, or the combo's parent.
HWND owner_of(HWND h, const List& l) { return l.combo ? GetParent(l.combo) : GetParent(h); }

// i must be a valid index, since items is read without a check. For owner-drawn rows the owner
// paints everything and brush goes unused.
void draw_item(HWND h, HDC dc, List& l, int i, UINT action, HBRUSH brush) {
  RECT r = item_rect(h, l, i);
  bool selected = i == l.sel;
  bool focused = !l.combo && GetFocus() == h && i == l.caret;
  if (owner_drawn(h)) {
    DRAWITEMSTRUCT d{};
    d.CtlType = l.combo ? ODT_COMBOBOX : ODT_LISTBOX;
    // In combo mode the owner is told the combo's id and window, so it sees the combo as the
    // sender and not the dropped list.
    d.CtlID = static_cast<UINT>(id_of(l.combo ? l.combo : h));
    d.itemID = static_cast<UINT>(i);
    d.itemAction = action;
    d.itemState = (selected ? ODS_SELECTED : 0u) | (focused ? ODS_FOCUS : 0u) | (IsWindowEnabled(h) ? 0u : ODS_DISABLED);
    d.hwndItem = l.combo ? l.combo : h;
    d.hDC = dc;
    d.rcItem = r;
    d.itemData = l.items[static_cast<std::size_t>(i)].data;
    if (HWND owner = owner_of(h, l)) SendMessageA(owner, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  if (selected) {
    fill_sys(dc, r, COLOR_HIGHLIGHT);
  } else {
    fill(dc, r, brush);
  }
  // An enabled, unselected row keeps the colour already set in dc, which is why list_brush has to
  // run on the same dc before any row is drawn.
  COLORREF old_text = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                : (IsWindowEnabled(h) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT)));
  int old_mode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old = use_font(dc, l.font.font);
  const std::string& t = l.items[static_cast<std::size_t>(i)].text;
  RECT tr{r.left + 2, r.top, r.right, r.bottom};
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  restore_font(dc, old);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_text);
  // Drawn last, or the row's background would cover it.
  if (focused) focus_rect(dc, r);
}

// Returns the background brush and also sets the text colour in dc. In combo mode the plain window
// colours are used and no parent is asked.
HBRUSH list_brush(HWND h, HDC dc, const List& l) {
  if (l.combo) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
  }
  return control_colours(h, dc, WM_CTLCOLORLISTBOX);
}

void paint(HWND h, List& l) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  HBRUSH brush = list_brush(h, dc, l);
  RECT rows{0, 0, rows_width(h, l), 0};
  RECT rc;
  GetClientRect(h, &rc);
  rows.bottom = rc.bottom;
  // The area below the last row is filled here as well, because WM_ERASEBKGND erases nothing. The
  // strip under the bar is left out.
  fill(dc, rows, brush);
  for (int i = l.top; i < count(l) && on_screen(h, l, i); ++i) draw_item(h, dc, l, i, ODA_DRAWENTIRE, brush);
  if (!l.combo && owner_drawn(h) && l.items.empty() && GetFocus() == h) {
    // An empty owner-drawn list still tells where the focus is.
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTBOX;
    d.CtlID = static_cast<UINT>(id_of(h));
    d.itemID = static_cast<UINT>(-1);
    d.itemAction = ODA_FOCUS;
    d.itemState = ODS_FOCUS;
    d.hwndItem = h;
    d.hDC = dc;
    d.rcItem = RECT{0, 0, rows.right, l.item_height};
    if (HWND owner = owner_of(h, l)) SendMessageA(owner, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  }
  EndPaint(h, &ps);
}

// Redraws rows at once (a changed selection or focus), not through WM_PAINT.
void redraw_rows(HWND h, List& l, int a, int b, UINT action) {
  if (!IsWindowVisible(h)) return;
  HDC dc = GetDC(h);
  // A DC from GetDC does not carry the colours used in paint, so they are set again before rows
  // are drawn.
  HBRUSH brush = list_brush(h, dc, l);
  for (int i : {a, b})
    if (on_screen(h, l, i) && (i != b || a != b)) draw_item(h, dc, l, i, action, brush);
  ReleaseDC(h, dc);
}

// Callers may pass a value out of range, such as top - 1 at the first row: it is clamped, and if
// nothing moves there is no repaint.
void set_top(HWND h, List& l, int top) {
  top = std::clamp(top, 0, max_top(h, l));
  if (top == l.top) return;
  l.top = top;
  update_bar(h, l);
  InvalidateRect(h, nullptr, TRUE);
}

// Scrolls no further than needed. With 5 rows visible and top 3, row 9 sets top to 5, so rows 5 to
// 9 show; row 1 would set top to 1.
void ensure_visible(HWND h, List& l, int i) {
  if (i < 0) return;
  int rows = visible_rows(h, l);
  if (i < l.top)
    set_top(h, l, i);
  else if (i >= l.top + rows)
    set_top(h, l, i - rows + 1);
}

// Sets the selection without notifying anyone; mouse and key handling call notify themselves, so
// changes made by messages stay silent. An index past the end clears the selection, and clearing
// it leaves the caret where it was.
void select(HWND h, List& l, int i) {
  if (i >= count(l)) i = -1;
  int old = l.sel;
  if (i >= 0) l.caret = i;
  if (i == old) return;
  // Stored before any drawing, because draw_item compares the row with sel: the old row is then
  // drawn plain and the new one selected.
  l.sel = i;
  int top_before = l.top;
  ensure_visible(h, l, i);
  // If the list scrolled, set_top has already invalidated everything and the two rows need no
  // drawing of their own.
  if (l.top == top_before) {
    if (owner_drawn(h))
      redraw_rows(h, l, old, i, ODA_SELECT);
    else
      InvalidateRect(h, nullptr, FALSE);
  }
}

// Silent in combo mode: the combo hears of a pick or a cancel through kComboPick and kComboCancel
// instead.
void notify(HWND h, const List& l, int code) {
  if (l.combo) return;
  if (style_of(h) & LBS_NOTIFY) notify_parent(h, code);
}

// Turns a client y into a row, or -1 above the window or below the last row. With top 3 and rows
// of 18, y 40 gives 3 + 2 = 5. x is not looked at; callers check it where it matters.
int item_at(HWND, const List& l, int y) {
  if (y < 0) return -1;
  int i = l.top + y / std::max(1, l.item_height);
  return i < count(l) ? i : -1;
}

// Case is ignored for ASCII only; bytes from 0x80 up must be equal. An empty p matches any string
// unless exact is set, and p must not be null.
bool ieq_prefix(const std::string& s, const char* p, bool exact) {
  std::size_t n = std::strlen(p);
  if (exact ? s.size() != n : s.size() < n) return false;
  for (std::size_t k = 0; k < n; ++k) {
    auto a = static_cast<unsigned char>(s[k]), b = static_cast<unsigned char>(p[k]);
    if (a < 0x80 && b < 0x80 ? std::tolower(a) != std::tolower(b) : a != b) return false;
  }
  return true;
}

// Order for LBS_SORT; only the sign of the result counts. When one string is the start of the
// other, the shorter comes first: "Ab" before "abc".
int compare_nocase(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    int x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x < 0x80) x = std::tolower(x);
    if (y < 0x80) y = std::tolower(y);
    if (x != y) return x - y;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Searches from the row after start, wraps round and tries start itself last: with 5 rows and
// start 3 the order is 4, 0, 1, 2, 3. Without strings, the pointer's own value is compared with
// the row's data.
int find(HWND h, const List& l, int start, const char* text, bool exact) {
  int n = count(l);
  if (!text || n == 0) return LB_ERR;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    // A start outside the list, such as -1, means searching from row 0; the remainder above could
    // be negative for it.
    if (start < 0 || start >= n) i = k - 1;
    const Item& it = l.items[static_cast<std::size_t>(i)];
    if (has_strings(h) ? ieq_prefix(it.text, text, exact) : it.data == reinterpret_cast<ULONG_PTR>(text)) return i;
  }
  return LB_ERR;
}

// at is an index, -2 for the sorted place, or anything else out of range to append. Returns the
// index where the row ended up.
int insert(HWND h, List& l, int at, LPARAM lp) {
  Item it;
  if (has_strings(h)) {
    it.text = lp ? reinterpret_cast<const char*>(lp) : "";
  } else {
    it.data = static_cast<ULONG_PTR>(lp);
  }
  // Stops at the first greater row, so equal strings keep the order in which they were added:
  // "pear" put into "apple", "Pear", "plum" lands at 2.
  if (at == -2) {
    at = 0;
    while (at < count(l) && compare_nocase(l.items[static_cast<std::size_t>(at)].text, it.text) <= 0) ++at;
  } else if (at < 0 || at > count(l)) {
    at = count(l);
  }
  l.items.insert(l.items.begin() + at, std::move(it));
  // Keeps the selection on the same row: with sel 2, an insertion at 1 makes it 3. A sel of -1 is
  // below any at and stays.
  if (l.sel >= at) ++l.sel;
  // The first row put into an empty list must leave the caret at 0, as an index of 1 would not
  // exist yet.
  if (l.caret >= at && count(l) > 1) ++l.caret;
  changed(h, l);
  return at;
}

// A row is what the owner asked for, and never less than a line of the
// list's font: rows as high as the characters would let the glyphs of
// neighbouring rows touch.
void fit_rows(List& l) { l.item_height = std::max(l.asked_height, line_height(l.font.font)); }

// Asks the owner for a height only while height_set is false. Later calls, as after WM_SETFONT,
// keep the asked height and merely fit it to the font.
void measure(HWND h, List& l) {
  int base = font_height(l.font.font);
  if (!owner_drawn(h) || l.height_set) {
    fit_rows(l);
    return;
  }
  MEASUREITEMSTRUCT m{};
  m.CtlType = l.combo ? ODT_COMBOBOX : ODT_LISTBOX;
  m.CtlID = static_cast<UINT>(id_of(l.combo ? l.combo : h));
  m.itemID = 0;
  RECT rc;
  GetClientRect(h, &rc);
  m.itemWidth = static_cast<UINT>(rc.right);
  // The font's height is the starting value, so an owner that leaves the field alone gets rows of
  // that height.
  m.itemHeight = static_cast<UINT>(base);
  if (HWND owner = owner_of(h, l)) SendMessageA(owner, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  l.asked_height = std::clamp(static_cast<int>(m.itemHeight), 1, 255);
  l.height_set = true;
  fit_rows(l);
}

// A page is one row less than fits, so one row stays in sight as a landmark. Range checks are left
// to set_top; pos is read only for the thumb codes.
void scroll(HWND h, List& l, int code, int pos) {
  int rows = visible_rows(h, l);
  switch (code) {
    case SB_LINEUP: set_top(h, l, l.top - 1); break;
    case SB_LINEDOWN: set_top(h, l, l.top + 1); break;
    case SB_PAGEUP: set_top(h, l, l.top - std::max(1, rows - 1)); break;
    case SB_PAGEDOWN: set_top(h, l, l.top + std::max(1, rows - 1)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: set_top(h, l, pos); break;
    case SB_TOP: set_top(h, l, 0); break;
    case SB_BOTTOM: set_top(h, l, max_top(h, l)); break;
    default: break;
  }
}

void key(HWND h, List& l, WPARAM vk) {
  int n = count(l);
  if (n == 0) return;
  int rows = visible_rows(h, l);
  // With nothing selected, movement starts from the caret.
  int cur = l.sel >= 0 ? l.sel : l.caret;
  int to = cur;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: to = cur - 1; break;
    case VK_DOWN:
    // Without a selection, the first Down selects the caret row itself instead of skipping it.
    case VK_RIGHT: to = l.sel < 0 ? cur : cur + 1; break;
    case VK_PRIOR: to = cur - std::max(1, rows - 1); break;
    case VK_NEXT: to = cur + std::max(1, rows - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    default: return;
  }
  to = std::clamp(to, 0, n - 1);
  // Also reached by Up on the first row or Down on the last, where clamping leads back to the
  // selection and no LBN_SELCHANGE may be sent.
  if (to == l.sel) return;
  select(h, l, to);
  notify(h, l, LBN_SELCHANGE);
}

LRESULT CALLBACK list_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  List* lp_state = lists().for_message(h, msg);
  if (!lp_state) return DefWindowProcA(h, msg, wp, lp);
  List& l = *lp_state;
  // Handled ahead of the font slot because the row height depends on the font: measure first, then
  // changed, which needs the new height to work out top and the page.
  if (msg == WM_SETFONT) {
    l.font.font = reinterpret_cast<HFONT>(wp);
    measure(h, l);
    changed(h, l);
    return 0;
  }
  if (LRESULT answer = 0; l.font.handle(h, msg, wp, lp, answer)) return answer;
  switch (msg) {
    case WM_CREATE:
      // The bar is created first, since update_bar at the end positions it with the height that
      // measure found.
      if (style_of(h) & WS_VSCROLL) l.vbar = create_window_bar(h, true);
      measure(h, l);
      update_bar(h, l);
      return 0;
    // l refers to the state dropped here and must not be used afterwards; the default procedure
    // needs only the handle.
    case WM_NCDESTROY: lists().drop(h); break;
    case WM_PAINT: paint(h, l); return 0;
    // Claims the erasing as done: paint fills the background itself, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: changed(h, l); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (owner_drawn(h) && !l.items.empty())
        redraw_rows(h, l, l.caret, l.caret, ODA_FOCUS);
      else
        InvalidateRect(h, nullptr, FALSE);
      notify(h, l, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_MOUSEACTIVATE:
      // A click must not activate the dropped list, so the window that was active stays so. The
      // click itself still arrives.
      if (l.combo) return MA_NOACTIVATE;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      RECT rc;
      GetClientRect(h, &rc);
      bool inside = x >= 0 && y >= 0 && x < rc.right && y < rc.bottom;
      // While the list holds the capture, presses anywhere come here. One outside the client area
      // cancels, one on the bar is passed on in the bar's coordinates, and one on a row does
      // nothing yet: the pick happens on release.
      if (l.combo) {
        if (!inside) {
          SendMessageA(l.combo, kComboCancel, 0, 0);
        } else if (bar_shown(l)) {
          // The capture brings the bar's presses here: hand them on.
          POINT p{x, y};
          MapWindowPoints(h, l.vbar, &p, 1);
          RECT br;
          GetClientRect(l.vbar, &br);
          if (PtInRect(&br, p)) SendMessageA(l.vbar, msg, wp, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        }
        return 0;
      }
      if (GetFocus() != h) SetFocus(h);
      int i = item_at(h, l, y);
      l.pressed = true;
      l.pressed_item = i >= 0;
      // Capture brings moves and the release here even outside the window, which dragging past the
      // edges needs.
      SetCapture(h);
      if (i >= 0) select(h, l, i);
      // Sent on the second press; LBN_SELCHANGE follows when the button is released.
      if (msg == WM_LBUTTONDBLCLK && i >= 0) notify(h, l, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE: {
      int y = GET_Y_LPARAM(lp);
      // In the dropped list the selection follows the mouse with no button held.
      if (l.combo) {
        int i = item_at(h, l, y);
        if (i >= 0 && GET_X_LPARAM(lp) >= 0 && GET_X_LPARAM(lp) < rows_width(h, l)) select(h, l, i);
        return 0;
      }
      if (!l.pressed || GetCapture() != h) return 0;
      RECT rc;
      GetClientRect(h, &rc);
      // Dragging past an edge aims one row beyond the visible ones, so each move message scrolls
      // by one row: with top 3 and 5 rows, above gives row 2 and below gives row 8, or the last
      // row if there are fewer.
      int i;
      if (y < 0)
        i = std::max(0, l.top - 1);
      else if (y >= rc.bottom)
        i = std::min(count(l) - 1, l.top + visible_rows(h, l));
      else
        i = item_at(h, l, y);
      if (i >= 0) {
        select(h, l, i);
        // A drag begun on empty space that reaches a row still ends with LBN_SELCHANGE.
        l.pressed_item = true;
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (l.combo) {
        int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        int i = item_at(h, l, y);
        if (x >= 0 && x < rows_width(h, l) && i >= 0) SendMessageA(l.combo, kComboPick, static_cast<WPARAM>(i), 0);
        return 0;
      }
      if (!l.pressed) return 0;
      // Releasing the capture sends WM_CAPTURECHANGED back here, which clears pressed too.
      // pressed_item is left alone there, so it can still be tested below.
      l.pressed = false;
      if (GetCapture() == h) ReleaseCapture();
      if (l.pressed_item) notify(h, l, LBN_SELCHANGE);
      return 0;
    }
    // When another window takes the capture, the drag ends without a notification, as the later
    // button release finds pressed false.
    case WM_CAPTURECHANGED:
      l.pressed = false;
      return 0;
    case WM_MOUSEWHEEL: {
      int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      // Less than a windowful, so no row is skipped unseen: with 3 rows visible a notch moves 2. A
      // positive delta means up, hence the subtraction below.
      int step = std::min(3, std::max(1, visible_rows(h, l) - 1));
      set_top(h, l, l.top - notches * step);
      return 0;
    }
    case WM_VSCROLL:
      scroll(h, l, LOWORD(wp), static_cast<short>(HIWORD(wp)));
      // The bar takes the capture while it is dragged. The open dropped list takes it back
      // afterwards, or it would miss presses outside itself.
      if (l.combo && LOWORD(wp) == SB_ENDSCROLL && IsWindowVisible(h)) SetCapture(h);
      return 0;
    case WM_KEYDOWN: key(h, l, wp); return 0;
    // Jumps to the next row starting with the typed character. The search begins after the
    // selection, so repeating a letter steps through its rows and wraps. Control characters such
    // as Enter are ignored.
    case WM_CHAR: {
      if (!has_strings(h) || wp < 0x20 || wp > 0xFF) return 0;
      char p[2] = {static_cast<char>(wp), 0};
      int i = find(h, l, l.sel, p, false);
      if (i >= 0 && i != l.sel) {
        select(h, l, i);
        notify(h, l, LBN_SELCHANGE);
      }
      return 0;
    }

    case LB_ADDSTRING:
      return insert(h, l, (style_of(h) & LBS_SORT) && has_strings(h) ? -2 : -1, lp);
    // Negative positions become -1, so a caller's -2 cannot trigger the sorted insertion; this
    // message does not sort even with LBS_SORT.
    case LB_INSERTSTRING: return insert(h, l, static_cast<int>(wp) < 0 ? -1 : static_cast<int>(wp), lp);
    case LB_DELETESTRING: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      l.items.erase(l.items.begin() + i);
      // Deleting the selected row clears the selection; deleting one above it shifts sel so that
      // the same row stays selected. Neither is notified.
      if (l.sel == i)
        l.sel = -1;
      else if (l.sel > i)
        --l.sel;
      if (l.caret >= count(l)) l.caret = std::max(0, count(l) - 1);
      changed(h, l);
      return count(l);
    }
    case LB_RESETCONTENT:
      l.items.clear();
      l.sel = -1;
      l.top = 0;
      l.caret = 0;
      changed(h, l);
      return 0;
    // An index of -1 is the way to clear the selection, and it answers LB_ERR although it did its
    // work.
    case LB_SETCURSEL: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) {
        select(h, l, -1);
        return LB_ERR;
      }
      select(h, l, i);
      return i;
    }
    case LB_GETCURSEL: return l.sel;
    case LB_GETSEL: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      return i == l.sel ? 1 : 0;
    }
    case LB_SETSEL: return LB_ERR;  // multiple selection is not supported
    case LB_GETCOUNT: return count(l);
    // The caller's buffer must hold the length plus the terminating zero, which the returned
    // length leaves out. Without strings, the row's value is copied and its size returned.
    case LB_GETTEXT:
    case LB_GETTEXTLEN: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      const Item& it = l.items[static_cast<std::size_t>(i)];
      if (!has_strings(h)) {
        if (msg == LB_GETTEXT && lp) std::memcpy(reinterpret_cast<void*>(lp), &it.data, sizeof it.data);
        return sizeof it.data;
      }
      if (msg == LB_GETTEXT && lp) std::memcpy(reinterpret_cast<char*>(lp), it.text.c_str(), it.text.size() + 1);
      return static_cast<LRESULT>(it.text.size());
    }
    case LB_GETITEMDATA: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      return static_cast<LRESULT>(l.items[static_cast<std::size_t>(i)].data);
    }
    case LB_SETITEMDATA: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      l.items[static_cast<std::size_t>(i)].data = static_cast<ULONG_PTR>(lp);
      return TRUE;
    }
    case LB_GETTOPINDEX: return l.top;
    // Index 0 is accepted for an empty list. The top may end up lower than asked: with 12 rows and
    // 5 visible, asking for 10 gives 7.
    case LB_SETTOPINDEX:
      if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= std::max(1, count(l))) return LB_ERR;
      set_top(h, l, static_cast<int>(wp));
      return 0;
    case LB_GETITEMRECT: {
      auto i = static_cast<int>(wp);
      if (i < 0 || i >= std::max(1, count(l)) || !lp) return LB_ERR;
      *reinterpret_cast<RECT*>(lp) = item_rect(h, l, i);
      return 1;
    }
    // The height applies to every row, so wp is not read. Setting height_set keeps measure from
    // asking the owner again and replacing it.
    case LB_SETITEMHEIGHT:
      if (LOWORD(static_cast<DWORD_PTR>(lp)) == 0 || LOWORD(static_cast<DWORD_PTR>(lp)) > 255) return LB_ERR;
      l.asked_height = LOWORD(static_cast<DWORD_PTR>(lp));
      l.height_set = true;
      fit_rows(l);
      changed(h, l);
      return 0;
    // The height in use, which can exceed what was asked: 10 asked with a font line of 16 gives
    // 16.
    case LB_GETITEMHEIGHT: return l.item_height;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return find(h, l, static_cast<int>(wp), reinterpret_cast<const char*>(lp), msg == LB_FINDSTRINGEXACT);
    // Without a match the selection stays as it was and LB_ERR is returned.
    case LB_SELECTSTRING: {
      int i = find(h, l, static_cast<int>(wp), reinterpret_cast<const char*>(lp), false);
      if (i >= 0) select(h, l, i);
      return i;
    }
    case LB_SETCARETINDEX:
      if (static_cast<int>(wp) < 0 || static_cast<int>(wp) >= count(l)) return LB_ERR;
      l.caret = static_cast<int>(wp);
      ensure_visible(h, l, l.caret);
      return 0;
    case LB_GETCARETINDEX: return l.caret;
    // The low word is the nearest row and the high word is 1 if the point is outside. With 3 rows
    // of 18 and top 0, y 100 works out as row 5, so the answer is row 2 with the flag set.
    case LB_ITEMFROMPOINT: {
      int y = GET_Y_LPARAM(lp);
      RECT rc;
      GetClientRect(h, &rc);
      bool outside = y < 0 || y >= rc.bottom || GET_X_LPARAM(lp) < 0 || GET_X_LPARAM(lp) >= rows_width(h, l);
      int i = l.top + std::max(0, y) / std::max(1, l.item_height);
      if (i >= count(l)) {
        i = std::max(0, count(l) - 1);
        outside = true;
      }
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(i), outside ? 1 : 0));
    }
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

// Creates the list hidden at a token size; the caller has to place and show it. Only the three
// masked styles are taken over from list_style.
HWND create_combo_list(HWND combo, DWORD list_style) {
  HWND h = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ComboLBox", "",
                           WS_POPUP | WS_BORDER | WS_VSCROLL | (list_style & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT)), 0,
                           0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (!h) return nullptr;
  if (List* l = lists().get(h)) {
    l->combo = combo;
    // WM_CREATE has already run measure inside CreateWindowExA, when combo was still null and
    // there was no parent to ask. Resetting the flag lets measure ask the combo's parent now.
    l->height_set = false;
    measure(h, *l);
  }
  return h;
}

// Must run before either kind of window is created. Both classes share list_proc, which tells them
// apart by combo; CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive.
void register_list_boxes() {
  register_class("ListBox", list_proc, CS_DBLCLKS | CS_PARENTDC);
  register_class("ComboLBox", list_proc, CS_DBLCLKS | CS_SAVEBITS);
}

}  // namespace platform::ctl
