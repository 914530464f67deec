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
#include "dlg_suuji_inp.h"
#include "resource_ids.h"

namespace {

// Sets how many crews of each kind and level a formation carries. Eight cells are numbered kind *
// 4 + level, and hit test, hover mark and click share that number. A confirmed figure goes through
// com07_cell_set at once, not at the decide button, which only sets the result. The flying table
// is filled before the box opens and is taken off the base's crews for display.
struct COM07_PARAM {
  int result;
  int formation;
  int base;
  int flying[2][4];  // fighter crews, bomber crews by level
};

struct Com07Dlg {
  ClsPictureDlg picture;
  COM07_PARAM* param = nullptr;
  int hover = -1;  // cell 0-3 fighter levels, 4-7 bomber levels
};
Com07Dlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

// Cell 6 is kind 1, level 2: its top is 92 + 30 = 122 and its bottom 136. Cells are 14 high at a
// step of 15, so the line between two cells belongs to neither.
RECT cell_rect(int c) {
  const int kind = c / 4, level = c % 4;
  const int top = (kind == 0 ? 29 : 92) + 15 * level;
  return RECT{113, top, 189, top + 14};
}

int hit(POINT p) {
  for (int c = 0; c < 8; ++c) {
    const RECT r = cell_rect(c);
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return c;
  }
  return -1;
}

void paint(Com07Dlg& d) {
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    const AF_DATA& af = af_data_get(0, d.param->formation);
    const BS_DATA& b = bs_data_get(d.param->base);
    dlg_num(dc, af.trans_cap, 5, 115, 5);
    for (int l = 0; l < 4; ++l) {
      // Of 20 crews in the base with 5 in flying, 15 are shown; the formation's own figure stands
      // beside it.
      dlg_num(dc, b.fighter_crew[l] - d.param->flying[0][l], 4, 115, 29 + 15 * l);
      dlg_num(dc, af.fighter_crew[l], 4, 155, 29 + 15 * l);
      dlg_num(dc, b.bomber_crew[l] - d.param->flying[1][l], 4, 115, 92 + 15 * l);
      dlg_num(dc, af.bomber_crew[l], 4, 155, 92 + 15 * l);
    }
    if (d.hover >= 0) dlg_invert(dc, cell_rect(d.hover));
  }
  d.picture.Invalidate();
}

}  // namespace

INT_PTR CALLBACK DlgCOM07(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // Both the parameter and g_dlg are needed; WindowCOM07 sets g_dlg before it opens the box.
    if (lparam == 0 || !g_dlg) return dlg_param_missing(h, "DlgCOM07():WM_INITDIALOG");
    Com07Dlg& d = *g_dlg;
    d.param = reinterpret_cast<COM07_PARAM*>(lparam);
    g_place.Place(h, d.picture.Open(h, "com07.bmp"));
    d.picture.Button(IDC_BASE_DECIDE, "com07_btn01.bmp", 28, 156, 144, 24);
    paint(d);
    return TRUE;
  }
  if (!g_dlg || !g_dlg->param) return FALSE;
  Com07Dlg& d = *g_dlg;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: dlg_obj_back_paint(&d.picture.Back(), h); return TRUE;
    case WM_MOUSEMOVE: {
      const int c = hit(dlg_mouse_point(lparam));
      if (c != d.hover) {
        d.hover = c;
        paint(d);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int c = hit(dlg_mouse_point(lparam));
      if (c < 0) return TRUE;
      const int kind = c / 4, level = c % 4;
      // Asked anew at each click, because figures set in other cells may have changed it since.
      const int maximum = com07_cell_max(d.param->formation, d.param->base, kind, level, d.param->flying);
      ClsDlgSuujiInp number;
      // The input opens at 0, not at the cell's present figure; any result but 1 leaves the cell
      // alone.
      int value = 0;
      if (WindowSuujiInp(&number, h, &value, static_cast<unsigned>(maximum)) == 1)
        com07_cell_set(d.param->formation, kind, level, value);
      paint(d);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_BASE_DECIDE) {
        d.param->result = 1;
        EndDialog(h, 1);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        d.param->result = 0;
        EndDialog(h, kDlgClosed);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      d.param->result = 0;
      EndDialog(h, kDlgClosed);
      return TRUE;
    case WM_DESTROY: d.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

int WindowCOM07(HWND owner, int formation, int base) {
  // With the aircrew option off there is nothing to choose, and 1 is returned as if the player had
  // decided. An index out of range gives 0.
  if (campaign().level.aircrew != 1) return 1;
  if (formation < 0 || formation >= AF_MAX || base < 0 || base >= BASE_MAX) return 0;
  COM07_PARAM p{};
  p.formation = formation;
  p.base = base;
  // Must come before the box, since the first paint already subtracts these figures.
  com07_flying(formation, p.flying);
  Com07Dlg d;
  // The previous pointer is put back afterwards, so an outer call of this dialog would find its
  // own state again.
  Com07Dlg* outer = g_dlg;
  g_dlg = &d;
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_COM07), owner, DlgCOM07, reinterpret_cast<LPARAM>(&p));
  g_dlg = outer;
  return p.result;
}
