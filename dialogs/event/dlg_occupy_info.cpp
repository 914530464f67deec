/*
 * Shows the announced operation requests as a modal list on a picture. WindowOccupyInfo keeps the
 * state on its stack, and the dialog procedure reaches it through g_occupy, answering FALSE while
 * that is null. On WM_INITDIALOG the picture is opened, the window placed and the rows drawn once.
 * The rows are built afresh by occupy_info_rows from the event table and the request counters, and
 * the drawing only turns them into text.
 */
#include "dlg_occupy_info.h"

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "dlg_modal.h"
#include "helpers.h"
#include "resource_ids.h"
#include "turn_rules.h"

namespace {

// The rows start at y 61 and are 18 apart, so the tenth is at 223, still above the close button at
// 250.
constexpr int kRowsMax = 10;
constexpr COLORREF kOpen = RGB(255, 255, 255);
constexpr COLORREF kClosed = RGB(100, 100, 100);  // 0x646464
const char* const kTechShort[7] = {"磁気魚雷", "VTﾋｭｰｽﾞ", "レーダー", "人造石油", "ｼｭﾉｰｹﾙ", "ソナー", "核"};

struct OccupyState {
  ClsPictureDlg picture;
};
OccupyState* g_occupy = nullptr;
DlgPlaceMemory g_place;

// A request is open while its target is not Japan's.
bool target_open(int base) { return base >= 0 && base < BASE_MAX && !turn_rules::jp_holds(base); }

void draw_rows(ClsPictureDlg& picture) {
  {
    DlgBackCanvas canvas(picture, true);
    if (!canvas) return;
    const std::vector<OCCUPY_ROW> rows = occupy_info_rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const OCCUPY_ROW& row = rows[r];
      const int y = 61 + 18 * static_cast<int>(r);
      const COLORREF colour = row.open ? kOpen : kClosed;
      draw_num(canvas, row.first_turn, 3, 65, y, colour, 0, TRANSPARENT);
      draw_num(canvas, row.last_turn, 3, 153, y, colour, 0, TRANSPARENT);
      draw_text_cells_tr(canvas, row.base.c_str(), 16, 184, y, colour, 16);
      draw_text_cells_tr(canvas, row.reward.c_str(), 8, 325, y, colour, 16);
      // Signed: a request may also lower a technology.
      char change[16];
      // Padded to three places so that the figures line up on the right: 5 becomes "  5" and -2
      // becomes " -2".
      std::snprintf(change, sizeof change, "%3d", row.change);
      draw_text_cells_tr(canvas, change, static_cast<int>(std::strlen(change)), 420, y, colour, 16);
    }
  }
  picture.Invalidate();
}

BOOL occupy_init(HWND dialog, OccupyState& st) {
  const SIZE size = st.picture.Open(dialog, "OCCUPY_INFO.bmp");
  SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font_16.GetFont()), FALSE);
  g_place.Place(dialog, size);
  kvCBitmapButton* close = st.picture.Button(IDC_OCCUPY_CLOSE, "btn_close02.bmp", 157, 250, 144, 24);
  SetWindowTextA(dialog, "作戦要請");
  draw_rows(st.picture);
  if (close) SetFocus(close->GetHwnd());
  // FALSE tells Windows that the focus was already set here; TRUE would move it to the default
  // control.
  return FALSE;
}

INT_PTR CALLBACK DlgOccupyInfo(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!g_occupy) return FALSE;
  OccupyState& st = *g_occupy;
  if (msg == WM_INITDIALOG) return occupy_init(dialog, st);
  if (dlg_picture_message(dialog, msg, lparam, st.picture, &g_place)) return TRUE;
  switch (msg) {
    case WM_RBUTTONUP:
      // WM_CLOSE has no case below. The default dialog handling turns it into IDCANCEL, which ends
      // the dialog.
      SendMessageA(dialog, WM_CLOSE, 0, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_OCCUPY_CLOSE) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::vector<OCCUPY_ROW> occupy_info_rows() {
  std::vector<OCCUPY_ROW> rows;
  const EVENT_DATA* table = event_tables().occupy;
  for (int k = 0; k < OCCUPY_EVENT_MAX && static_cast<int>(rows.size()) < kRowsMax; ++k) {
    // A request not yet announced is passed over and uses up none of the ten rows.
    if (occupy_event_count().Count(k) == 0) continue;
    const EVENT_DATA& ev = table[k];
    OCCUPY_ROW row;
    row.record = k;
    row.first_turn = ev.first_turn;
    row.last_turn = ev.last_turn;
    if (ev.extra < BASE_MAX) row.base = field_text(bs_data_get(ev.extra).name);
    row.reward = "なし";
    row.change = 0;
    // The first change that is not 0 wins: {0, 0, 2, 0, -1, 0, 0} gives "レーダー" and 2, and the -1
    // is not listed.
    for (int i = 0; i < 7; ++i) {
      if (ev.tech[i] == 0) continue;
      row.reward = kTechShort[i];
      row.change = ev.tech[i];
      break;
    }
    row.open = event_window_open(ev) && target_open(ev.extra);
    rows.push_back(row);
  }
  return rows;
}

int WindowOccupyInfo(HWND owner) {
  OccupyState st;
  const INT_PTR r = dlg_run_modal(g_occupy, st, IDD_OCCUPY_INFO, owner, DlgOccupyInfo);
  return static_cast<int>(r);
}
