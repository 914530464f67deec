// The transport-fleet order IDD_COM34: start the transport, order it to
// stop after the current run (or lift that), dissolve a fleet that waits
// for cargo, set the outbound and return legs; the panel shows the origin
// and the destination with the planned, loaded and loadable cargo. The
// dialog has no close of its own: it ends only through its buttons.
#include <cstring>
#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "resource_ids.h"
#include "transport_dialogs.h"
#include "transport_rules.h"
#include "window_message.h"
#include "question.h"

namespace {

COM34_PARAM* g_param = nullptr;
ClsPictureDlg* g_back = nullptr;
DlgPlaceMemory g_place;


// The panel's figures are in the 14-pixel number font: six places fit the
// 58-pixel columns, the last ending clear of the table's frame.
void figure(HDC dc, int value, int places, int x, int y) {
  draw_num_small(dc, value, places, x, y, kDlgWhite, 0, TRANSPARENT);
}

// One side's table: the base's holding, then two blocks of the sum.
void table(HDC dc, int x, int base, const TRANS_CARGO_SUM& sum, int first, int second, const char* third) {
  dlg_text(dc, "根拠地", 6, x, 70);
  dlg_text(dc, " 設定 ", 6, x + 58, 70);
  dlg_text(dc, third, 6, x + 116, 70);
  for (int r = 0; r < GOODS_NONE; ++r) {
    const int k = kTransGoodsRows[r];
    const int y = 90 + 15 * r;
    figure(dc, trans_base_holding(base, k), 6, x, y);
    figure(dc, sum.block[first][k], 6, x + 58, y);
    figure(dc, sum.block[second][k], 6, x + 116, y);
  }
}

}  // namespace

// The panel of the order dialog, drawn into the background's work copy.
void com34_panel_draw(HWND window, ClsPictureDlg& back, int fleet) {
  (void)window;
  const TRANS_ORDER* o = trans_order_of(fleet);
  if (!o) return;
  const int origin = static_cast<int>(o->get_origin());
  TRANS_CARGO_SUM sum;
  trans_cargo_sum(&sum, fleet, o->dest);
  const SIZE size = back.PictureSize();
  dlg_panel_clear(back, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(back, false);
    if (!dc) return;
    figure(dc, sum.transports, 3, 100, 6);
    figure(dc, sum.tankers, 3, 100, 22);
    figure(dc, sum.gas_capacity, 6, 220, 6);
    figure(dc, sum.oil_capacity, 6, 220, 22);
    dlg_text(dc, base_name(origin).c_str(), 16, 5, 46);
    dlg_text(dc, base_name(o->dest).c_str(), 16, 296, 46);
    table(dc, 91, origin, sum, 0, 1, sum.outbound ? " 積載 " : " 可能 ");
    table(dc, 383, o->dest, sum, 2, 3, sum.outbound ? " 可能 " : " 積載 ");
  }
  back.Invalidate();
}

INT_PTR CALLBACK DlgCOM34(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_back) return dlg_param_missing(h, "DlgCOM34():WM_INITDIALOG");
    g_param = reinterpret_cast<COM34_PARAM*>(lparam);
    g_place.Place(h, g_back->Open(h, "com34.bmp"));
    g_back->Button(IDC_TRANS_B1, "BTN_PRACTICE01.BMP", 176, 292, 96, 24);
    g_back->Button(IDC_TRANS_B2, "BTN_CANCEL01.BMP", 288, 292, 96, 24);
    g_back->Button(IDC_TRANS_B3, "COM34_BTN01.BMP", 138, 40, 96, 24);
    g_back->Button(IDC_TRANS_B4, "COM34_BTN02.BMP", 428, 40, 96, 24);
    if (g_param->lock != 0) EnableWindow(GetDlgItem(h, IDC_TRANS_B2), FALSE);
    EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE, MF_GRAYED);
    const TF_DATA& f = campaign().tf[0][g_param->fleet];
    char title[sizeof f.name + 1] = {};
    std::memcpy(title, f.name, sizeof f.name);
    SetWindowTextA(h, title);
    com34_panel_draw(h, *g_back, g_param->fleet);
    return TRUE;
  }
  if (!g_param || !g_back) return FALSE;
  auto ask = [h](const char* text) { return WindowUNION(h, text, nullptr, 1) == kUnionYes; };
  auto tell = [h](const char* text) { WindowMessage(text, 0, 1, nullptr, h); };
  switch (msg) {
    case WM_DRAWITEM: dlg_draw_item(h, lparam); return TRUE;
    case WM_PAINT: g_back->Paint(); return TRUE;
    case WM_COMMAND: {
      const TRANS_ORDER* o = trans_order_of(g_param->fleet);
      switch (LOWORD(wparam)) {
        case IDC_TRANS_B1:
          g_param->result = com34_execute(g_param->fleet, ask);
          EndDialog(h, 1);
          return TRUE;
        case IDC_TRANS_B2:
          g_param->result = com34_stop(g_param->fleet, ask, tell);
          EndDialog(h, 1);
          return TRUE;
        case IDC_TRANS_B3:
          RunDlgCOM31(h, g_param->fleet, 2, static_cast<int>(o->get_origin()), LEG_OUTBOUND);
          com34_panel_draw(h, *g_back, g_param->fleet);
          return TRUE;
        case IDC_TRANS_B4:
          RunDlgCOM31(h, g_param->fleet, 2, o->dest, LEG_RETURN);
          com34_panel_draw(h, *g_back, g_param->fleet);
          return TRUE;
        default: return FALSE;
      }
    }
    case WM_DESTROY:
      g_back->Close(&g_place);
      return TRUE;
    default: return FALSE;
  }
}

int WindowCOM34(HWND owner, int fleet, int lock) {
  if (fleet < TF_COMBAT_MAX || fleet >= TF_MAX) {
    MessageBoxA(owner, "tf_val < 15 !!", "WindowCOM34()", MB_OK);
    return 0;
  }
  COM34_PARAM param{0, fleet, lock};
  ClsPictureDlg back;
  COM34_PARAM* outer_param = g_param;
  ClsPictureDlg* outer_back = g_back;
  g_back = &back;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM34), owner, DlgCOM34, reinterpret_cast<LPARAM>(&param));
  g_param = outer_param;
  g_back = outer_back;
  return param.result;
}
