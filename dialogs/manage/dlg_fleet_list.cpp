#include <string>
#include <vector>

#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "fleet_lists.h"
#include "list_rules.h"
#include "resource_ids.h"
#include "sheet_rules.h"
#include "ship_list.h"
#include "window_message.h"

namespace {

struct Ich03State {
  ICH03_PARAM* param = nullptr;
  ClsPictureDlg picture;
  DlgRowList list{DlgRowLayout{21, 25, 749, 18, 18, 15, IDC_LIST_SCROLL}};
};
Ich03State* g_st = nullptr;
int g_result = -1;
DlgPlaceMemory g_place;

int count_of(int head) { return head < 0 ? 0 : list_count(head, 0); }

void strength_cell(HDC dc, int value, int x, int y) {
  if (value > 9999) {
    dlg_text(dc, "****", 4, x, y);
  } else {
    dlg_num(dc, value, 4, x, y);
  }
}

void paint(Ich03State& st) {
  dlg_panel_clear(st.picture, RECT{21, 25, 750, 295});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    for (int r = 0; r < 15 && st.list.First() + r < st.param->count; ++r) {
      const auto& e = st.param->entry[st.list.First() + r];
      const int y = 26 + 18 * r;
      if (!e.submarine) {
        const TF_DATA& t = campaign().tf[0][e.fleet];
        const FLEET_STRENGTH s = tf_strength(e.fleet);
        dlg_text(dc, field_text(t.name).c_str(), 16, 28, y);
        dlg_num(dc, count_of(t.list_head[1]), 5, 164, y);
        dlg_num(dc, count_of(t.list_head[0]), 3, 212, y);
        dlg_num(dc, count_of(t.list_head[2]), 3, 244, y);
        dlg_num(dc, s.durability, 5, 276, y);
        strength_cell(dc, s.fire, 324, y);
        strength_cell(dc, s.aa, 364, y);
        strength_cell(dc, s.asw, 404, y);
        strength_cell(dc, s.torpedo, 444, y);
        dlg_num(dc, t.speed, 3, 484, y);
        dlg_num(dc, t.range, 5, 516, y);
        dlg_num(dc, t.aircraft, 5, 564, y);
        dlg_text(dc, tf_location_text(e.fleet).c_str(), 16, 618, y);
      } else {
        const SF_DATA& f = campaign().sf[0][e.fleet];
        const FLEET_STRENGTH s = sf_strength(e.fleet);
        dlg_text(dc, field_text(f.name).c_str(), 16, 28, y);
        dlg_num(dc, count_of(f.list_head), 5, 164, y);
        dlg_num(dc, 0, 3, 212, y);
        dlg_num(dc, 0, 3, 244, y);
        dlg_num(dc, s.durability, 5, 276, y);
        strength_cell(dc, 0, 324, y);
        strength_cell(dc, 0, 364, y);
        strength_cell(dc, 0, 404, y);
        strength_cell(dc, s.torpedo, 444, y);
        dlg_num(dc, f.speed, 3, 484, y);
        dlg_num(dc, f.range, 5, 516, y);
        dlg_num(dc, f.aircraft, 5, 564, y);
        dlg_text(dc, sf_location_text(e.fleet).c_str(), 16, 618, y);
      }
    }
    st.list.DrawMark(dc);
  }
  st.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgICH03(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_st) return dlg_param_missing(h, "DlgICH03():WM_INITDIALOG");
    Ich03State& st = *g_st;
    st.param = reinterpret_cast<ICH03_PARAM*>(lparam);
    g_place.Place(h, st.picture.Open(h, "ICH03.bmp"));
    st.picture.Button(IDC_LIST_CLOSE, "btn_close02.bmp", 316, 300, 144, 24);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 6, 25, 14, 270, TRUE);
    st.list.SetCount(h, st.param->count);
    SetWindowTextA(h, "艦隊一覧");
    paint(st);
    return TRUE;
  }
  if (!g_st || !g_st->param) return FALSE;
  Ich03State& st = *g_st;
  if (dlg_list_message(h, msg, wparam, lparam, st.picture, st.list, [&] { paint(st); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP:
      if (const int i = st.list.HitItem(dlg_mouse_point(lparam)); i >= 0) {
        const auto& e = st.param->entry[i];
        g_result = e.submarine ? 15 + e.fleet : e.fleet;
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

int WindowICH03(HWND owner) {
  ICH03_PARAM param{};
  for (const FLEET_ENTRY& e : fleet_list_build()) {
    param.entry[param.count].fleet = e.fleet;
    param.entry[param.count].submarine = e.submarine;
    ++param.count;
  }
  if (param.count == 0) {
    WindowMessage("現在編成されている艦隊はありません。", 0, 1, nullptr, owner);
    return -1;
  }
  g_result = -1;
  Ich03State st;
  dlg_run_modal(g_st, st, IDD_ICH03, owner, DlgICH03, reinterpret_cast<LPARAM>(&param));
  return g_result;
}
