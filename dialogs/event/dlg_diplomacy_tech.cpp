/*
 * Lets the player give up points of one technology and edits the campaign's levels live while the
 * dialog is open. Run and OnInit keep a copy of the whole technology block; a click on the marked
 * row lowers the level by the chosen points, and Draw shows the new figures at once. Decide keeps
 * that change and passes the points to diplo_grant_apply, while Stop copies the block back. The
 * static instance_ leads the window procedure to the running object.
 */
#include "dlg_diplomacy_tech.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "diplo_tech_dialog.h"
#include "diplomacy.h"
#include "dlg_common.h"
#include "dlg_modal.h"
#include "number_input.h"
#include "resource_ids.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// At most this many points are granted.
constexpr int kGrantMax = 10;
// The rows are laid out 2 pixels right of and 16 below where they show.
constexpr int kRowDx = -2;
constexpr int kRowDy = -16;

DlgPlaceMemory g_place;

}  // namespace

ClsDlgKAI02* ClsDlgKAI02::instance_ = nullptr;

// Only seven rows exist, so an asked value of 7 or more falls back to row 0.
ClsDlgKAI02::ClsDlgKAI02(const DIPLO_EVENT& ev) : asked_(ev.asked < 7 ? ev.asked : 0), event_(ev) {}

kvCRect ClsDlgKAI02::RowRect(int i) {
  // The seventh row sits apart from the other six. After the shift, row 2 covers y 85 to 102 and
  // the last row 167 to 184, which frames the text Draw puts at 86 and 168.
  kvCRect r = i < 6 ? kvCRect(17, 65 + 18 * i, 194, 82 + 18 * i) : kvCRect(17, 183, 194, 200);
  r.Offset(kRowDx, kRowDy);
  return r;
}

int ClsDlgKAI02::Run(HWND owner) {
  result_ = 0;
  // Taken before the dialog is made too, so a dialog that never opened
  // puts back what the levels were, not an empty block.
  saved_ = campaign().tech;
  const INT_PTR r = dlg_run_modal(instance_, *this, IDD_KAI02, owner, DlgKAI02);
  // A dialog that could not be made leaves the levels as they were.
  if (r == -1) {
    campaign().tech = saved_;
    result_ = 0;
  }
  return result_;
}

BOOL ClsDlgKAI02::OnInit(HWND dialog) {
  points_ = 0;
  greatest_ = 0;
  // This is the copy Stop restores, so it has to be taken before any click can change a level.
  saved_ = campaign().tech;
  const SIZE size = picture_.Open(dialog, "kai02.bmp");
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), FALSE);
  g_place.Place(dialog, size);
  decide_ = picture_.Button(IDC_KAI02_DECIDE, "BTN_DECISION01.bmp", 24, 204, 96, 24);
  kvCBitmapButton* stop = picture_.Button(IDC_KAI02_STOP, "BTN_STOP01.bmp", 140, 204, 96, 24);
  EnableDecide();
  SetWindowTextA(dialog, "外交イベント");
  common_dialog_text_set(dialog, "何ポイント供与しますか？");
  Draw();
  if (stop) SetFocus(stop->GetHwnd());
  // FALSE tells the dialog manager that the focus was set here; TRUE would let it move the focus
  // to its own choice.
  return FALSE;
}

void ClsDlgKAI02::EnableDecide() {
  if (decide_) EnableWindow(decide_->GetHwnd(), points_ > 0 ? TRUE : FALSE);
}

void ClsDlgKAI02::Draw() {
  {
    DlgBackCanvas canvas(picture_, true);
    if (!canvas) return;
    const TECH_LEVEL& t = campaign().tech;
    for (int i = 0; i < 7; ++i) {
      // The extra 10 pixels set the seventh row apart, matching RowRect.
      const int y = 50 + 18 * i + (i == 6 ? 10 : 0);
      const int own = t.level[0][i];
      const int allied = t.level[1][i];
      draw_num(canvas, static_cast<int>(t.research[0][i]), 1, 102, y, kWhite, 0, TRANSPARENT);
      draw_num(canvas, own, 4, 118, y, kWhite, 0, TRANSPARENT);
      draw_num(canvas, allied, 4, 158, y, kWhite, 0, TRANSPARENT);
      char diff[16];
      std::snprintf(diff, sizeof diff, "%4d", own - allied);
      draw_text_cells_tr(canvas, diff, static_cast<int>(std::strlen(diff)), 198, y, kWhite, 16);
    }
    draw_text_cells_tr(canvas, "最大:10Ｐ", 10, 23, 28, kWhite, 16);
    draw_text_cells_tr(canvas, "何ポイント供与しますか？", 24, 8, 8, kWhite, 16);
    // Inverted last, so that the row's text is already there to be reversed with its background.
    canvas.Dc()->InvertRect(RowRect(asked_));
  }
  picture_.Invalidate();
}

// Asks for the points again from a clean start. The points held so far go back to the level first,
// so the bound is taken from the full level. With 10 shown and 4 held, level is 14 and the bound
// 10; entering 6 stores 8. With a full level of 3, at most 3 can be given.
void ClsDlgKAI02::OnRelease(POINT p) {
  if (!RowRect(asked_).Contains(p)) return;
  CampaignState& c = campaign();
  const int level = c.tech.level[0][asked_] + points_;
  c.tech.level[0][asked_] = static_cast<i16>(level);
  // Never more than the level holds, and never a negative bound.
  greatest_ = std::clamp(level, 0, kGrantMax);
  ClsDlgSuujiInp number;
  int value = points_;
  if (WindowSuujiInp(&number, picture_.Hwnd(), &value, static_cast<unsigned>(greatest_)) == 1) {
    points_ = std::clamp(value, 0, greatest_);
    c.tech.level[0][asked_] = static_cast<i16>(level - points_);
  } else {
    // Cancelling the number input also drops an earlier grant. The level was already made whole
    // above, so nothing more is written.
    points_ = 0;
  }
  result_ = points_ > 0 ? 1 : 0;
  EnableDecide();
  Draw();
}

void ClsDlgKAI02::Decide() {
  // The button is disabled at zero points, and this check holds the same rule for a command that
  // arrives by another way.
  if (points_ <= 0) return;
  // The asked level has already been lowered by OnRelease when this runs.
  diplo_grant_apply(event_, points_);
  EndDialog(picture_.Hwnd(), result_);
}

void ClsDlgKAI02::Stop() {
  result_ = 0;
  // The whole block is put back, not just the asked level.
  campaign().tech = saved_;
  EndDialog(picture_.Hwnd(), 0);
}

INT_PTR CALLBACK ClsDlgKAI02::DlgKAI02(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgKAI02* self = instance_;
  if (!self) return FALSE;
  if (msg == WM_INITDIALOG) return self->OnInit(dialog);
  switch (msg) {
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      self->picture_.Paint();
      return TRUE;
    case WM_LBUTTONUP:
      // The halves are read as signed, since client coordinates can be negative.
      self->OnRelease(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_KAI02_DECIDE:
          self->Decide();
          return TRUE;
        case IDC_KAI02_STOP:
        case IDCANCEL:  // Escape and the close box
          self->Stop();
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      common_dialog_text_set(dialog, nullptr);
      self->picture_.Close(&g_place);
      // Cleared along with the closed picture, so EnableDecide finds no button afterwards.
      self->decide_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

int WindowDiploTech(HWND owner) {
  // The constructor copies the event record, so the dialog works on its own copy from here on.
  ClsDlgKAI02 dialog(*diplo_event_get(diplo_current_event()));
  return dialog.Run(owner);
}
