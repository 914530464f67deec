/*
 * Measures the shared 16-point font object and places controls in multiples of its character cell.
 * target_font_set comes first, since it creates the fonts that target_font then selects. The
 * remembered places live in one array, and a dialog must use the same slot when fitting and when
 * remembering.
 */
#include "dlg_back.h"
#include "dlg_common.h"
#include "dlg_picture.h"
#include "resource_ids.h"
#include "target_dialogs.h"

namespace {
DlgPlaceMemory g_places[3];
}

TargetFont target_font(HWND dialog) {
  TargetFont f;
  HDC dc = GetDC(dialog);
  // The font has to be selected for the metrics to be its own; the old one goes back before the DC
  // is released.
  HGDIOBJ old = SelectObject(dc, font_16.GetFont());
  TEXTMETRICA tm{};
  if (GetTextMetricsA(dc, &tm)) {
    f.cw = tm.tmAveCharWidth > 0 ? static_cast<int>(tm.tmAveCharWidth) : 8;
    f.ch = tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 16;
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return f;
}

void target_font_set(HWND dialog) {
  fonts_create();
  const WPARAM font = reinterpret_cast<WPARAM>(font_16.GetFont());
  SendMessageA(dialog, WM_SETFONT, font, FALSE);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) SendMessageA(c, WM_SETFONT, font, FALSE);
}

void target_place(HWND dialog, int id, int x, int y, int w, int h) {
  if (HWND c = GetDlgItem(dialog, id)) MoveWindow(c, x, y, w, h, TRUE);
}

void target_window_fit(HWND dialog, int client_w, int client_h, int which) {
  const SIZE frame = dlg_frame_extra(dialog);
  g_places[which].Place(dialog, SIZE{client_w + frame.cx, client_h + frame.cy});
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void target_window_remember(HWND dialog, int which) { g_places[which].Remember(dialog); }

// With an 8 by 16 cell, seven radios and two note lines, col is 264, the width 280, and y runs 8,
// 32, 186, 190 and ends at 234.
TargetColumn target_radio_column(HWND dialog, int first_radio, int radios, int note_lines) {
  const TargetFont f = target_font(dialog);
  const int m = f.cw;
  const int col = 15 * 2 * f.cw + 3 * f.cw;  // fifteen full-width characters and the radio mark
  const int row = f.ch + 6;
  int y = m;
  target_place(dialog, IDC_TGT_TEXT1, m, y, col, f.ch + 2);
  y += f.ch + m;
  for (int k = 0; k < radios; ++k, y += row) target_place(dialog, first_radio + k, m, y, col, row - 2);
  y += m / 2;
  target_place(dialog, IDC_TGT_TEXT2, m, y, col, note_lines * f.ch + 4);
  y += note_lines * f.ch + 4 + m;
  return TargetColumn{col + 2 * m, y, m};
}
