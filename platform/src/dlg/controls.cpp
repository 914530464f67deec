// Stand-in control classes for dialog templates: they keep their text, id
// and style, answer WM_GETDLGCODE, and a button reports its clicks. Each is
// registered only when no class of its name exists yet, so the full controls
// take over by registering first.

#include <string>

#include "dlg_internal.h"
#include "platform/win32.h"

namespace {

// Extra bytes of a button: the check state, and whether a click is under
// way (mouse button or Space held on it).
constexpr int kCheckSlot = 0;
// Leaves 8 bytes for the check state, which is stored as a LONG_PTR at byte 0; the two slots
// together need the 16 extra bytes that the Button class is registered with.
constexpr int kPressSlot = 8;

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE)); }

// Every control keeps the font it is given (the dialog's).
constexpr const char* kFontProp = "dlg.font";
// The control procedures call this first. True means `answer` holds the reply to return; false
// means the message still needs handling. The font is borrowed: its handle is stored here but not
// deleted.
bool font_message(HWND h, UINT msg, WPARAM wp, LRESULT& answer) {
  if (msg == WM_SETFONT) {
    SetPropA(h, kFontProp, reinterpret_cast<HANDLE>(wp));
    answer = 0;
    return true;
  }
  if (msg == WM_GETFONT) {
    answer = reinterpret_cast<LRESULT>(GetPropA(h, kFontProp));
    return true;
  }
  // Falls through to false, so the default procedure sees WM_NCDESTROY as well.
  if (msg == WM_NCDESTROY) RemovePropA(h, kFontProp);
  return false;
}

std::string text_of(HWND h) {
  int n = GetWindowTextLengthA(h);
  // One byte more than the length, because GetWindowTextA also writes the terminating zero; the
  // resize below cuts it off again.
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowTextA(h, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

void fill(HDC dc, const RECT& rc, int sys_colour) {
  HBRUSH b = CreateSolidBrush(GetSysColor(sys_colour));
  FillRect(dc, &rc, b);
  DeleteObject(b);
}

// The control's text in its font, in the given colour.
void draw_text(HWND h, HDC dc, RECT rc, UINT format, int sys_colour) {
  std::string t = text_of(h);
  if (t.empty()) return;
  HGDIOBJ old = nullptr;
  if (HANDLE f = GetPropA(h, kFontProp)) old = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(sys_colour));
  DrawTextA(dc, t.c_str(), -1, &rc, format | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
}

// Owner-drawn buttons are drawn by their parent (WM_DRAWITEM); the others
// as a raised (pressed: sunken) face with the text, check boxes and radio
// buttons as a small box before it.
void button_paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = style_of(h);
  DWORD type = style & BS_TYPEMASK;
  bool pressed = GetWindowLongPtrA(h, kPressSlot) != 0;
  bool enabled = IsWindowEnabled(h) != 0;
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetWindowLongA(h, GWL_ID));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (pressed ? ODS_SELECTED : 0u) | (GetFocus() == h ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = rc;
    SendMessageA(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  } else {
    fill(dc, rc, COLOR_BTNFACE);
    int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
        type == BS_3STATE || type == BS_AUTO3STATE) {
      // A 12-pixel square, centred vertically: in a client area 20 high it runs from y = 4 to y =
      // 16. The label starts at x = 16, four pixels to its right.
      RECT box{0, (rc.bottom - 12) / 2, 12, (rc.bottom - 12) / 2 + 12};
      fill(dc, box, COLOR_WINDOW);
      DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
      if (GetWindowLongPtrA(h, kCheckSlot) == BST_CHECKED) {
        RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        fill(dc, mark, COLOR_BTNTEXT);
      }
      RECT label{16, 0, rc.right, rc.bottom};
      draw_text(h, dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour);
    } else if (type == BS_GROUPBOX) {
      DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
      draw_text(h, dc, rc, DT_LEFT | DT_SINGLELINE, colour);
    } else {
      RECT edge = rc;
      DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
      RECT label = rc;
      if (pressed) OffsetRect(&label, 1, 1);
      draw_text(h, dc, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour);
      if (GetFocus() == h) {
        RECT f{3, 3, rc.right - 3, rc.bottom - 3};
        HBRUSH b = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
        FrameRect(dc, &f, b);
        DeleteObject(b);
      }
    }
  }
  EndPaint(h, &ps);
}

// Mouse, Space and BM_CLICK clicks all end here. The check state changes before WM_COMMAND goes
// out, so the parent's handler reads the new one. That handler runs inside this call and may
// destroy the button, so callers must not use `h` afterwards.
void button_click(HWND h) {
  if (!IsWindowEnabled(h)) return;
  DWORD type = style_of(h) & BS_TYPEMASK;
  if (type == BS_AUTOCHECKBOX) {
    SetWindowLongPtrA(h, kCheckSlot, GetWindowLongPtrA(h, kCheckSlot) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  } else if (type == BS_AUTORADIOBUTTON) {
    SetWindowLongPtrA(h, kCheckSlot, BST_CHECKED);
  }
  HWND parent = GetParent(h);
  if (parent)
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongA(h, GWL_ID)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(h));
}

LRESULT CALLBACK button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT answer = 0; font_message(h, msg, wp, answer)) return answer;
  switch (msg) {
    case WM_PAINT: button_paint(h); return 0;
    // Reports the background as erased: button_paint fills the whole client area, or leaves it to
    // the parent of an owner-drawn button.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETCHECK:
    case BM_SETSTATE:
      // This just marks the area. The painting comes later, once the second switch or the default
      // procedure has stored the new state or text.
      InvalidateRect(h, nullptr, FALSE);
      break;
    default: break;
  }
  switch (msg) {
    case WM_GETDLGCODE: {
      DWORD type = style_of(h) & BS_TYPEMASK;
      // IsDialogMessageA relies on this difference: Enter presses a focused button that reports
      // DLGC_UNDEFPUSHBUTTON, and otherwise goes to the dialog's default id.
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW || type == BS_USERBUTTON)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
      // Capture brings the button-up message here even if the mouse is released outside the
      // button.
      SetCapture(h);
      if (style_of(h) & WS_TABSTOP) SetFocus(h);
      SetWindowLongPtrA(h, kPressSlot, 1);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      bool pressed = GetWindowLongPtrA(h, kPressSlot) != 0;
      // Press state and capture are cleared before the click, so a dialog opened by the parent's
      // handler finds the mouse free.
      SetWindowLongPtrA(h, kPressSlot, 0);
      InvalidateRect(h, nullptr, FALSE);
      if (GetCapture() == h) ReleaseCapture();
      RECT rc;
      GetClientRect(h, &rc);
      // Under capture the release point may lie outside, even at negative coordinates, and then no
      // click follows. PtInRect excludes the right and bottom edges: in a button 75 wide, x = 74
      // counts and x = 75 does not.
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (pressed && PtInRect(&rc, pt)) button_click(h);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_SPACE) SetWindowLongPtrA(h, kPressSlot, 1);
      return 0;
    case WM_KEYUP:
      // The press must have been seen here too; a Space pressed in another control and released
      // after the focus moved does not click.
      if (wp == VK_SPACE && GetWindowLongPtrA(h, kPressSlot)) {
        SetWindowLongPtrA(h, kPressSlot, 0);
        button_click(h);
      }
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus abandons a click under way, since the later release finds the slot at 0.
      SetWindowLongPtrA(h, kPressSlot, 0);
      InvalidateRect(h, nullptr, FALSE);
      break;
    case BM_CLICK: button_click(h); return 0;
    case BM_GETCHECK: return GetWindowLongPtrA(h, kCheckSlot);
    case BM_SETCHECK: SetWindowLongPtrA(h, kCheckSlot, static_cast<LONG_PTR>(wp)); return 0;
    case BM_GETSTATE:
      // The parts are separate bits: a checked, pressed and focused button answers 1 | 4 | 8 = 13.
      return GetWindowLongPtrA(h, kCheckSlot) | (GetWindowLongPtrA(h, kPressSlot) ? BST_PUSHED : 0) |
             (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE: SetWindowLongPtrA(h, kPressSlot, wp ? 1 : 0); return 0;
    case BM_SETSTYLE:
      // Swaps the type bits alone, so WS_TABSTOP, WS_VISIBLE and the other style bits survive.
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>((style_of(h) & ~BS_TYPEMASK) | (wp & BS_TYPEMASK)));
      return 0;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT answer = 0; font_message(h, msg, wp, answer)) return answer;
  if (msg == WM_GETDLGCODE) return DLGC_STATIC;
  // Passes the mouse on to the window beneath, so a label does not catch its clicks.
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  if (msg == WM_SETTEXT) InvalidateRect(h, nullptr, TRUE);
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    fill(dc, rc, COLOR_BTNFACE);
    // Of the low two bits, 1 centres, 2 aligns right, and 0 or 3 draws from the left.
    DWORD align = style_of(h) & 3u;
    draw_text(h, dc, rc, (align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT) | DT_WORDBREAK,
              COLOR_BTNTEXT);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// Extra bytes of an edit: the text limit (0: none).
constexpr int kLimitSlot = 0;

// Drops the last character of CP932 text (one or two bytes).
void drop_last_char(std::string& s) {
  // Scans from the start because a trail byte can look like a plain character or a lead byte. For
  // the bytes 41 83 41, `last` becomes 0, then 1, and the cut leaves 41.
  std::size_t i = 0, last = 0;
  while (i < s.size()) {
    last = i;
    auto b = static_cast<unsigned char>(s[i]);
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    i += (lead && i + 1 < s.size()) ? 2 : 1;
  }
  if (!s.empty()) s.resize(last);
}

// The text is the window text held by the default procedure. An accepted key reads it, changes its
// end and writes it back whole; no caret or selection is kept.
LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT answer = 0; font_message(h, msg, wp, answer)) return answer;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: InvalidateRect(h, nullptr, TRUE); break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT rc;
      GetClientRect(h, &rc);
      fill(dc, rc, COLOR_WINDOW);
      RECT edge = rc;
      DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
      RECT inner{rc.left + 3, rc.top, rc.right - 3, rc.bottom};
      draw_text(h, dc, inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE, COLOR_WINDOWTEXT);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case EM_LIMITTEXT: SetWindowLongPtrA(h, kLimitSlot, static_cast<LONG_PTR>(wp)); return 0;
    case EM_SETSEL:
    case EM_GETSEL: return 0;
    case WM_CHAR: {
      if (style_of(h) & ES_READONLY) return 0;
      std::string s = text_of(h);
      if (wp == VK_BACK) {
        drop_last_char(s);
      } else if (wp >= 0x20) {
        std::string add;
        // A double-byte character arrives in one message, lead byte high: 0x8341 appends 0x83,
        // then 0x41.
        if (wp > 0xFF) add += static_cast<char>((wp >> 8) & 0xFF);
        add += static_cast<char>(wp & 0xFF);
        auto limit = static_cast<std::size_t>(GetWindowLongPtrA(h, kLimitSlot));
        // The limit counts bytes, and a character goes in whole or not at all. With a limit of 4
        // and 3 bytes present, a double-byte character is refused (3 + 2 > 4) while a single-byte
        // one fits.
        if (limit && s.size() + add.size() > limit) return 0;
        s += add;
      } else {
        return 0;
      }
      // Returns to this procedure as WM_SETTEXT, which asks for the repaint and lets the default
      // procedure store the text.
      SetWindowTextA(h, s.c_str());
      return 0;
    }
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

LRESULT CALLBACK plain_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (LRESULT answer = 0; font_message(h, msg, wp, answer)) return answer;
  if (msg == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return DefWindowProcA(h, msg, wp, lp);
}

void register_once(const char* name, WNDPROC proc, int extra) {
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, name, &wc)) return;
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  // Extra bytes start as zero, so a new button is unchecked and unpressed and a new edit has no
  // limit.
  wc.cbWndExtra = extra;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace

namespace platform::dlg {

// The sizes must cover the slots used above: two of 8 bytes for Button, one for Edit, none for the
// others.
void register_placeholder_controls() {
  register_once("Button", button_proc, 16);
  register_once("Static", static_proc, 0);
  register_once("Edit", edit_proc, 8);
  register_once("msctls_trackbar32", plain_proc, 0);
}

}  // namespace platform::dlg
