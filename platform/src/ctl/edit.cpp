// The single-line edit ("Edit"). Its text is CP932 and is kept as the
// window text, so GetWindowTextA reads it. The caret and both ends of the
// selection always stand on character boundaries: a double-byte character
// is typed (two WM_CHAR messages, lead byte first, or one with both bytes),
// moved over, deleted and selected whole, and a character that would pass
// the byte limit (EM_LIMITTEXT) - or, without ES_AUTOHSCROLL, the width of
// the field - is refused whole (EN_MAXTEXT). ES_NUMBER takes digits only,
// ES_READONLY nothing. Notifications: EN_UPDATE and EN_CHANGE after every
// change (typing, EM_REPLACESEL, WM_SETTEXT), EN_SETFOCUS, EN_KILLFOCUS.
// The caret is a steady one-pixel bar; there is no clipboard and no undo.

#include <algorithm>
#include <cstring>

#include "ctl_internal.h"

namespace platform::ctl {
namespace {

// Keeps one Edit state per window and drives it from edit_proc. Typed bytes are joined into a
// whole character, filtered by type_char and put in by replace_selection; when that succeeds,
// changed copies the text to the window, scrolls, repaints and notifies the parent. Mouse, keys
// and EM_ messages share one selection, held as byte offsets into the text. Pixel positions are
// not stored but measured when needed, and painting and hit testing both start from text_origin.
// Code that alters the text must also call store_text, or GetWindowTextA keeps returning the old
// text.
constexpr std::size_t kDefaultLimit = 30000;
constexpr int kMargin = 1;

struct Edit {
  FontSlot font;
  std::string text;
  std::size_t anchor = 0;  // the fixed end of the selection
  std::size_t caret = 0;   // the moving end, where the caret is
  // Counted in bytes, so a double-byte character uses two.
  std::size_t limit = kDefaultLimit;
  int scroll = 0;          // pixels of text scrolled off to the left
  // Set by changed(), cleared by WM_SETTEXT, and set or cleared by EM_SETMODIFY.
  bool modified = false;
  int lead = -1;           // a lead byte waiting for its second byte
  // True while a mouse drag extends the selection; a button-up, lost capture or lost focus ends
  // it.
  bool selecting = false;
};

StateMap<Edit>& edits() {
  static StateMap<Edit> m;
  return m;
}

// The selection is the bytes from sel_lo up to but not including sel_hi, whichever side the caret
// is on. Equal ends mean that nothing is selected.
std::size_t sel_lo(const Edit& e) { return std::min(e.anchor, e.caret); }
std::size_t sel_hi(const Edit& e) { return std::max(e.anchor, e.caret); }

// The boundary at or before byte index i.
std::size_t snap(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  std::size_t at = 0;
  // Boundaries can only be found from the start. With a one-byte and then a two-byte character, i
  // = 2 lies inside the second, whose end 3 passes it, so 1 is returned.
  while (at < s.size()) {
    std::size_t n = next_char(s, at);
    if (n > i) return at;
    at = n;
  }
  return s.size();
}

// Width in pixels of the first n bytes; n should be a character boundary, or half a character is
// measured.
int text_width(HFONT font, const std::string& s, std::size_t n) {
  if (n == 0) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = use_font(dc, font);
  SIZE sz{};
  GetTextExtentPoint32A(dc, s.data(), static_cast<int>(n), &sz);
  restore_font(dc, old);
  DeleteDC(dc);
  return sz.cx;
}

int field_width(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  return std::max(0, rc.right - 2 * kMargin);
}

// Where the text starts in the client area (alignment, scrolling).
int text_origin(HWND h, const Edit& e) {
  int width = text_width(e.font.font, e.text, e.text.size());
  int room = field_width(h);
  DWORD align = style_of(h) & (ES_CENTER | ES_RIGHT);
  // Alignment counts only while the text is narrower than the field; otherwise scroll decides.
  // With 100 pixels of room and 40 of text, centred text starts at 31 and right-aligned text at
  // 61.
  if (width < room && align == ES_CENTER) return kMargin + (room - width) / 2;
  if (width < room && align == ES_RIGHT) return kMargin + room - width;
  return kMargin - e.scroll;
}

void show_caret(HWND h, Edit& e) {
  int x = text_width(e.font.font, e.text, e.caret);
  int room = field_width(h);
  // Scrolls just far enough to leave a pixel for the caret bar. With room 100 and the caret at
  // 150, scroll becomes 51 and the bar stands in the last column.
  if (x - e.scroll > room - 1) e.scroll = x - room + 1;
  if (x < e.scroll) e.scroll = x;
  int width = text_width(e.font.font, e.text, e.text.size());
  // Pulls the text back when it has become shorter, so no needless gap stays at the right. The
  // extra pixel is for the caret after the last character.
  e.scroll = std::clamp(e.scroll, 0, std::max(0, width - room + 1));
}

void refresh(HWND h, Edit& e) {
  show_caret(h, e);
  InvalidateRect(h, nullptr, TRUE);
}

// The window text follows the edit's text.
void store_text(HWND h, const Edit& e) { DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.text.c_str())); }

void changed(HWND h, Edit& e) {
  // Stored before the notifications, so a parent that reads the window text while handling
  // EN_UPDATE or EN_CHANGE gets the new text.
  store_text(h, e);
  e.modified = true;
  notify_parent(h, EN_UPDATE);
  refresh(h, e);
  notify_parent(h, EN_CHANGE);
}

// Replaces the selection with `add` (whole characters only); false when it
// would pass the limit or the field.
bool replace_selection(HWND h, Edit& e, const std::string& add) {
  std::size_t lo = sel_lo(e), hi = sel_hi(e);
  // The selected bytes go away, so they do not count. With limit 10, a full text and 2 bytes
  // selected, 2 new bytes fit and 3 are refused.
  if (e.text.size() - (hi - lo) + add.size() > e.limit) {
    notify_parent(h, EN_MAXTEXT);
    return false;
  }
  std::string next = e.text.substr(0, lo) + add + e.text.substr(hi);
  // An empty add skips the width test, so a text already wider than the field is not kept from
  // shrinking by it.
  if (!(style_of(h) & ES_AUTOHSCROLL) && !add.empty() &&
      text_width(e.font.font, next, next.size()) > field_width(h)) {
    notify_parent(h, EN_MAXTEXT);
    return false;
  }
  e.text = std::move(next);
  e.anchor = e.caret = lo + add.size();
  return true;
}

// Without a selection, the neighbouring character is selected by moving the anchor, then removed
// like any selection. Backspace at the start and Delete at the end return early, without notifying
// the parent. Read-only is not tested here; callers do that.
void erase(HWND h, Edit& e, bool backwards) {
  if (sel_lo(e) == sel_hi(e)) {
    if (backwards) {
      if (e.caret == 0) return;
      e.anchor = prev_char(e.text, e.caret);
    } else {
      if (e.caret >= e.text.size()) return;
      e.anchor = next_char(e.text, e.caret);
    }
  }
  replace_selection(h, e, std::string());
  changed(h, e);
}

// Takes one whole character of one or two bytes. The read-only, digit and case rules are applied
// only here, so EM_REPLACESEL, which goes straight to replace_selection, is not subject to them.
void type_char(HWND h, Edit& e, std::string ch) {
  DWORD style = style_of(h);
  if (style & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (ch.size() == 1) {
    char c = ch[0];
    if ((style & ES_NUMBER) && (c < '0' || c > '9')) {
      MessageBeep(0);
      return;
    }
    if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') ch[0] = static_cast<char>(c - 'a' + 'A');
    if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') ch[0] = static_cast<char>(c - 'A' + 'a');
  } else if (style & ES_NUMBER) {
    // Full-width digits are double-byte characters and are refused too.
    MessageBeep(0);
    return;
  }
  if (replace_selection(h, e, ch)) changed(h, e);
}

std::size_t index_at(HWND h, const Edit& e, int x) {
  int origin = text_origin(h, e);
  std::size_t at = 0;
  while (at < e.text.size()) {
    std::size_t n = next_char(e.text, at);
    int left = origin + text_width(e.font.font, e.text, at);
    int right = origin + text_width(e.font.font, e.text, n);
    // The nearer edge wins. For a character drawn from 10 to 18 the middle is 14: x = 13 gives the
    // boundary before it, x = 14 goes on to the one after.
    if (x < (left + right + 1) / 2) return at;
    at = n;
  }
  return e.text.size();
}

void paint(HWND h, Edit& e) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc;
  GetClientRect(h, &rc);
  bool enabled = IsWindowEnabled(h) != 0;
  bool quiet = (style_of(h) & ES_READONLY) || !enabled;
  // A read-only or disabled field asks for its colours as a static does, so the parent must handle
  // WM_CTLCOLORSTATIC to colour it.
  HBRUSH brush = control_colours(h, dc, quiet ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  fill(dc, rc, brush);
  // Comes after control_colours, so grey replaces a text colour the parent chose.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = use_font(dc, e.font.font);
  int fh = font_height(e.font.font);
  int y = std::max(0, (rc.bottom - fh) / 2);
  int x0 = text_origin(h, e);
  int old_mode = SetBkMode(dc, TRANSPARENT);
  std::string shown = e.text;
  // One star per byte keeps shown as long as the text, so the selection and caret offsets fit
  // both.
  if (style_of(h) & ES_PASSWORD) shown.assign(e.text.size(), '*');
  TextOutA(dc, x0, y, shown.c_str(), static_cast<int>(shown.size()));
  bool focused = GetFocus() == h;
  std::size_t lo = sel_lo(e), hi = sel_hi(e);
  if (lo < hi && (focused || (style_of(h) & ES_NOHIDESEL))) {
    int a = x0 + text_width(e.font.font, shown, lo), b = x0 + text_width(e.font.font, shown, hi);
    RECT sel{a, y, b, y + fh};
    // The whole text is already drawn; the highlight covers the selected part, which is then drawn
    // again in its own colour.
    fill_sys(dc, sel, COLOR_HIGHLIGHT);
    COLORREF old_text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, a, y, shown.c_str() + lo, static_cast<int>(hi - lo));
    SetTextColor(dc, old_text);
  }
  // The caret is part of the painting, not a system caret, so moving it needs a repaint.
  if (focused) {
    int cx = x0 + text_width(e.font.font, shown, e.caret);
    RECT bar{cx, y, cx + 1, y + fh};
    fill_sys(dc, bar, COLOR_WINDOWTEXT);
  }
  SetBkMode(dc, old_mode);
  restore_font(dc, old);
  EndPaint(h, &ps);
}

// The target must be a character boundary, as it is stored unchecked. With extend the anchor stays
// and the selection grows or shrinks.
void move_caret(HWND h, Edit& e, std::size_t to, bool extend) {
  e.caret = to;
  if (!extend) e.anchor = to;
  refresh(h, e);
}

LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    Edit& e = edits().fresh(h);
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    // The name can be a resource ordinal instead of a pointer, and must not be read as a string
    // then.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e.text = cs->lpszName;
  }
  Edit* ep = edits().get(h);
  if (!ep) return DefWindowProcA(h, msg, wp, lp);
  Edit& e = *ep;
  // Handled before FontSlot::handle because a new font changes the widths: scroll must be worked
  // out again, and the field is redrawn whatever lParam says.
  if (msg == WM_SETFONT) {
    e.font.font = reinterpret_cast<HFONT>(wp);
    refresh(h, e);
    return 0;
  }
  if (LRESULT answer = 0; e.font.handle(h, msg, wp, lp, answer)) return answer;
  switch (msg) {
    case WM_NCDESTROY: edits().drop(h); break;
    case WM_PAINT: paint(h, e); return 0;
    // Reports the background as erased, since paint fills it itself.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    case WM_SIZE: refresh(h, e); return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: {
      const char* t = reinterpret_cast<const char*>(lp);
      e.text = t ? t : "";
      // Selection, scroll and a waiting lead byte belong to the old text and would be wrong for
      // the new one.
      e.anchor = e.caret = 0;
      e.scroll = 0;
      e.lead = -1;
      store_text(h, e);
      // The steps of changed() are written out here because that would set the flag, while text
      // set by message counts as unmodified.
      e.modified = false;
      notify_parent(h, EN_UPDATE);
      InvalidateRect(h, nullptr, TRUE);
      notify_parent(h, EN_CHANGE);
      return TRUE;
    }
    case WM_SETFOCUS:
      InvalidateRect(h, nullptr, TRUE);
      notify_parent(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Otherwise the waiting byte would join the first one typed after the focus returns.
      e.lead = -1;
      e.selecting = false;
      InvalidateRect(h, nullptr, TRUE);
      notify_parent(h, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      bool extend = (wp & MK_SHIFT) != 0;
      move_caret(h, e, index_at(h, e, GET_X_LPARAM(lp)), extend);
      e.selecting = true;
      // With the capture, the drag still gets mouse moves outside the field.
      SetCapture(h);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      e.anchor = 0;
      move_caret(h, e, e.text.size(), true);
      return 0;
    case WM_MOUSEMOVE:
      if (e.selecting && GetCapture() == h) move_caret(h, e, index_at(h, e, GET_X_LPARAM(lp)), true);
      return 0;
    case WM_LBUTTONUP:
      if (e.selecting) {
        e.selecting = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    // Covers a capture taken away in mid-drag, when the button-up may go to another window.
    case WM_CAPTURECHANGED: e.selecting = false; return 0;
    case WM_KEYDOWN: {
      bool shift = GetKeyState(VK_SHIFT) < 0;
      switch (wp) {
        case VK_LEFT:
          // Without Shift, an arrow key first collapses the selection to its edge on that side.
          // With bytes 2 to 5 selected, Left puts the caret at 2 and Right at 5.
          if (!shift && sel_lo(e) != sel_hi(e))
            move_caret(h, e, sel_lo(e), false);
          else
            move_caret(h, e, prev_char(e.text, e.caret), shift);
          return 0;
        case VK_RIGHT:
          if (!shift && sel_lo(e) != sel_hi(e))
            move_caret(h, e, sel_hi(e), false);
          else
            move_caret(h, e, next_char(e.text, e.caret), shift);
          return 0;
        case VK_HOME: move_caret(h, e, 0, shift); return 0;
        case VK_END: move_caret(h, e, e.text.size(), shift); return 0;
        case VK_DELETE:
          if (!(style_of(h) & ES_READONLY)) erase(h, e, false);
          return 0;
        default: break;
      }
      break;
    }
    case WM_CHAR: {
      auto code = static_cast<unsigned>(wp);
      // Tested before anything else, because a second byte can have the value of a letter or of
      // another lead byte.
      if (e.lead >= 0) {
        std::string ch{static_cast<char>(e.lead), static_cast<char>(code & 0xFF)};
        e.lead = -1;
        // A byte outside this range drops the waiting lead as well. Backspace at this point
        // therefore only cancels the lead and deletes no text.
        if (code >= 0x40 && code <= 0xFC) type_char(h, e, ch);
        return 0;
      }
      if (code == VK_BACK) {
        if (!(style_of(h) & ES_READONLY)) erase(h, e, true);
        return 0;
      }
      if (code > 0xFF) {
        // The high byte comes first: 0x8341 becomes 0x83, 0x41.
        type_char(h, e, std::string{static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)});
        return 0;
      }
      if (code < 0x20 || code == 0x7F) return 0;
      if (is_lead(static_cast<unsigned char>(code))) {
        e.lead = static_cast<int>(code);
        return 0;
      }
      type_char(h, e, std::string(1, static_cast<char>(code)));
      return 0;
    }

    case EM_GETSEL: {
      auto lo = static_cast<DWORD>(sel_lo(e)), hi = static_cast<DWORD>(sel_hi(e));
      if (wp) *reinterpret_cast<DWORD*>(wp) = lo;
      if (lp) *reinterpret_cast<DWORD*>(lp) = hi;
      // The packed result has 16 bits for each end and stops at 0xFFFF; the two pointers receive
      // the full values.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(lo, 0xFFFF)),
                                           static_cast<WORD>(std::min<DWORD>(hi, 0xFFFF))));
    }
    case EM_SETSEL: {
      // The cast to int makes -1 negative even where the parameters are 64 bits wide.
      auto start = static_cast<long long>(static_cast<int>(wp));
      auto end = static_cast<long long>(static_cast<int>(lp));
      std::size_t n = e.text.size();
      // A negative start drops the selection and leaves the caret where it is.
      if (start < 0) {
        e.anchor = e.caret;
      } else {
        std::size_t a = snap(e.text, static_cast<std::size_t>(std::min<long long>(start, static_cast<long long>(n))));
        // A negative end means the end of the text, so 0 and -1 select everything. The caret goes
        // to the end given, even when that lies before the start.
        std::size_t b = end < 0 ? n : snap(e.text, static_cast<std::size_t>(std::min<long long>(end, static_cast<long long>(n))));
        e.anchor = a;
        e.caret = b;
      }
      refresh(h, e);
      return 0;
    }
    case EM_REPLACESEL: {
      std::string add = lp ? reinterpret_cast<const char*>(lp) : "";
      // Whatever passes the limit is cut off, between characters.
      std::size_t room = e.limit - std::min(e.limit, e.text.size() - (sel_hi(e) - sel_lo(e)));
      // With limit 10, 8 bytes of text and 3 selected, room is 5; three double-byte characters are
      // cut to two, 4 bytes. The inner min keeps the unsigned subtraction from wrapping.
      if (add.size() > room) add.resize(snap(add, room));
      if (replace_selection(h, e, add)) changed(h, e);
      return 0;
    }
    // Zero asks for the largest limit. Text already longer is not cut.
    case EM_LIMITTEXT: e.limit = wp ? static_cast<std::size_t>(wp) : 0x7FFFFFFEu; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(e.limit);
    case EM_GETMODIFY: return e.modified ? TRUE : FALSE;
    case EM_SETMODIFY: e.modified = wp != 0; return 0;
    case EM_SETREADONLY: {
      DWORD s = style_of(h);
      // The window style is the only record of read-only; typing, deleting and painting look it up
      // each time.
      SetWindowLongA(h, GWL_STYLE, static_cast<LONG>(wp ? (s | ES_READONLY) : (s & ~ES_READONLY)));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return static_cast<LRESULT>(e.text.size());
    case EM_GETLINE: {
      if (!lp) return 0;
      auto* buf = reinterpret_cast<char*>(lp);
      WORD size = 0;
      // The caller puts the buffer size in its first two bytes, so it must be read before the text
      // overwrites it. memcpy avoids an unaligned read. No terminator is added; the caller relies
      // on the returned count.
      std::memcpy(&size, buf, sizeof size);
      std::size_t n = std::min<std::size_t>(size, e.text.size());
      std::memcpy(buf, e.text.data(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_GETRECT:
      if (lp) {
        RECT rc;
        GetClientRect(h, &rc);
        *reinterpret_cast<RECT*>(lp) = RECT{kMargin, 0, rc.right - kMargin, rc.bottom};
      }
      return 0;
    case EM_SCROLLCARET: refresh(h, e); return TRUE;
    case EM_CANUNDO:
    case EM_UNDO: return FALSE;
    default: break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

// Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive, and a double click could not select the
// whole text.
void register_edits() { register_class("Edit", edit_proc, CS_DBLCLKS | CS_PARENTDC); }

}  // namespace platform::ctl
