/*
 * Shows side 0's transport fleets as a table of origin, destination and numbers of transports and
 * tankers. WindowICH05 collects the fleet numbers and runs the dialog; on WM_INITDIALOG the table
 * is painted once into the back picture, and WM_PAINT then shows that picture. Nothing can be
 * picked, so the window returns no result.
 */
#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "fleet_lists.h"
#include "helpers.h"
#include "list_rules.h"
#include "resource_ids.h"
#include "sheet_rules.h"
#include "window_message.h"

namespace {

struct Ich05State {
  // Null until WM_INITDIALOG; DlgICH05 leaves other messages unhandled until it is set.
  ICH05_PARAM* param = nullptr;
  ClsPictureDlg picture;
};
Ich05State* g_st = nullptr;
DlgPlaceMemory g_place;


void paint(Ich05State& st) {
  {
    DlgBackCanvas dc(st.picture, true);
    if (!dc) return;
    // The table has room for 15 rows, from y 25 to y 263 in steps of 17.
    for (int r = 0; r < st.param->count && r < 15; ++r) {
      const int fleet = st.param->fleets[r];
      // Transport orders are numbered from 0 while transport fleets start at 15, so fleet 17 uses
      // order 2. A fleet number below 15 would give a negative index.
      const TRANS_ORDER& o = campaign().trans_order[0][fleet - 15];
      // A route whose stop flag is set is drawn in red across the whole row.
      const COLORREF colour = o.get_stop() ? kDlgRed : kDlgWhite;
      const int y = 25 + 17 * r;
      int transports = 0;
      int tankers = 0;
      transport_ship_counts(fleet, &transports, &tankers);
      dlg_text(dc, base_name(static_cast<int>(o.get_origin())).c_str(), 16, 12, y, colour);
      dlg_text(dc, "→", 2, 140, y, colour);
      dlg_text(dc, base_name(o.dest).c_str(), 16, 156, y, colour);
      dlg_num(dc, transports, 5, 292, y, colour);
      dlg_num(dc, tankers, 6, 340, y, colour);
    }
  }
  st.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgICH05(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_st) return dlg_param_missing(h, "DlgICH05():WM_INITDIALOG");
    Ich05State& st = *g_st;
    st.param = reinterpret_cast<ICH05_PARAM*>(lparam);
    g_place.Place(h, st.picture.Open(h, "ich05.bmp"));
    st.picture.Button(IDC_ICH05_CLOSE, "btn_close02.bmp", 128, 300, 144, 24);
    SetWindowTextA(h, "輸送航路一覧");
    paint(st);
    return TRUE;
  }
  if (!g_st || !g_st->param) return FALSE;
  Ich05State& st = *g_st;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: st.picture.Paint(); return TRUE;
    case WM_RBUTTONUP: dlg_end_closed(h); return TRUE;
    case WM_COMMAND:
      // WM_CLOSE is not handled here, so the default dialog procedure turns it into an IDCANCEL
      // command, and the dialog ends through the line below.
      if (LOWORD(wparam) == IDC_ICH05_CLOSE) PostMessageA(h, WM_CLOSE, 0, 0);
      if (LOWORD(wparam) == IDCANCEL) dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

void WindowICH05(HWND owner) {
  ICH05_PARAM param{};
  for (int f : transport_list_build()) param.fleets[param.count++] = f;
  // With no routes the message is shown and the dialog is not opened.
  if (param.count == 0) {
    WindowMessage("現在編成されている輸送艦隊はありません。", 0, 1, nullptr, owner);
    return;
  }
  Ich05State st;
  dlg_run_modal(g_st, st, IDD_ICH05, owner, DlgICH05, reinterpret_cast<LPARAM>(&param));
}
