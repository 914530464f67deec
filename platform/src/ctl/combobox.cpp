// The combo box ("ComboBox"), drop-down list kind (CBS_DROPDOWNLIST; the
// other kinds behave the same, without an edit field). The window is the
// selection field with its drop button, one row of its font high whatever
// height it is made or moved with: that height (the template's) is the
// dropped height, field and open list together. The rows live in a popup
// list box (combo mode of listbox.cpp) shown under the field (above it when
// the screen ends), as many as fit in the dropped height; a combo given no
// room for them (a dropped height no taller than the field) opens up to
// eight rows. CB_ messages are those of the list.
//
// A press on the field opens the list (CBN_DROPDOWN) and captures the mouse:
// the row under the mouse is highlighted, a release on a row chooses it
// (CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE when it differs from what
// was chosen before), a press outside dismisses it (CBN_SELENDCANCEL,
// CBN_CLOSEUP). Closed, the arrow keys and the wheel move the selection
// (CBN_SELCHANGE); F4 or Alt+Down opens it; open, Up and Down move the
// highlight, Enter chooses and Escape dismisses.

#include <algorithm>

#include "ctl_internal.h"

#ifndef ODS_COMBOBOXEDIT
#define ODS_COMBOBOXEDIT 0x1000u
#endif

namespace platform::ctl {
namespace {

constexpr int kMaxDropRows = 8;

struct Combo {
  FontSlot font;
  HWND list = nullptr;
  bool dropped = false;
  int sel_at_open = -1;
  int dropped_height = 0;  // the height the window was made or last moved with
  bool fitting = false;    // the combo sizes itself to its field
};

// The closed field: the font's height, a pixel of margin and the two-pixel
// sunken edge above and below.
int field_height(const Combo& c) { return font_height(c.font.font) + 6; }

void fit_field(HWND h, Combo& c) {
  RECT r;
  GetWindowRect(h, &r);
  if (r.bottom - r.top == field_height(c)) return;
  c.fitting = true;
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, field_height(c), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  c.fitting = false;
}

StateMap<Combo>& combos() {
  static StateMap<Combo> m;
  return m;
}

LRESULT list_msg(const Combo& c, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  return c.list ? SendMessageA(c.list, msg, wp, lp) : CB_ERR;
}

int current(const Combo& c) { return static_cast<int>(list_msg(c, LB_GETCURSEL)); }

void close(HWND h, Combo& c, bool ok) {
  if (!c.dropped) return;
  c.dropped = false;
  if (GetCapture() == c.list) ReleaseCapture();
  ShowWindow(c.list, SW_HIDE);
  InvalidateRect(h, nullptr, FALSE);
  notify_parent(h, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  notify_parent(h, CBN_CLOSEUP);
  if (ok && current(c) != c.sel_at_open) notify_parent(h, CBN_SELCHANGE);
}

void open(HWND h, Combo& c) {
  if (c.dropped || !c.list || !IsWindowEnabled(h)) return;
  notify_parent(h, CBN_DROPDOWN);
  RECT r;
  GetWindowRect(h, &r);
  int n = static_cast<int>(list_msg(c, LB_GETCOUNT));
  int ih = std::max(1, static_cast<int>(list_msg(c, LB_GETITEMHEIGHT)));
  RECT border{0, 0, 0, 0};
  AdjustWindowRectEx(&border, WS_POPUP | WS_BORDER, FALSE, 0);
  int room = c.dropped_height - (r.bottom - r.top) - (border.bottom - border.top);
  int fit = room >= ih ? room / ih : kMaxDropRows;
  int rows = std::clamp(n, 1, std::max(1, fit));
  RECT frame{0, 0, r.right - r.left, rows * ih};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, 0);
  int w = r.right - r.left, hh = frame.bottom - frame.top;
  int y = r.bottom;
  if (y + hh > GetSystemMetrics(SM_CYSCREEN)) y = std::max(0, static_cast<int>(r.top) - hh);
  c.sel_at_open = current(c);
  SetWindowPos(c.list, HWND_TOPMOST, r.left, y, w, hh, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (c.sel_at_open >= 0) list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(c.sel_at_open));
  c.dropped = true;
  UpdateWindow(c.list);
  SetCapture(c.list);
}

void choose_by_key(HWND h, Combo& c, int to) {
  int n = static_cast<int>(list_msg(c, LB_GETCOUNT));
  if (n <= 0) return;
  to = std::clamp(to, 0, n - 1);
  if (to == current(c)) return;
  list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(to));
  InvalidateRect(h, nullptr, FALSE);
  if (!c.dropped) notify_parent(h, CBN_SELCHANGE);
}

void paint(HWND h, Combo& c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  HBRUSH brush = control_colours(h, dc, WM_CTLCOLORLISTBOX);
  RECT edge = rc;
  fill(dc, rc, brush);
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  int bw = std::min(GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(rc.right) / 2);
  RECT button{rc.right - 2 - bw, 2, rc.right - 2, rc.bottom - 2};
  button_face(dc, button, c.dropped);
  arrow_glyph(dc, button, 1, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT field{3, 3, button.left - 1, rc.bottom - 3};
  int sel = current(c);
  bool focused = GetFocus() == h && !c.dropped;
  if (style_of(h) & CBS_OWNERDRAWFIXED) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = static_cast<UINT>(id_of(h));
    d.itemID = static_cast<UINT>(sel);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = ODS_COMBOBOXEDIT | (focused ? (ODS_SELECTED | ODS_FOCUS) : 0u) | (IsWindowEnabled(h) ? 0u : ODS_DISABLED);
    d.hwndItem = h;
    d.hDC = dc;
    d.rcItem = field;
    d.itemData = sel >= 0 ? static_cast<ULONG_PTR>(list_msg(c, LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
    if (HWND parent = GetParent(h)) SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  } else {
    if (focused) fill_sys(dc, field, COLOR_HIGHLIGHT);
    if (sel >= 0) {
      int len = static_cast<int>(list_msg(c, LB_GETTEXTLEN, static_cast<WPARAM>(sel)));
      std::string t(static_cast<std::size_t>(std::max(len, 0)) + 1, '\0');
      list_msg(c, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(t.data()));
      t.resize(static_cast<std::size_t>(std::max(len, 0)));
      HGDIOBJ old = use_font(dc, c.font.font);
      SetBkMode(dc, TRANSPARENT);
      if (focused) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      RECT tr{field.left + 1, field.top, field.right, field.bottom};
      DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      restore_font(dc, old);
    }
    if (focused) focus_rect(dc, field);
  }
  EndPaint(h, &ps);
}

UINT to_list(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_SELECTSTRING: return LB_SELECTSTRING;
    case CB_SETCURSEL: return LB_SETCURSEL;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_SETITEMHEIGHT: return LB_SETITEMHEIGHT;
    case CB_GETITEMHEIGHT: return LB_GETITEMHEIGHT;
    default: return 0;
  }
}

LRESULT CALLBACK combo_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Combo* cp = combos().for_message(h, msg);
  if (!cp) return DefWindowProcA(h, msg, wp, lp);
  Combo& c = *cp;
  if (msg == WM_SETFONT) {
    c.font.font = reinterpret_cast<HFONT>(wp);
    if (c.list) SendMessageA(c.list, WM_SETFONT, wp, 0);
    fit_field(h, c);
    InvalidateRect(h, nullptr, TRUE);
    return 0;
  }
  if (LRESULT answer = 0; c.font.handle(h, msg, wp, lp, answer)) return answer;
  if (UINT lm = to_list(msg)) {
    if (msg == CB_SETITEMHEIGHT && static_cast<int>(wp) == -1) return 0;  // the field keeps the window's height
    LRESULT r = list_msg(c, lm, wp, lp);
    InvalidateRect(h, nullptr, FALSE);
    return r;
  }
  switch (msg) {
    case WM_CREATE: {
      DWORD s = style_of(h);
      DWORD ls = ((s & CBS_OWNERDRAWFIXED) ? LBS_OWNERDRAWFIXED : 0u) | ((s & CBS_HASSTRINGS) ? LBS_HASSTRINGS : 0u) |
                 ((s & CBS_SORT) ? LBS_SORT : 0u);
      c.list = create_combo_list(h, ls);
      if (!c.list) return -1;
      c.dropped_height = reinterpret_cast<const CREATESTRUCTA*>(lp)->cy;
      fit_field(h, c);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      if (pos && !(pos->flags & SWP_NOSIZE)) {
        if (!c.fitting) c.dropped_height = pos->cy;
        pos->cy = field_height(c);
      }
      break;
    }
    case WM_DESTROY:
      if (c.list && IsWindow(c.list)) DestroyWindow(c.list);
      c.list = nullptr;
      break;
    case WM_NCDESTROY: combos().drop(h); break;
    case WM_PAINT: paint(h, c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
      if (!wp) close(h, c, false);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      auto* m = reinterpret_cast<const MSG*>(lp);
      if (c.dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      notify_parent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      close(h, c, false);
      InvalidateRect(h, nullptr, FALSE);
      notify_parent(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != h) SetFocus(h);
      if (c.dropped)
        close(h, c, false);
      else
        open(h, c);
      return 0;
    case WM_SYSKEYDOWN:
      if (wp == VK_DOWN || wp == VK_UP) {
        if (c.dropped)
          close(h, c, true);
        else
          open(h, c);
        return 0;
      }
      break;
    case WM_KEYDOWN: {
      int sel = current(c);
      if (wp == VK_F4) {
        if (c.dropped)
          close(h, c, true);
        else
          open(h, c);
        return 0;
      }
      if (c.dropped && (wp == VK_RETURN || wp == VK_ESCAPE)) {
        if (wp == VK_ESCAPE) list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(c.sel_at_open));
        close(h, c, wp == VK_RETURN);
        return 0;
      }
      int n = static_cast<int>(list_msg(c, LB_GETCOUNT));
      switch (wp) {
        case VK_UP:
        case VK_LEFT: choose_by_key(h, c, sel < 0 ? 0 : sel - 1); return 0;
        case VK_DOWN:
        case VK_RIGHT: choose_by_key(h, c, sel < 0 ? 0 : sel + 1); return 0;
        case VK_PRIOR: choose_by_key(h, c, sel - (kMaxDropRows - 1)); return 0;
        case VK_NEXT: choose_by_key(h, c, sel + (kMaxDropRows - 1)); return 0;
        case VK_HOME: choose_by_key(h, c, 0); return 0;
        case VK_END: choose_by_key(h, c, n - 1); return 0;
        default: break;
      }
      break;
    }
    case WM_MOUSEWHEEL:
      if (c.dropped) return SendMessageA(c.list, msg, wp, lp);
      if (int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA) choose_by_key(h, c, current(c) - notches);
      return 0;
    case kComboPick:
      list_msg(c, LB_SETCURSEL, wp);
      close(h, c, true);
      return 0;
    case kComboCancel:
      list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(c.sel_at_open));
      close(h, c, false);
      return 0;
    case CB_SHOWDROPDOWN:
      if (wp)
        open(h, c);
      else
        close(h, c, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped ? TRUE : FALSE;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void register_combo_boxes() { register_class("ComboBox", combo_proc, CS_DBLCLKS | CS_PARENTDC); }

}  // namespace platform::ctl
