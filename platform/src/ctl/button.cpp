// The button ("Button"): push and default push buttons, check boxes (plain,
// automatic, three-state), radio buttons (plain and automatic, grouped
// between WS_GROUP controls), group boxes and owner-drawn buttons.
//
// A click is a press and a release on the button (the mouse may leave and
// come back while it is held), Space pressed and released, or BM_CLICK; it
// sends BN_CLICKED, after an automatic check box or radio button has changed
// its check. A double click on a radio button, an owner-drawn button or a
// BS_NOTIFY button sends BN_DOUBLECLICKED instead of the second click; on
// other buttons it is a second press. Owner-drawn buttons are drawn by their
// parent (WM_DRAWITEM, ODA_DRAWENTIRE, with ODS_SELECTED while pressed,
// ODS_FOCUS and ODS_DISABLED). Check boxes, radio buttons and group boxes
// take their background brush and text colour from WM_CTLCOLORSTATIC, push
// buttons from WM_CTLCOLORBTN, as in Windows; a hollow brush leaves the
// parent's picture under them.

#include <algorithm>
#include <vector>

#include "ctl_internal.h"
#include "dlg/dlg_internal.h"

namespace platform::ctl {
namespace {

// The state of one button window. pushed and mouse_down are separate because dragging off a held
// button clears the first and keeps the second, so that coming back can show it pressed again.
struct Button {
  FontSlot font;
  // BM_SETCHECK keeps this within 0 to 2, which the step in click and the bits of BM_GETSTATE rely
  // on.
  int check = BST_UNCHECKED;
  bool pushed = false;     // shown pressed (mouse held over it, Space, BM_SETSTATE)
  bool mouse_down = false; // the left button went down on it and is held
  bool space_down = false;
  HANDLE image = nullptr;  // BM_SETIMAGE (BS_BITMAP)
};

StateMap<Button>& buttons() {
  static StateMap<Button> m;
  return m;
}

// Read from the window style at each use, so a type changed by BM_SETSTYLE counts from the next
// message on.
DWORD kind(HWND h) { return style_of(h) & BS_TYPEMASK; }
bool is_check(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }
bool is_radio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }

// Repaints only on a real change; otherwise every mouse move during a press, and every repeat of a
// held Space, would redraw the button.
void set_pushed(HWND h, Button& b, bool on) {
  if (b.pushed == on) return;
  b.pushed = on;
  InvalidateRect(h, nullptr, FALSE);
}

// The automatic radio buttons of h's group: its siblings from the nearest
// WS_GROUP control at or before it up to the next WS_GROUP control.
std::vector<HWND> radio_group(HWND h) {
  HWND parent = GetParent(h);
  if (!parent) return {};
  std::vector<HWND> kids = dlg::child_order(parent);
  auto self = std::find(kids.begin(), kids.end(), h);
  // A button not found among its parent's children has no group; click then still checks the
  // button itself.
  if (self == kids.end()) return {};
  auto start = self;
  while (start != kids.begin() && !(style_of(*start) & WS_GROUP)) --start;
  auto end = self + 1;
  while (end != kids.end() && !(style_of(*end) & WS_GROUP)) ++end;
  std::vector<HWND> group;
  // With A (WS_GROUP), B, C and D (WS_GROUP) as siblings, B's group is A, B and C. The lookup in
  // buttons() comes first because the type bits mean something else in the style of another class.
  for (auto it = start; it != end; ++it)
    if (buttons().get(*it) && kind(*it) == BS_AUTORADIOBUTTON) group.push_back(*it);
  return group;
}

// The check changes before the parent hears of the click, so a handler that asks for it gets the
// new value. Going through BM_SETCHECK also does the repaint. Plain check boxes and radio buttons
// are left as they are, for the parent to change. The notification comes last, and b is not used
// after it.
void click(HWND h, Button& b) {
  DWORD k = kind(h);
  if (k == BS_AUTOCHECKBOX) {
    SendMessageA(h, BM_SETCHECK, b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (k == BS_AUTO3STATE) {
    // Unchecked, checked, indeterminate and round again: 0, 1, 2, 0.
    SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>((b.check + 1) % 3), 0);
  } else if (k == BS_AUTORADIOBUTTON) {
    for (HWND other : radio_group(h))
      if (other != h) SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
  }
  notify_parent(h, BN_CLICKED);
}

UINT text_format(HWND h, UINT fallback_horizontal) {
  DWORD s = style_of(h);
  UINT f = DT_NOPREFIX;
  // The two alignment bits are read together, both set meaning centred. With neither set the
  // caller's choice holds: centred for push faces, left beside a check or radio mark.
  switch (s & 0x300u) {
    case 0x100u: f |= DT_LEFT; break;
    case 0x200u: f |= DT_RIGHT; break;
    case 0x300u: f |= DT_CENTER; break;
    default: f |= fallback_horizontal; break;
  }
  // DT_VCENTER works only on a single line, so wrapped text starts at the top of its rectangle.
  if (s & BS_MULTILINE)
    f |= DT_WORDBREAK;
  else
    f |= DT_SINGLELINE | DT_VCENTER;
  return f;
}

void label(HWND h, HDC dc, const Button& b, RECT rc, UINT format) {
  std::string t = text_of(h);
  if (t.empty()) return;
  HGDIOBJ old = use_font(dc, b.font.font);
  int mode = SetBkMode(dc, TRANSPARENT);
  // The colour is saved before the grey of a disabled button replaces it, and put back with the
  // mode and font, so the caller's device context comes out unchanged.
  COLORREF text = GetTextColor(dc);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &rc, format);
  SetTextColor(dc, text);
  SetBkMode(dc, mode);
  restore_font(dc, old);
}

void draw_mark(HWND h, HDC dc, const Button& b, RECT box, bool radio) {
  bool enabled = IsWindowEnabled(h) != 0;
  COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  // A mark that is pressed or disabled takes the button face colour in place of the window colour.
  int face = (b.pushed || !enabled) ? COLOR_BTNFACE : COLOR_WINDOW;
  if (radio) {
    HBRUSH brush = GetSysColorBrush(face);
    HPEN pen = CreatePen(0, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ ob = SelectObject(dc, brush), op = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    // The old brush and pen go back first, as a pen still selected must not be deleted. The system
    // colour brush is shared and is not deleted.
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(pen);
    if (b.check == BST_CHECKED) {
      int w = box.right - box.left;
      // In a 13-pixel circle the dot is 4 wide and starts 4 pixels in. The extra pixel passed to
      // Ellipse makes up for the null pen, which draws the shape one pixel smaller.
      int d = std::max(2, w / 3);
      int cx = box.left + (w - d) / 2, cy = box.top + (box.bottom - box.top - d) / 2;
      HBRUSH dot = CreateSolidBrush(ink);
      HGDIOBJ od = SelectObject(dc, dot);
      HGDIOBJ np = SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, cx, cy, cx + d + 1, cy + d + 1);
      SelectObject(dc, np);
      SelectObject(dc, od);
      DeleteObject(dot);
    }
    return;
  }
  fill_sys(dc, box, b.check == BST_INDETERMINATE ? COLOR_BTNFACE : face);
  RECT edge = box;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  if (b.check != BST_UNCHECKED) {
    // A tick: down from the left third, then up to the right edge.
    int w = box.right - box.left - 4;
    int x0 = box.left + 2, y0 = box.top + 2;
    COLORREF c = b.check == BST_INDETERMINATE ? GetSysColor(COLOR_GRAYTEXT) : ink;
    for (int i = 0; i < w; ++i) {
      // In a 13-pixel box w is 9: the tick runs from y0 + 3 down to y0 + 6 at column 3, then
      // climbs to y0 + 3 at column 8. Each column is three pixels tall, centred on y.
      int y = i < w / 3 ? y0 + w / 2 - 1 + i : y0 + w / 2 - 1 + w / 3 - (i - w / 3) * 2 / 3;
      for (int k = 0; k < 3; ++k) SetPixel(dc, x0 + i, y + k - 1, c);
    }
  }
}

void paint(HWND h, Button& b) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  DWORD k = kind(h);
  bool enabled = IsWindowEnabled(h) != 0;
  bool focused = GetFocus() == h;
  if (k == BS_OWNERDRAW) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_BUTTON;
    d.CtlID = static_cast<UINT>(id_of(h));
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = (b.pushed ? ODS_SELECTED : 0u) | (focused ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
    d.hwndItem = h;
    d.hDC = dc;
    d.rcItem = rc;
    // The parent draws into the device context of this BeginPaint, so the call must be a
    // synchronous send that ends before EndPaint.
    if (HWND parent = GetParent(h)) SendMessageA(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  } else if (is_check(k) || is_radio(k) || k == BS_GROUPBOX) {
    HBRUSH brush = control_colours(h, dc, WM_CTLCOLORSTATIC);
    if (k == BS_GROUPBOX) {
      HGDIOBJ old = use_font(dc, b.font.font);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      restore_font(dc, old);
      // The frame's top edge runs through the middle of the caption: 8 pixels down for a 16-pixel
      // font.
      RECT frame{0, tm.tmHeight / 2, rc.right, rc.bottom};
      DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
      std::string t = text_of(h);
      if (!t.empty()) {
        RECT tr{8, 0, rc.right - 8, tm.tmHeight};
        RECT calc = tr;
        old = use_font(dc, b.font.font);
        DrawTextA(dc, t.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        restore_font(dc, old);
        // Filled after the frame and before the text, to cut a gap in the edge 2 pixels wider than
        // the caption on either side. The right end is held to the window when the caption is too
        // long.
        RECT back{tr.left - 2, 0, std::min(rc.right, calc.right + 2), tm.tmHeight};
        fill(dc, back, brush);
        label(h, dc, b, tr, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
      }
    } else if (style_of(h) & BS_PUSHLIKE) {
      fill(dc, rc, brush);
      button_face(dc, rc, b.pushed || b.check == BST_CHECKED);
      label(h, dc, b, rc, text_format(h, DT_CENTER));
    } else {
      fill(dc, rc, brush);
      // The mark is at most 13 pixels and shrinks to fit a smaller window. In one 21 pixels high
      // it starts at 4, and the text beside it begins at 17, after a gap of 4.
      int size = std::min({13, static_cast<int>(rc.right), static_cast<int>(rc.bottom)});
      bool left_text = (style_of(h) & BS_LEFTTEXT) != 0;
      int bx = left_text ? rc.right - size : 0;
      int by = (rc.bottom - size) / 2;
      draw_mark(h, dc, b, RECT{bx, by, bx + size, by + size}, is_radio(k));
      RECT tr = left_text ? RECT{0, 0, rc.right - size - 4, rc.bottom} : RECT{size + 4, 0, rc.right, rc.bottom};
      label(h, dc, b, tr, text_format(h, DT_LEFT));
      if (focused && !text_of(h).empty()) {
        RECT calc = tr;
        HGDIOBJ old = use_font(dc, b.font.font);
        DrawTextA(dc, text_of(h).c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        restore_font(dc, old);
        int hgt = calc.bottom - calc.top;
        // The rectangle hugs the measured text, one pixel out on each side, and is centred by
        // height like the single-line label it surrounds.
        RECT f{tr.left - 1, (rc.bottom - hgt) / 2 - 1, std::min(tr.right, calc.right + 1), (rc.bottom + hgt) / 2 + 1};
        focus_rect(dc, f);
      }
    }
  } else {
    HBRUSH brush = control_colours(h, dc, WM_CTLCOLORBTN);
    (void)brush;  // push buttons paint their own face
    button_face(dc, rc, b.pushed);
    if (k == BS_DEFPUSHBUTTON) FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT tr = rc;
    // The label or picture moves one pixel right and down while pressed; the focus rectangle stays
    // in place.
    if (b.pushed) OffsetRect(&tr, 1, 1);
    if ((style_of(h) & BS_BITMAP) && b.image) {
      BITMAP bm{};
      if (GetObjectA(b.image, sizeof bm, &bm)) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, b.image);
        // Centred in the client area, then shifted with tr: a bitmap 40 wide on a button 100 wide
        // starts at 30, or at 31 while pressed.
        BitBlt(dc, tr.left + (rc.right - bm.bmWidth) / 2, tr.top + (rc.bottom - bm.bmHeight) / 2, bm.bmWidth,
               bm.bmHeight, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
      }
    } else {
      // Set after WM_CTLCOLORBTN has gone out, so a text colour chosen by the parent does not
      // reach the label.
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      label(h, dc, b, tr, text_format(h, DT_CENTER));
    }
    if (focused) focus_rect(dc, RECT{3, 3, rc.right - 3, rc.bottom - 3});
  }
  EndPaint(h, &ps);
}

bool inside(HWND h, LPARAM lp) {
  RECT rc;
  GetClientRect(h, &rc);
  // The coordinates are signed: while the mouse is captured it can be left of or above the button,
  // which gives negative values.
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  return PtInRect(&rc, pt) != 0;
}

LRESULT CALLBACK button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Button* bp = buttons().for_message(h, msg);
  if (!bp) return DefWindowProcA(h, msg, wp, lp);
  Button& b = *bp;
  // The font slot sees each message first; one it takes is answered here and never reaches the
  // switch.
  if (LRESULT answer = 0; b.font.handle(h, msg, wp, lp, answer)) return answer;
  DWORD k = kind(h);
  switch (msg) {
    // b must not be used from here on; the default procedure below needs only the window and the
    // message.
    case WM_NCDESTROY: buttons().drop(h); break;
    case WM_PAINT: paint(h, b); return 0;
    // Reports the background as done, since paint fills what it needs and a hollow brush has to
    // leave the parent's picture in place.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
      if (!wp) {
        // Disabling cancels a press, so the release that follows cannot click. The flags are
        // cleared before the capture is released, and WM_CAPTURECHANGED then finds nothing to
        // undo.
        b.mouse_down = b.space_down = false;
        b.pushed = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_GETDLGCODE:
      if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (k == BS_PUSHBUTTON || k == BS_OWNERDRAW || k == BS_USERBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (is_radio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (k == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    case WM_NCHITTEST:
      // Lets the mouse through to the controls that a group box surrounds.
      if (k == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (msg == WM_KILLFOCUS) {
        b.space_down = false;
        // Losing the focus ends a press made with Space, but one made with the mouse goes on, as
        // that depends on the capture.
        if (!b.mouse_down) b.pushed = false;
      }
      InvalidateRect(h, nullptr, FALSE);
      if (style_of(h) & BS_NOTIFY) notify_parent(h, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      if ((style_of(h) & BS_NOTIFY) || k == BS_RADIOBUTTON || k == BS_USERBUTTON || k == BS_OWNERDRAW) {
        notify_parent(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (k == BS_GROUPBOX) return 0;
      SetCapture(h);
      if (GetFocus() != h) SetFocus(h);
      b.mouse_down = true;
      set_pushed(h, b, true);
      return 0;
    case WM_MOUSEMOVE:
      if (b.mouse_down && GetCapture() == h) set_pushed(h, b, inside(h, lp));
      return 0;
    case WM_LBUTTONUP: {
      if (!b.mouse_down) return 0;
      b.mouse_down = false;
      // The pressed look is read before it is cleared, and mouse_down is cleared before the
      // capture goes, so that WM_CAPTURECHANGED does not treat this release as a lost press.
      bool was = b.pushed;
      set_pushed(h, b, false);
      if (GetCapture() == h) ReleaseCapture();
      if (was && inside(h, lp)) click(h, b);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // The capture was taken away in the middle of a press: the button comes up without a click.
      if (b.mouse_down) {
        b.mouse_down = false;
        set_pushed(h, b, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && k != BS_GROUPBOX) {
        b.space_down = true;
        set_pushed(h, b, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      // A Space pressed while another control had the focus and released here does not click.
      if (wp == VK_SPACE && b.space_down) {
        b.space_down = false;
        set_pushed(h, b, false);
        click(h, b);
        return 0;
      }
      break;
    case WM_CHAR:
      // The key messages have already dealt with Space, so its character is swallowed.
      if (wp == ' ') return 0;
      break;
    case BM_CLICK:
      if (IsWindowEnabled(h) && k != BS_GROUPBOX) click(h, b);
      return 0;
    case BM_GETCHECK: return b.check;
    case BM_SETCHECK: {
      int c = static_cast<int>(wp);
      // Types with two states take any nonzero value as checked; for the rest, a value outside 0
      // to 2 becomes unchecked.
      if (is_radio(k) || k == BS_CHECKBOX || k == BS_AUTOCHECKBOX) c = c ? BST_CHECKED : BST_UNCHECKED;
      if (c < 0 || c > 2) c = BST_UNCHECKED;
      if (!is_check(k) && !is_radio(k) && !(style_of(h) & BS_PUSHLIKE)) return 0;
      if (c != b.check) {
        b.check = c;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    }
    case BM_GETSTATE:
      // The check fills the low two bits and the flags lie above them: checked with the focus is 1
      // + 8 = 9.
      return b.check | (b.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE: set_pushed(h, b, wp != 0); return 0;
    case BM_SETSTYLE:
      // Replaces the type bits alone; the other style bits, the check and the image stay.
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>((style_of(h) & ~BS_TYPEMASK) | (wp & BS_TYPEMASK)));
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(b.image);
    case BM_SETIMAGE: {
      // The previous handle goes back to the caller. The button never deletes an image, so whoever
      // set it still owns it.
      HANDLE old = b.image;
      b.image = reinterpret_cast<HANDLE>(lp);
      InvalidateRect(h, nullptr, FALSE);
      return reinterpret_cast<LRESULT>(old);
    }
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

// Without CS_DBLCLKS the system would send a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK,
// and BN_DOUBLECLICKED would never be sent.
void register_buttons() { register_class("Button", button_proc, CS_DBLCLKS | CS_PARENTDC); }

}  // namespace platform::ctl
