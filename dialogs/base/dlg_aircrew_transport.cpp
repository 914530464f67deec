// The aircrew transport IDD_COM07 ("航空機搭乗員輸送"): how many spare
// crews of the base, by kind and skill level, a formation with transport
// capacity carries to where it lands. Only under the aircrew option; the
// crews leave the base when the formation sets out.
#include "air_formation.h"
#include "campaign_state.h"
#include "base_dialogs.h"
#include "carrier_rules.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "number_input.h"
#include "resource_ids.h"

namespace {

struct COM07_PARAM {
  int result;
  int formation;
  int base;
  int flying[2][4];  // fighter crews, bomber crews by level
};

struct Com07Dlg {
  ClsPictureDlg picture;
  COM07_PARAM* param = nullptr;
  // The crew cells by level: fighter crews, then bomber crews; the cell
  // under the mouse is marked.
  DlgRowList cells[2] = {DlgRowList{DlgRowLayout{113, 29, 188, 15, 14, 4}},
                         DlgRowList{DlgRowLayout{113, 92, 188, 15, 14, 4}}};
};
Com07Dlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

void paint(Com07Dlg& d) {
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    const AF_DATA& af = af_data_get(0, d.param->formation);
    const BS_DATA& b = bs_data_get(d.param->base);
    dlg_num(dc, af.trans_cap, 5, 115, 5);
    for (int l = 0; l < 4; ++l) {
      dlg_num(dc, b.fighter_crew[l] - d.param->flying[0][l], 4, 115, 29 + 15 * l);
      dlg_num(dc, af.fighter_crew[l], 4, 155, 29 + 15 * l);
      dlg_num(dc, b.bomber_crew[l] - d.param->flying[1][l], 4, 115, 92 + 15 * l);
      dlg_num(dc, af.bomber_crew[l], 4, 155, 92 + 15 * l);
    }
    for (const DlgRowList& c : d.cells) c.DrawMark(dc);
  }
  d.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgCOM07(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dlg) return dlg_param_missing(h, "DlgCOM07():WM_INITDIALOG");
    Com07Dlg& d = *g_dlg;
    d.param = reinterpret_cast<COM07_PARAM*>(lparam);
    g_place.Place(h, d.picture.Open(h, "com07.bmp"));
    for (DlgRowList& c : d.cells) c.SetCount(h, 4);
    d.picture.Button(IDC_BASE_DECIDE, "com07_btn01.bmp", 28, 156, 144, 24);
    paint(d);
    return TRUE;
  }
  if (!g_dlg || !g_dlg->param) return FALSE;
  Com07Dlg& d = *g_dlg;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: dlg_obj_back_paint(&d.picture.Back(), h); return TRUE;
    case WM_MOUSEMOVE:
      for (DlgRowList& c : d.cells) c.MouseMove(d.picture, dlg_mouse_point(lparam));
      return TRUE;
    case WM_LBUTTONUP: {
      const POINT p = dlg_mouse_point(lparam);
      const int kind = d.cells[0].HitRow(p) >= 0 ? 0 : 1;
      const int level = d.cells[kind].HitRow(p);
      if (level < 0) return TRUE;
      const int maximum = com07_cell_max(d.param->formation, d.param->base, kind, level, d.param->flying);
      ClsDlgSuujiInp number;
      int value = 0;
      if (WindowSuujiInp(&number, h, &value, static_cast<unsigned>(maximum)) == 1)
        com07_cell_set(d.param->formation, kind, level, value);
      paint(d);
      return TRUE;
    }
    case WM_COMMAND:
    case WM_CLOSE: return dlg_decide_or_close(h, msg, wparam, IDC_BASE_DECIDE, &d.param->result) ? TRUE : FALSE;
    case WM_DESTROY: d.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

int WindowCOM07(HWND owner, int formation, int base) {
  if (campaign().level.aircrew != 1) return 1;
  if (formation < 0 || formation >= AF_MAX || base < 0 || base >= BASE_MAX) return 0;
  COM07_PARAM p{};
  p.formation = formation;
  p.base = base;
  com07_flying(formation, p.flying);
  Com07Dlg d;
  dlg_run_modal(g_dlg, d, IDD_COM07, owner, DlgCOM07, reinterpret_cast<LPARAM>(&p));
  return p.result;
}
