/*
 * Edits a bounded whole number in a modal dialog drawn on a bitmap. WindowSuujiInp prepares the
 * caller's object and hands dlg_run_modal the pointer instance_, through which the static
 * DlgSuujiInp finds the object for each message. Keys change value_ in OnCommand, which also moves
 * the trackbar with TrackSet; the trackbar changes it in OnTrack. Both then call DrawNumber.
 * value_ is kept within 0 to maximum_ throughout, and the caller's int is written only on OK.
 */
#include "number_input.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dlg_common.h"
#include "dlg_modal.h"
#include "res_path.h"
#include "resource_ids.h"

// The trackbar's messages, as the common controls define them.
#ifndef TBM_GETPOS
#define TBM_GETPOS (WM_USER)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#endif

namespace {

// Entry k is the worth of button column k from the left, in the same order as the control ids:
// column 0 steps by 100000, column 5 by 1.
constexpr unsigned kSteps[6] = {100000, 10000, 1000, 100, 10, 1};
// The largest trackbar position.
constexpr unsigned kTrackMax = 32767;
// Remembered for the whole run, whatever the display mode.
POINT g_suuji_pos{-1, -1};

// Gives 1 for a maximum of 0 and stops at 6, the number of button columns. 2500 gives 4.
int digits_of(unsigned maximum) {
  if (maximum > 99999) return 6;
  if (maximum > 9999) return 5;
  if (maximum >= 1000) return 4;
  if (maximum >= 100) return 3;
  if (maximum >= 10) return 2;
  return 1;
}

}  // namespace

ClsDlgSuujiInp* ClsDlgSuujiInp::instance_ = nullptr;

ClsDlgSuujiInp::ClsDlgSuujiInp() = default;
// An object destroyed while it is the current one must not stay reachable for the dialog
// procedure.
ClsDlgSuujiInp::~ClsDlgSuujiInp() {
  if (instance_ == this) instance_ = nullptr;
}

int WindowSuujiInp(ClsDlgSuujiInp* instance, HWND owner, int* value, unsigned maximum) {
  if (!instance || !value) return 0;
  instance->result_ = 0;
  instance->fresh_ = 1;
  instance->target_ = value;
  // The value goes back into an int: the maximum is held there, and the
  // starting value is put into 0 ... maximum.
  instance->maximum_ = maximum > static_cast<unsigned>(INT_MAX) ? static_cast<unsigned>(INT_MAX) : maximum;
  // A negative start is caught before the cast: -1 would turn into a huge unsigned number and end
  // up at the maximum instead of 0.
  instance->value_ = *value < 0 ? 0u : static_cast<unsigned>(*value);
  if (instance->value_ > instance->maximum_) instance->value_ = instance->maximum_;
  dlg_run_modal(ClsDlgSuujiInp::instance_, *instance, INPUT_NUM, owner, ClsDlgSuujiInp::DlgSuujiInp);
  return instance->result_;
}

// Makes the two button rows, with columns 16 pixels apart, so column 3 lies at x 56. The result
// depends on the background picture alone; on false OnInit ends the dialog.
bool ClsDlgSuujiInp::SuujiInpButGrpInit() {
  ref_ = std::make_unique<kvCWindowRef>(hwnd_);
  for (int k = 0; k < 6; ++k) {
    up_[k] = dlg_bitmap_button(ref_.get(), IDC_NUM_UP_FIRST + k, "s_but1.bmp", 8 + 16 * k, 48, 16, 16);
    down_[k] = dlg_bitmap_button(ref_.get(), IDC_NUM_DOWN_FIRST + k, "s_but2.bmp", 8 + 16 * k, 84, 16, 16);
  }
  back_.Load(ClsResPath(ClsResPath::kBack, "SUUJI_IN.bmp"));
  return !back_.IsEmpty();
}

BOOL ClsDlgSuujiInp::OnInit(HWND dialog) {
  hwnd_ = dialog;
  fonts_create();
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), FALSE);
  SendMessageA(GetDlgItem(dialog, IDOK), WM_SETFONT, reinterpret_cast<WPARAM>(font_14.GetFont()), FALSE);
  SendMessageA(GetDlgItem(dialog, IDCANCEL), WM_SETFONT, reinterpret_cast<WPARAM>(font_14.GetFont()), FALSE);
  if (!SuujiInpButGrpInit()) {
    // result_ is still the 0 set by WindowSuujiInp, so the caller sees this failure as a cancel.
    EndDialog(dialog, 0);
    MessageBoxA(nullptr, "SuujiInpButGrpInit() == FALSE !!\n", "DlgSuujiInp():ERROR", MB_OK);
    return FALSE;
  }
  const SIZE frame = dlg_frame_extra(dialog);
  // The sums follow the Cancel key below: left 96 plus width 80 and top 148 plus height 18, each
  // with a margin of 8. Moving that key means changing them as well.
  const int width = frame.cx + 96 + 80 + 8;
  const int height = frame.cy + 148 + 18 + 8;
  // A negative coordinate means that no place is stored. A window closed beyond the left or top
  // screen edge is therefore centred at its next opening.
  if (g_suuji_pos.x < 0 || g_suuji_pos.y < 0) {
    g_suuji_pos = POINT{(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
  }
  ::MoveWindow(dialog, g_suuji_pos.x, g_suuji_pos.y, width, height, TRUE);

  trackbar_ = GetDlgItem(dialog, IDC_NUM_TRACK);
  ctrl_rect_move(trackbar_, CTRL_RECT{8, 6, 168, 38}, TRUE);
  ctrl_rect_move(GetDlgItem(dialog, IDOK), CTRL_RECT{8, 148, 80, 18}, TRUE);
  ctrl_rect_move(GetDlgItem(dialog, IDCANCEL), CTRL_RECT{96, 148, 80, 18}, TRUE);
  ctrl_rect_move(GetDlgItem(dialog, IDC_NUM_DIGIT0), CTRL_RECT{109, 121, 20, 20}, TRUE);
  for (int d = 1; d <= 9; ++d) {
    // The keys run upwards like a calculator's, with 1 to 3 in the lowest of these rows. Digit 5
    // gets y 73 and column 1, so x is 133.
    const int y = d <= 3 ? 97 : (d <= 6 ? 73 : 49);
    ctrl_rect_move(GetDlgItem(dialog, IDC_NUM_DIGIT0 + d), CTRL_RECT{109 + 24 * ((d - 1) % 3), y, 20, 20},
                            TRUE);
  }
  ctrl_rect_move(GetDlgItem(dialog, IDC_NUM_CLEAR), CTRL_RECT{133, 121, 44, 20}, TRUE);
  HWND max_key = GetDlgItem(dialog, IDC_NUM_MAX);
  ctrl_rect_move(max_key, CTRL_RECT{8, 106, 96, 20}, TRUE);
  char text[32];
  std::snprintf(text, sizeof text, "MAX:%u", maximum_);
  SetWindowTextA(max_key, text);

  // Columns the maximum's digits do not reach are of no use.
  const int off = 6 - digits_of(maximum_);
  // A maximum of 2500 has four digits, so off is 2 and the columns for 100000 and 10000 are
  // disabled.
  for (int k = 0; k < off; ++k) {
    EnableWindow(GetDlgItem(dialog, IDC_NUM_UP_FIRST + k), FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_NUM_DOWN_FIRST + k), FALSE);
  }

  // TBM_SETRANGE packs both ends into 16-bit words, so the last position must not pass kTrackMax.
  // A maximum of 100000 gives 100000 / 32768 + 1 = 4 and a last position of 25000. The added 1
  // rounds the scale up, which keeps even the largest int within the range.
  scale_ = maximum_ > kTrackMax ? maximum_ / (kTrackMax + 1) + 1 : 1;
  SendMessageA(trackbar_, TBM_SETRANGE, TRUE, MAKELPARAM(0, static_cast<WORD>(maximum_ / scale_)));
  // The position comes after scale_ and the range, because it is divided by the one and held to
  // the other.
  TrackSet();
  // Must be set before DrawNumber uses it. Its 96 by 16 pixels hold six full-width characters.
  number_area_ = kvCRect(9, 66, 105, 82);
  DrawNumber();
  return TRUE;
}

// The division drops the remainder, so 10003 at scale 4 shows as position 2500. value_ keeps its
// exact number, since setting the position by message does not send WM_HSCROLL back.
void ClsDlgSuujiInp::TrackSet() { SendMessageA(trackbar_, TBM_SETPOS, TRUE, static_cast<LPARAM>(value_ / scale_)); }

void ClsDlgSuujiInp::OnCommand(int id) {
  if (id == IDOK) {
    result_ = 1;
    if (target_) *target_ = static_cast<int>(value_);
    EndDialog(hwnd_, 1);
    return;
  }
  if (id == IDCANCEL) {
    result_ = 0;
    EndDialog(hwnd_, 0);
    return;
  }
  // Sums in 64 bits: a step or a digit can never wrap round.
  const std::uint64_t v = value_;
  if (id >= IDC_NUM_DIGIT0 && id <= IDC_NUM_DIGIT0 + 9) {
    // The first digit key replaces the starting value instead of extending it: from 25, the keys 7
    // and 3 give 7 and then 73. Only a digit clears fresh_, so a first digit after step keys
    // starts from 0 as well.
    if (fresh_) {
      value_ = 0;
      fresh_ = 0;
    }
    const std::uint64_t next = std::uint64_t{value_} * 10 + static_cast<unsigned>(id - IDC_NUM_DIGIT0);
    // A digit that would pass the maximum is ignored rather than cut: with 73 and a maximum of
    // 500, key 1 would make 731, and 73 stays.
    if (next <= maximum_) value_ = static_cast<unsigned>(next);
  } else if (id >= IDC_NUM_UP_FIRST && id < IDC_NUM_UP_FIRST + 6) {
    const std::uint64_t next = v + kSteps[id - IDC_NUM_UP_FIRST];
    if (next <= maximum_) value_ = static_cast<unsigned>(next);
  } else if (id >= IDC_NUM_DOWN_FIRST && id < IDC_NUM_DOWN_FIRST + 6) {
    const unsigned step = kSteps[id - IDC_NUM_DOWN_FIRST];
    // The test keeps the unsigned value from wrapping below 0. A step larger than the value does
    // nothing: 50 less 100 stays 50.
    if (value_ >= step) value_ -= step;
  } else if (id == IDC_NUM_CLEAR) {
    value_ = 0;
  } else if (id == IDC_NUM_MAX) {
    value_ = maximum_;
  } else {
    return;
  }
  TrackSet();
  DrawNumber();
}

// Turns a position back into a value. With maximum 100003 and scale 4, position 100 gives 400,
// while the last position 25000 would give only 100000 and so takes maximum_ itself. The trackbar
// is not set again here, which leaves the thumb where the player drags it.
void ClsDlgSuujiInp::OnTrack() {
  const LRESULT p = SendMessageA(trackbar_, TBM_GETPOS, 0, 0);
  const unsigned last = maximum_ / scale_;
  const unsigned pos = p < 0 ? 0u : (static_cast<unsigned>(p) > last ? last : static_cast<unsigned>(p));
  // The last position always gives the exact maximum.
  value_ = pos == last ? maximum_ : scale_ * pos;
  DrawNumber();
}

// Draws the number right-aligned into the work bitmap of back_, then invalidates the area so that
// the WM_PAINT case brings it to the screen.
void ClsDlgSuujiInp::DrawNumber() {
  char plain[16];
  std::snprintf(plain, sizeof plain, "%6d ", static_cast<int>(value_));
  // Six characters in full width: digits and blanks (CP932 0x824F-0x8258,
  // 0x8140).
  char wide[13] = {};
  // Each character becomes two bytes. 120 is formatted as three blanks and three digits, and its
  // '1' turns into 0x82 0x50.
  for (int i = 0; i < 6; ++i) {
    const char c = plain[i];
    if (c >= '0' && c <= '9') {
      wide[2 * i] = static_cast<char>(0x82);
      wide[2 * i + 1] = static_cast<char>(0x4F + (c - '0'));
    } else {
      wide[2 * i] = static_cast<char>(0x81);
      wide[2 * i + 1] = static_cast<char>(0x40);
    }
  }
  kvCBitmap* work = back_.GetWork();
  if (work && work->IsValid()) {
    back_.Restore(number_area_);
    kvCClientDC client(hwnd_);
    kvCMemDC mem(client);
    HGDIOBJ old = mem.SelectObject(work->GetHandle());
    HGDIOBJ old_font = mem.SelectObject(font_16.GetFont());
    // Advances are counted per byte for double-byte text, so two of 8 pixels make one 16-pixel
    // character.
    int advances[12];
    for (int& a : advances) a = 8;
    ExtTextOutA(mem, 9, 66, ETO_CLIPPED, &number_area_, wide, 12, advances);
    // The former font and bitmap go back before mem is destroyed; a bitmap can be selected into
    // only one device context at a time.
    mem.SelectObject(old_font);
    mem.SelectObject(old);
  }
  InvalidateRect(hwnd_, &number_area_, FALSE);
}

INT_PTR CALLBACK ClsDlgSuujiInp::DlgSuujiInp(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  ClsDlgSuujiInp* self = instance_;
  if (!self) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      return self->OnInit(dialog);
    case WM_DRAWITEM:
      return dlg_draw_item(dialog, lparam);
    case WM_PAINT:
      self->back_.Paint(dialog, 0, 0);
      return TRUE;
    case WM_COMMAND:
      self->OnCommand(LOWORD(wparam));
      return TRUE;
    case WM_HSCROLL:
      // Codes 0 to 7 report movements of the thumb. Code 8, TB_ENDTRACK, only ends a movement
      // already handled.
      if (reinterpret_cast<HWND>(lparam) == self->trackbar_ && LOWORD(wparam) <= 7) self->OnTrack();
      return TRUE;
    case WM_CLOSE:
      self->result_ = 0;
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY: {
      RECT r{};
      // The window still exists during WM_DESTROY, so its place can be read here.
      GetWindowRect(dialog, &r);
      g_suuji_pos = POINT{r.left, r.top};
      self->back_.Free();
      return TRUE;
    }
    default:
      return FALSE;
  }
}
