/*
 * Moves aircraft between a ship and a base through a modal dialog with two panes of aircraft rows.
 * Run fills the working copies with Begin, sets instance_ and opens the dialog, whose procedure
 * finds the object through that pointer. A click is resolved to a cell by Hit, checked by Asking,
 * given a number by the player and carried out by Move; Bars and Draw then follow the changed
 * rows. Commit runs in WM_DESTROY, and only if the decision button set result_ to 1.
 */
#include "dlg_carrier_aircraft.h"

#include <cstring>
#include <string>

#include "campaign_state.h"
#include "carrier_rules.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_picture.h"
#include "helpers.h"
#include "number_input.h"
#include "resource_ids.h"
#include "window_message.h"

// Defined here so that the header needs only a forward declaration; the constructor and destructor
// stay in this file because unique_ptr needs the complete type to destroy it.
struct ClsDlgCOM60::Picture {
  ClsPictureDlg dialog;
};

ClsDlgCOM60* ClsDlgCOM60::instance_ = nullptr;

namespace {
constexpr int kPaneRows = 4;
const int kBar[2] = {IDC_COM60_SCROLL1, IDC_COM60_SCROLL2};

}  // namespace

// Inside the class this name hides the Win32 function, so the unqualified calls in OnInit come
// here.
void ClsDlgCOM60::MoveWindow(HWND window, const CTRL_RECT& rect, BOOL repaint) {
  ctrl_rect_move(window, rect, repaint);
}

ClsDlgCOM60::ClsDlgCOM60(BS_DATA* base, SHIP_DATA* ship)
    : base_(base), ship_(ship), work_(std::make_unique<Com60Work>()), picture_(std::make_unique<Picture>()) {
  instance_ = nullptr;
}

ClsDlgCOM60::~ClsDlgCOM60() { instance_ = nullptr; }

void ClsDlgCOM60::Close(HWND window) {
  result_ = 0;
  EndDialog(window, kDlgClosed);
}

// Turns the two pointers into indices by subtracting the start of the campaign arrays, so both
// must point into those arrays. An index out of range gives 0 before any copy is made.
int ClsDlgCOM60::Run(HWND owner) {
  if (!base_ || !ship_) return 0;
  const int base = static_cast<int>(base_ - &campaign().base[0]);
  const int ship = static_cast<int>(ship_ - &campaign().ship[0][0]);
  if (base < 0 || base >= BASE_MAX || ship < 0 || ship >= SHIP_MAX) return 0;
  work_->Begin(ship, base);
  // Has to be set before the dialog is created, since the procedure returns FALSE to everything
  // while it is null.
  instance_ = this;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM60), owner, DlgCOM60, reinterpret_cast<LPARAM>(this));
  instance_ = nullptr;
  return result_ == 1 ? 1 : 0;
}

// Fits both scroll bars to the current row counts and pulls top_ back when a pane has shrunk. With
// 6 rows the range is 0-5 and the page 4, so the last position is 2, the same as rows - kPaneRows.
// A pane of 4 rows or fewer starts at 0 and its bar is disabled.
void ClsDlgCOM60::Bars() {
  for (int p = 0; p < 2; ++p) {
    const int rows = work_->Rows(p);
    HWND bar = GetDlgItem(hwnd_, kBar[p]);
    const bool on = rows > kPaneRows;
    if (!on) top_[p] = 0;
    top_[p] = std::min(top_[p], std::max(0, rows - kPaneRows));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = rows > 0 ? rows - 1 : 0;
    si.nPage = kPaneRows;
    si.nPos = top_[p];
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
    EnableWindow(bar, on);
  }
}

// Draws up to four rows from top_[p]. Row 2 of pane 1 has its text at y = 69 + 140 + 34 = 243.
// Types that com60_fits rejects for this kind of ship are grey, and zero counts stay blank.
void ClsDlgCOM60::DrawPane(HDC dc, int p) {
  for (int j = 0; j < kPaneRows; ++j) {
    const int e = top_[p] + j;
    if (e >= work_->Rows(p)) break;
    const AC_STACK s = work_->pane[p][e];
    const bool fits = com60_fits(s.type, work_->ship_kind);
    const COLORREF colour = fits ? kDlgWhite : kDlgGrey;
    const int y = 69 + 140 * p + 17 * j;
    const AC_TYPE& t = ac_type_get(0, s.type);
    dlg_text(dc, field_text(t.name).c_str(), 12, 32, y, colour);
    for (int k = 0; k < 7; ++k)
      if (s.count[k] != 0) dlg_num(dc, s.count[k], 4, 136 + 40 * k, y, colour);
    // The hover row counts from the top of the pane, not from the first entry. The rectangle
    // covers the same 39 pixels of the 40-pixel column that Hit accepts.
    if (p == hover_pane_ && j == hover_row_) dlg_invert(dc, RECT{129 + 40 * hover_column_, y - 1, 129 + 40 * hover_column_ + 39, y + 16});
  }
}

void ClsDlgCOM60::DrawInfo(HDC dc) {
  dlg_text(dc, field_text(ship_->name).c_str(), 20, 25, 10);
  dlg_text(dc, field_text(base_->name).c_str(), 16, 25, 148);
  dlg_num(dc, work_->ShipAircraft(), 4, 298, 10);
  dlg_num(dc, work_->capacity, 4, 380, 10);
  dlg_num(dc, work_->bombers, 4, 68, 309);
  dlg_num(dc, work_->fighters, 4, 68, 329);
}

void ClsDlgCOM60::Draw() {
  {
    // The inner block ends the canvas before the window is invalidated.
    DlgBackCanvas dc(picture_->dialog, true);
    if (!dc) return;
    DrawPane(dc, 0);
    DrawPane(dc, 1);
    DrawInfo(dc);
  }
  picture_->dialog.Invalidate();
}

// Maps a client point to pane, column and visible row. Point (215, 90) gives x = 86 and y = 22, so
// pane 0, column 2, row 1. The last pixel of each 40 by 17 cell is a gap and misses. The outputs
// are written only on success.
bool ClsDlgCOM60::Hit(POINT pt, int* pane, int* column, int* row) const {
  const int x = pt.x - 129;
  const int y = pt.y - 68;
  if (x < 0 || x > 280) return false;
  int p = -1, py = 0;
  if (y >= 0 && y <= 67) {
    p = 0;
    py = y;
  } else if (y - 140 >= 0 && y - 140 <= 67) {
    p = 1;
    py = y - 140;
  }
  if (p < 0) return false;
  const int k = x / 40, j = py / 17;
  if (x - 40 * k > 38 || py - 17 * j > 15 || k > 6 || j > 3) return false;
  if (!work_->Clickable(p, top_[p] + j, k)) return false;
  *pane = p;
  *column = k;
  *row = j;
  return true;
}

// Nothing moves if Asking gives a refusal, if the number input is not confirmed or if the value is
// not positive.
void ClsDlgCOM60::Click(POINT pt) {
  int p = 0, k = 0, j = 0;
  if (!Hit(pt, &p, &k, &j)) return;
  const int e = top_[p] + j;
  const Com60Work::Ask ask = work_->Asking(p, e, k);
  if (!ask.refusal.empty()) {
    WindowMessage(ask.refusal.c_str(), 0, 1, nullptr, hwnd_);
    return;
  }
  ClsDlgSuujiInp number;
  int value = ask.start;
  if (WindowSuujiInp(&number, hwnd_, &value, static_cast<unsigned>(ask.maximum)) != 1 || value <= 0) return;
  work_->Move(p, e, k, value);
  // The move may have changed the rows, so the old highlight is dropped, and Bars corrects top_
  // before Draw reads it.
  hover_pane_ = -1;
  Bars();
  Draw();
}

// The page commands step by two rows, so half of a four-row pane stays in view. The result is
// clamped to 0 and the last full page, and codes not listed, such as the end of scrolling, change
// nothing.
void ClsDlgCOM60::Scroll(int p, WPARAM wparam) {
  const int last = std::max(0, work_->Rows(p) - kPaneRows);
  int top = top_[p];
  switch (LOWORD(wparam)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= 2; break;
    case SB_PAGEDOWN: top += 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = static_cast<short>(HIWORD(wparam)); break;
    default: return;
  }
  top_[p] = std::clamp(top, 0, last);
  SetScrollPos(GetDlgItem(hwnd_, kBar[p]), SB_CTL, top_[p], TRUE);
  hover_pane_ = -1;
  Draw();
}

BOOL ClsDlgCOM60::OnInit(HWND h) {
  // Set first, because Bars looks up its controls through hwnd_.
  hwnd_ = h;
  result_ = 0;
  const SIZE size = picture_->dialog.Open(h, "com60.bmp");
  const SIZE pic = picture_->dialog.PictureSize();
  dlg_centre(h, size.cx, size.cy);
  MoveWindow(GetDlgItem(h, kBar[0]), CTRL_RECT{8, 68, 17, 69}, FALSE);
  MoveWindow(GetDlgItem(h, kBar[1]), CTRL_RECT{8, 208, 17, 69}, FALSE);
  (void)pic;
  Bars();
  SetWindowTextA(h, "艦載機設定");
  Draw();
  picture_->dialog.Button(IDOK, "BTN_DECISION01.BMP", 204, 318, 96, 24);
  picture_->dialog.Button(IDCANCEL, "BTN_CANCEL01.BMP", 316, 318, 96, 24);
  return TRUE;
}

INT_PTR CALLBACK ClsDlgCOM60::DlgCOM60(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgCOM60* d = instance_;
  if (!d) return FALSE;
  switch (msg) {
    case WM_INITDIALOG: return d->OnInit(h);
    case WM_PAINT: dlg_obj_back_paint(&d->picture_->dialog.Back(), h); return TRUE;
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_MOUSEMOVE: {
      int p = -1, k = 0, j = 0;
      // On a miss the column and row stay 0, so moving about outside the cells compares equal and
      // causes no redraw.
      if (!d->Hit(dlg_mouse_point(lparam), &p, &k, &j)) p = -1;
      if (p != d->hover_pane_ || k != d->hover_column_ || j != d->hover_row_) {
        d->hover_pane_ = p;
        d->hover_column_ = k;
        d->hover_row_ = j;
        d->Draw();
      }
      return TRUE;
    }
    case WM_LBUTTONUP: d->Click(dlg_mouse_point(lparam)); return TRUE;
    case WM_VSCROLL:
      // lparam holds the handle of the bar that sent the message; whatever is not the second bar
      // counts as pane 0.
      d->Scroll(reinterpret_cast<HWND>(lparam) == GetDlgItem(h, kBar[1]) ? 1 : 0, wparam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        d->result_ = 1;
        EndDialog(h, 1);
      } else if (LOWORD(wparam) == IDCANCEL) {
        d->Close(h);
      }
      return TRUE;
    case WM_CLOSE: d->Close(h); return TRUE;
    case WM_DESTROY:
      // Cancel and the close box leave result_ at 0 through Close, so the copies are then dropped
      // with the object.
      if (d->result_ == 1) d->work_->Commit();
      d->picture_->dialog.Close(nullptr);
      return TRUE;
    default: return FALSE;
  }
}

int WindowCOM60(HWND owner, BS_DATA* base, SHIP_DATA* ship) {
  ClsDlgCOM60 dialog(base, ship);
  return dialog.Run(owner);
}
