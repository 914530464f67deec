/*
 * Draws and drives the shared parts of picture dialogs. Panel fills and row marks go to the
 * background's work copy through a short-lived DlgBackCanvas, and WM_PAINT later brings that copy
 * to the window. DlgRowList turns mouse and scroll input into a first row and a mark; when the
 * first row moves, the caller redraws the rows. The message helpers return true for what they
 * handled, so a dialog procedure can try them in turn.
 */
#include "dlg_kit.h"

#include "dlg_common.h"

#include <algorithm>
#include <cstdio>
#include <string>

COLORREF dlg_ship_colour(int state) {
  if (state >= 2) return kDlgRed;
  if (state == 1) return kDlgCyan;
  return kDlgWhite;
}

// ---- panels ---------------------------------------------------------------------

void dlg_panel_clear(ClsPictureDlg& dialog, const RECT& rect) {
  ClsDlgBack& back = dialog.Back();
  if (back.IsEmpty() || rect.right <= rect.left || rect.bottom <= rect.top) return;
  {
    // The inner scope matters: the canvas has to give the bitmap up before RestoreKeyed works on
    // it, since a bitmap can be selected into only one device context at a time.
    DlgBackCanvas canvas(dialog, false);
    if (!canvas) return;
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(canvas, &rect, face);
    DeleteObject(face);
  }
  // The work copy is free again: the clean picture goes back over it.
  back.RestoreKeyed(kvCRect(rect.left, rect.top, rect.right, rect.bottom), kDlgKey);
}

void dlg_text(HDC dc, const char* text, int cells, int x, int y, COLORREF colour, int height) {
  if (!dc) return;
  draw_text_cells(dc, text, cells, x, y, colour, 0, height, TRANSPARENT);
}

// With 3 cells, 42 is padded with one leading space, while 1234 needs four characters and becomes
// "***". Holding the width to 0..30 keeps the padded text inside the buffer; at 0 cells the result
// is empty.
std::string dlg_num_text(long long value, int cells) {
  char buf[40];
  const int c = std::clamp(cells, 0, 30);
  const int len = std::snprintf(buf, sizeof buf, "%*lld", c, value);
  if (len > c) return std::string(static_cast<std::size_t>(c), '*');
  return std::string(buf, static_cast<std::size_t>(len));
}

void dlg_num(HDC dc, long long value, int cells, int x, int y, COLORREF colour, int height) {
  if (!dc) return;
  const std::string text = dlg_num_text(value, cells);
  draw_text_cells(dc, text.c_str(), static_cast<int>(text.size()), x, y, colour, 0, height, TRANSPARENT);
}

// ---- the row list ---------------------------------------------------------------

void dlg_invert(HDC dc, const RECT& rect) {
  if (dc) InvertRect(dc, &rect);
}

int DlgRowList::LastFirst() const { return std::max(0, count_ - layout_.rows); }

// The count is set before the clamp because LastFirst depends on it: with 10 visible rows and
// first row 12, a count falling to 15 brings the first row to 5.
void DlgRowList::SetCount(HWND dialog, int count, bool keep_first) {
  count_ = std::max(0, count);
  first_ = keep_first ? std::clamp(first_, 0, LastFirst()) : 0;
  mark_ = -1;
  UpdateBar(dialog);
}

void DlgRowList::UpdateBar(HWND dialog) const {
  if (!layout_.scroll_id || !dialog) return;
  HWND bar = GetDlgItem(dialog, layout_.scroll_id);
  if (!bar) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // With 25 items and 10 rows the range is 0..24 and the page 10, so the thumb stops at 24 - 10 +
  // 1 = 15, the same as LastFirst.
  si.nMax = std::max(0, count_ - 1);
  si.nPage = static_cast<UINT>(layout_.rows);
  si.nPos = first_;
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  EnableWindow(bar, AllFit() ? FALSE : TRUE);
}

bool DlgRowList::OverRows(POINT p) const {
  return p.x >= layout_.left && p.x <= layout_.right && p.y >= layout_.top &&
         p.y <= layout_.top + layout_.pitch * (layout_.rows - 1) + layout_.height - 1;
}

// With top 100, pitch 20 and height 18, row 1 covers y 120..137. A point at y 138 falls into the
// gap before row 2 and hits nothing, though OverRows accepts it if row 2 is visible.
int DlgRowList::HitRow(POINT p) const {
  if (p.x < layout_.left || p.x > layout_.right) return -1;
  for (int r = 0; r < layout_.rows; ++r) {
    const int top = layout_.top + layout_.pitch * r;
    if (p.y >= top && p.y <= top + layout_.height - 1) return first_ + r < count_ ? r : -1;
  }
  return -1;
}

int DlgRowList::HitItem(POINT p) const {
  const int r = HitRow(p);
  return r < 0 ? -1 : first_ + r;
}

RECT DlgRowList::RowRect(int r) const {
  const int top = layout_.top + layout_.pitch * r;
  return RECT{layout_.left, top, layout_.right + 1, top + layout_.height};
}

void DlgRowList::DrawMark(HDC dc) const {
  if (mark_ >= 0) dlg_invert(dc, RowRect(mark_));
}

bool DlgRowList::MouseMove(ClsPictureDlg& dialog, POINT p) {
  const int row = HitRow(p);
  // Inverting a row twice restores it, so a move within the marked row has to stop here or the
  // mark would vanish.
  if (row == mark_) return false;
  {
    // Opened without restoring, since the clean picture would wipe the rows already drawn on the
    // work copy.
    DlgBackCanvas canvas(dialog, false);
    if (mark_ >= 0) dlg_invert(canvas, RowRect(mark_));
    if (row >= 0) dlg_invert(canvas, RowRect(row));
  }
  mark_ = row;
  dialog.Invalidate();
  return true;
}

void DlgRowList::ClearMark(ClsPictureDlg& dialog) {
  if (mark_ < 0) return;
  {
    DlgBackCanvas canvas(dialog, false);
    dlg_invert(canvas, RowRect(mark_));
  }
  mark_ = -1;
  dialog.Invalidate();
}

bool DlgRowList::ScrollTo(HWND dialog, int first) {
  const int f = std::clamp(first, 0, LastFirst());
  if (f == first_) return false;
  first_ = f;
  // The mark is dropped without inverting its row back, so after true the caller must redraw the
  // rows from the clean picture.
  mark_ = -1;
  UpdateBar(dialog);
  return true;
}

bool DlgRowList::OnVScroll(HWND dialog, WPARAM wparam) {
  int target = first_;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: target -= 1; break;
    case SB_LINEDOWN: target += 1; break;
    case SB_PAGEUP: target -= layout_.rows; break;
    case SB_PAGEDOWN: target += layout_.rows; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = static_cast<short>(HIWORD(wparam)); break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = LastFirst(); break;
    default: return false;
  }
  return ScrollTo(dialog, target);
}

bool DlgRowList::OnWheel(HWND dialog, WPARAM wparam, LPARAM lparam) {
  // Read as signed, since screen coordinates are negative on a monitor left of or above the
  // primary one.
  POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  ScreenToClient(dialog, &p);
  if (!OverRows(p)) return false;
  const short delta = static_cast<short>(HIWORD(wparam));
  if (delta == 0) return false;
  // Away from the player (positive) moves the view up.
  return ScrollTo(dialog, first_ + (delta > 0 ? -1 : 1));
}

// Scroll messages count as handled even when the view stays put. WM_DESTROY is not answered here,
// so the dialog still has to close its picture, for example through dlg_picture_message.
bool dlg_list_message(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, ClsPictureDlg& picture, DlgRowList& list,
                      const std::function<void()>& repaint) {
  switch (msg) {
    case WM_DRAWITEM: dlg_draw_item(h, lparam); return true;
    case WM_PAINT: picture.Paint(); return true;
    case WM_MOUSEMOVE: list.MouseMove(picture, dlg_mouse_point(lparam)); return true;
    case WM_RBUTTONUP: dlg_end_closed(h); return true;
    case WM_VSCROLL:
      if (list.OnVScroll(h, wparam)) repaint();
      return true;
    case WM_MOUSEWHEEL:
      if (list.OnWheel(h, wparam, lparam)) repaint();
      return true;
    default: return false;
  }
}

bool dlg_picture_message(HWND h, UINT msg, LPARAM lparam, ClsPictureDlg& picture, DlgPlaceMemory* place) {
  switch (msg) {
    case WM_DRAWITEM: dlg_draw_item(h, lparam); return true;
    case WM_PAINT: picture.Paint(); return true;
    case WM_DESTROY: picture.Close(place); return true;
    default: return false;
  }
}

// ---- parameter block, close, keys -----------------------------------------------

BOOL dlg_param_missing(HWND dialog, const char* caption, const char* text) {
  MessageBoxA(dialog, text, caption, MB_OK);
  EndDialog(dialog, 0);
  return FALSE;
}

void dlg_end_closed(HWND dialog) { EndDialog(dialog, kDlgClosed); }

// The decide button gives 1 both as result and as end value; closing gives result 0 but ends with
// kDlgClosed, so the two values differ there.
bool dlg_decide_or_close(HWND dialog, UINT msg, WPARAM wparam, int decide, int* result) {
  const int id = msg == WM_COMMAND ? LOWORD(wparam) : 0;
  if (msg == WM_COMMAND && id == decide) {
    *result = 1;
    EndDialog(dialog, 1);
    return true;
  }
  if (msg == WM_CLOSE || (msg == WM_COMMAND && id == IDCANCEL)) {
    *result = 0;
    dlg_end_closed(dialog);
    return true;
  }
  return false;
}

bool dlg_edit_keys_held() {
  // The high bit of GetKeyState means the key is down, which makes the value negative.
  return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) < 0;
}

POINT dlg_mouse_point(LPARAM lparam) {
  // While the mouse is captured the point may lie left of or above the client area: 0xFFFF must
  // read as -1.
  return POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

// ---- dialog objects -------------------------------------------------------------

void dlg_obj_back_paint(ClsDlgBack* back, HWND window) {
  if (back && !back->IsEmpty()) {
    back->Paint(window, 0, 0);
  } else {
    // Without this the update region would stay and Windows would keep sending WM_PAINT.
    ValidateRect(window, nullptr);
  }
}

bool dlg_obj_close_cmd(void*, HWND window, int id) {
  if (id != 1105) return false;
  EndDialog(window, IDOK);
  return true;
}

void dlg_obj_close(void*, HWND window) { SendMessageA(window, WM_CLOSE, 0, 0); }

LRESULT dlg_palette_message(HWND) { return 0; }
