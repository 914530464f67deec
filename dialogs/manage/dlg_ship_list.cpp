#include <string>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "fleet_lists.h"
#include "list_rules.h"
#include "names.h"
#include "resource_ids.h"
#include "sheet_rules.h"
#include "window_message.h"

namespace {

struct Ich04State {
  ICH04_PARAM* param = nullptr;
  ClsPictureDlg picture;
  DlgRowList list{DlgRowLayout{22, 25, 434, 18, 18, 15, IDC_LIST_SCROLL}};
};
Ich04State* g_st = nullptr;
int g_result = -1;
DlgPlaceMemory g_place;

void paint(Ich04State& st) {
  dlg_panel_clear(st.picture, RECT{22, 25, 435, 295});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    for (int r = 0; r < 15 && st.list.First() + r < st.param->count; ++r) {
      const int ship = st.param->ships[st.list.First() + r];
      const SHIP_DATA& s = ship_data_get(0, ship);
      const int y = 26 + 18 * r;
      const bool sub = s.get_ship_type() == KIND_SUBMARINE;
      const int cls = static_cast<int>(s.get_class());
      const char* type = "潜水艦";
      if (!sub) {
        const unsigned t = cls < SHIP_CLASS_MAX ? ship_class_get(0, cls).get_ship_type() : 13;
        type = t < 13 ? ship_type_names[t] : "";
      }
      dlg_text(dc, type, 8, 29, y);
      dlg_text(dc, field_text(class_doc_get(0, sub ? 3 : 0, cls).name).c_str(), 12, 101, y);
      dlg_text(dc, field_text(s.name).c_str(), 7, 205, y);
      const unsigned state = s.get_STATE();
      dlg_text(dc, state < 4 ? ship_state_names[state] : "", 4, 261, y);
      dlg_text(dc, ship_belong_text(ship).c_str(), 16, 301, y);
    }
    st.list.DrawMark(dc);
  }
  st.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgICH04(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_st) return dlg_param_missing(h, "DlgICH04():WM_INITDIALOG");
    Ich04State& st = *g_st;
    st.param = reinterpret_cast<ICH04_PARAM*>(lparam);
    g_place.Place(h, st.picture.Open(h, "ich04.bmp"));
    st.picture.Button(IDC_LIST_CLOSE, "btn_close02.bmp", 148, 300, 144, 24);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 6, 25, 15, 270, TRUE);
    st.list.SetCount(h, st.param->count);
    SetWindowTextA(h, "自軍艦船一覧");
    paint(st);
    return TRUE;
  }
  if (!g_st || !g_st->param) return FALSE;
  Ich04State& st = *g_st;
  if (dlg_list_message(h, msg, wparam, lparam, st.picture, st.list, [&] { paint(st); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP:
      if (const int i = st.list.HitItem(dlg_mouse_point(lparam)); i >= 0) {
        g_result = st.param->ships[i];
        EndDialog(h, 1);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_LIST_CLOSE || LOWORD(wparam) == IDCANCEL) dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

int WindowICH04(HWND owner) {
  static ICH04_PARAM param;  // large: kept off the stack
  param = ICH04_PARAM{};
  for (int s : own_ship_list_build()) param.ships[param.count++] = s;
  if (param.count == 0) {
    WindowMessage("現在編成されている艦隊はありません。", 0, 1, nullptr, owner);
    return -1;
  }
  g_result = -1;
  Ich04State st;
  dlg_run_modal(g_st, st, IDD_ICH04, owner, DlgICH04, reinterpret_cast<LPARAM>(&param));
  return g_result;
}
