/*
 * Wraps dialog items as controls that move the focus by key, filter typed characters or draw
 * themselves as picture buttons. A control binds to its item through the parent's window, and its
 * OnMessage returns 1 for input it has dealt with and 0 otherwise. An edit checks characters first
 * and leaves other messages to the base control. A bitmap button loads one strip and picks a frame
 * from it at each draw.
 */
#include "kv_control.h"

#include <cstring>

// ---- kvCControl --------------------------------------------------------------------

kvCControl::kvCControl(const char* class_name, kvCWindow* parent, int id, DWORD style)
    : kvCWindow(class_name, parent, id) {
  style_ = style_ | style | WS_CHILD | WS_VISIBLE;
  AttachToItem();
}

// Returns 0 while the parent has no window or the item does not exist; it can be called again
// later, and once attached it just returns 1.
int kvCControl::AttachToItem() {
  if (hwnd_) return 1;
  if (!parent_ || !parent_->GetHwnd()) return 0;
  HWND item = ::GetDlgItem(parent_->GetHwnd(), id_);
  if (!item) return 0;
  Attach(item, false);
  return 1;
}

int kvCControl::OnMessage(kvCMsg& m) {
  HWND parent = ::GetParent(hwnd_);
  switch (m.msg) {
    case WM_SETFOCUS:
      // Posted, not sent, and carrying this object's address, so the control must still exist when
      // the parent handles it.
      if (focus_notify_) PostMessageA(parent, kCtlNotifySetFocus, m.wParam, reinterpret_cast<LPARAM>(this));
      return 0;
    case WM_KILLFOCUS:
      if (focus_notify_) PostMessageA(parent, kCtlNotifyKillFocus, m.wParam, reinterpret_cast<LPARAM>(this));
      return 0;
    case WM_KEYDOWN: {
      const int key = static_cast<int>(m.wParam);
      if (key == VK_RETURN && enter_clicks_) {
        PostMessage(BM_CLICK);
        return 1;
      }
      kvCWindow* target = nullptr;
      if (key == VK_TAB) {
        // The top bit of the key state is set while Shift is held, which reverses the direction.
        target = (GetAsyncKeyState(VK_SHIFT) & 0x8000) ? prev_ : next_;
      } else if (key == VK_DOWN) {
        target = next_;
      } else if (key == VK_UP) {
        target = prev_;
      }
      // Without a neighbour that has a window the key is not consumed and goes on to the
      // notifications below.
      if (target && target->GetHwnd()) {
        target->SetFocus();
        return 1;
      }
      // The general key notice takes precedence: with it on, Escape is reported that way and not
      // as the separate escape notice.
      if (key_notify_) {
        PostMessageA(parent, kCtlNotifyKey, m.wParam, m.lParam);
      } else if (escape_notify_ && key == VK_ESCAPE) {
        PostMessageA(parent, kCtlNotifyEscape, m.wParam, m.lParam);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      // The focus test avoids setting the focus again at every mouse move.
      if (mouse_focus_ && GetFocus() != hwnd_) SetFocus();
      return 0;
    case WM_CAPTURECHANGED:
      if (mouse_focus_) PostMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this));
      return 0;
    default:
      return 0;
  }
}

// ---- kvCEdit -----------------------------------------------------------------------

namespace {
bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Whether the single-byte character occurs as a character of the CP932
// text (a trail byte of a double-byte character does not count).
bool contains_char(const std::string& set, unsigned code) {
  // Goes character by character: in the pair 0x83 0x5C the second byte does not count as a
  // backslash. A double-byte code is compared with the lead byte in its high half, here 0x835C.
  for (std::size_t i = 0; i < set.size(); ++i) {
    const auto c = static_cast<unsigned char>(set[i]);
    if (is_lead_byte(c) && i + 1 < set.size()) {
      const unsigned wide = (static_cast<unsigned>(c) << 8) | static_cast<unsigned char>(set[i + 1]);
      if (wide == code) return true;
      ++i;
      continue;
    }
    if (c == code) return true;
  }
  return false;
}
}  // namespace

int kvCEdit::OnMessage(kvCMsg& m) {
  // Codes up to 19, such as backspace (8), bypass the filters so that editing keeps working.
  if (m.msg == WM_CHAR && m.wParam > 19) {
    const auto code = static_cast<unsigned>(m.wParam);
    // Both lists apply together: a character in the allowed and the forbidden list is refused.
    if ((has_allowed_ && !contains_char(allowed_, code)) || (has_forbidden_ && contains_char(forbidden_, code))) {
      return 1;
    }
    return 0;
  }
  return kvCControl::OnMessage(m);
}

void kvCEdit::SetAllowedChars(const char* text) {
  // Null switches the filter off, whereas an empty text leaves it on and refuses every character
  // it checks.
  has_allowed_ = text != nullptr;
  allowed_ = text ? text : "";
}

void kvCEdit::SetForbiddenChars(const char* text) {
  has_forbidden_ = text != nullptr;
  forbidden_ = text ? text : "";
}

kvCNumEdit::kvCNumEdit(kvCWindow* parent, int id) : kvCEdit(parent, id, 0x810080) { SetAllowedChars("0123456789.-"); }

// ---- kvCBitmapButton ---------------------------------------------------------------

void kvCBitmapButton::SetBitmap(const char* path) {
  try {
    // The strip is read once, shared with the picture cache, and every
    // frame is drawn from its place in it.
    auto strip = kvCBitmap().LoadShared(path, 0);
    const SIZE size = strip ? strip->GetSize() : SIZE{0, 0};
    // Four frames side by side: a strip of 200 x 30 gives frames of 50 x 30. If loading throws,
    // the earlier strip and frame size stay in use.
    frame_rect_ = kvCRect(0, 0, size.cx / 4, size.cy);
    strip_ = std::move(strip);
    framed_ = true;
  } catch (kvCError* e) {
    e->Report(nullptr, nullptr);
    delete e;
  }
}

kvCRect kvCBitmapButton::GetFrameRect(int which) const {
  // Strip order from the left: normal, focus, pressed, disabled.
  static constexpr int kStripPlace[4] = {0, 2, 3, 1};  // by Frame
  // The mask keeps the index inside the table. Frame 1 has strip place 2, so with frames 50 wide
  // it spans 100 to 150.
  const int left = kStripPlace[which & 3] * frame_rect_.Width();
  return kvCRect(left, 0, left + frame_rect_.Width(), frame_rect_.Height());
}

void kvCBitmapButton::DrawFrame(kvCDC& dc, int x, int y, int which) {
  const HBITMAP strip = GetStrip();
  // Covers a button whose strip came back empty: its frame width is 0 and nothing is drawn.
  if (strip == nullptr || frame_rect_.Width() <= 0) return;
  const kvCRect src = GetFrameRect(which);
  if (transparent_) {
    dc.DrawBitmapTransparent(x, y, strip, src, key_);
  } else {
    dc.DrawBitmap(x, y, strip, src);
  }
}

void kvCBitmapButton::OnDrawItem(DRAWITEMSTRUCT* item) {
  if (!item) return;
  kvCDC dc;
  dc.Attach(item->hDC);
  const UINT state = item->itemState;
  // pressed_ equal to 1 shows the button down even when Windows does not report it as selected.
  const bool down = (state & ODS_SELECTED) || pressed_ == 1;
  const bool focused = (state & ODS_FOCUS) != 0;
  const kvCRect rc(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);

  if (framed_) {
    // The order sets the precedence: pressed over disabled, disabled over focus. With no_disabled_
    // set, a disabled button shows its focus or normal frame.
    int frame = kNormal;
    if (down) {
      frame = kPressed;
    } else if ((state & ODS_DISABLED) && !no_disabled_) {
      frame = kDisabled;
    } else if (focused) {
      frame = kFocus;
    }
    DrawFrame(dc, 0, 0, frame);
  } else if (down) {
    dc.DrawEdgeSunken(rc);
  } else if (!(state & ODS_DISABLED)) {
    // A disabled button without frames gets no edge at all.
    dc.DrawEdgeRaised(rc);
  }

  if (caption_) {
    const std::string text = GetText();
    HGDIOBJ old_font = dc.SelectObject(GetFont());
    const COLORREF old_colour = SetTextColor(dc, 0xFFFFFF);
    const int old_mode = dc.SetBkMode(TRANSPARENT);
    RECT r = item->rcItem;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetBkMode(old_mode);
    SetTextColor(dc, old_colour);
    if (old_font) dc.SelectObject(old_font);
  }
  // A button without frames has no frame rectangle to put the box in.
  if (focused && !framed_ && frame_rect_.Width() >= 7 && frame_rect_.Height() >= 7) {
    dc.FrameBox(3, 3, frame_rect_.Width() - 4, frame_rect_.Height() - 4, 0x2404040);
  }
  // The context belongs to the draw request, so the wrapper must let go of it before it is
  // destroyed.
  dc.Detach();
}
