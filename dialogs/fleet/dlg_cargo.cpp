// The cargo of one ship (IDD_COM27): the transport's dialog DlgCOM27 and
// the tanker's DlgCOM30 on one template.

#include <string>

#include "campaign_state.h"
#include "dlg_modal.h"
#include "fleet_dialogs.h"
#include "fleet_dlg.h"
#include "fleet_rules.h"
#include "helpers.h"
#include "resource_ids.h"

// Lets the player choose what one ship carries and how much, and reports 1 when a choice was made,
// otherwise 0. WindowCOM27 and WindowCOM30 both go through cargo_run, which keeps the parameters
// and the dialog state on its stack; the dialog reaches them through g_cargo. cargo_message serves
// both procedures, with the tanker flag choosing picture, rows and place memory. Mouse moves
// change the highlight, while a click picks the goods, asks for an amount and ends the dialog.
INT_PTR CALLBACK DlgCOM27(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgCOM30(HWND h, UINT msg, WPARAM wparam, LPARAM lparam);

namespace {

struct COM27_PARAM {
  int result;
  int ship;
  int base;
  int mode;
};

struct CargoState {
  COM27_PARAM* param = nullptr;
  bool tanker = false;
  ClsPictureDlg picture;
  int hover = -1;
};
CargoState* g_cargo = nullptr;
DlgPlaceMemory g_com27_place;
DlgPlaceMemory g_com30_place;

// Right and bottom lie just outside the row. Tanker bottoms get one extra pixel, so neighbours
// overlap: y = 25 lies in rows 0 and 1, and cargo_hit returns the first match, row 0.
RECT cargo_row_rect(bool tanker, int row) {
  if (tanker) {
    static const int kTop[4] = {9, 25, 40, 55};
    static const int kBottom[4] = {25, 40, 55, 70};
    return RECT{6, kTop[row], 112, kBottom[row] + 1};
  }
  // The step from row 2 to row 3 is 17 instead of 15, so y = 54 and y = 55 belong to no row.
  static const int kTop[11] = {9, 24, 39, 56, 71, 86, 101, 116, 131, 146, 161};
  return RECT{6, kTop[row], 144, kTop[row] + 15};
}

// The row count comes from cargo_rows, so that list must not grow past the position tables above,
// 4 entries for the tanker and 11 for the transport.
int cargo_hit(bool tanker, POINT p) {
  const int n = static_cast<int>(cargo_rows(tanker).size());
  for (int r = 0; r < n; ++r) {
    const RECT rc = cargo_row_rect(tanker, r);
    if (p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom) return r;
  }
  return -1;
}

void cargo_draw(CargoState& st) {
  const SIZE size = st.picture.PictureSize();
  dlg_panel_clear(st.picture, RECT{0, 0, size.cx, size.cy});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    const int base = st.param->base;
    const bool supply = campaign().level.supply != 0;
    if (!st.tanker) {
      for (int k = 0; k < 3; ++k) dlg_num(dc, cargo_holding(base, GOODS_COMBAT + k), 3, 115, 10 + 15 * k, kDlgWhite, 14);
      // With the supply rule off, the transport shows numbers for its first three rows and the
      // tanker for none.
      if (supply) {
        const std::vector<int>& rows = cargo_rows(false);
        for (int r = 3; r <= 9; ++r)
          dlg_num(dc, cargo_holding(base, rows[static_cast<std::size_t>(r)]), 6, 91, 57 + 15 * (r - 3), kDlgWhite, 14);
      }
    } else if (supply) {
      const std::vector<int>& rows = cargo_rows(true);
      for (int r = 0; r <= 2; ++r)
        dlg_num(dc, cargo_holding(base, rows[static_cast<std::size_t>(r)]), 6, 59, 10 + 15 * r, kDlgWhite, 14);
    }
    // Inverting comes last so that the row's number is inverted along with its background.
    if (st.hover >= 0) dlg_invert(dc, cargo_row_rect(st.tanker, st.hover));
  }
  st.picture.Invalidate();
}

INT_PTR cargo_message(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, bool tanker) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_cargo)
      return dlg_param_missing(h, tanker ? "DlgCOM30():WM_INITDIALOG" : "DlgCOM27():WM_INITDIALOG");
    CargoState& st = *g_cargo;
    st.param = reinterpret_cast<COM27_PARAM*>(lparam);
    st.tanker = tanker;
    (tanker ? g_com30_place : g_com27_place).Place(h, st.picture.Open(h, tanker ? "com30.bmp" : "com27.bmp"));
    st.hover = -1;
    cargo_draw(st);
    const SHIP_DATA& s = ship_data_get(0, st.param->ship);
    SetWindowTextA(h, ("輸送物選択 : " + field_text(s.name)).c_str());
    return TRUE;
  }
  if (!g_cargo || !g_cargo->param) return FALSE;
  CargoState& st = *g_cargo;
  COM27_PARAM& p = *st.param;
  switch (msg) {
    case WM_PAINT: st.picture.Paint(); return TRUE;
    case WM_MOUSEMOVE: {
      const int r = cargo_hit(tanker, dlg_mouse_point(lparam));
      if (r != st.hover) {
        st.hover = r;
        cargo_draw(st);
      }
      return TRUE;
    }
    case WM_LBUTTONUP: {
      const int row = cargo_hit(tanker, dlg_mouse_point(lparam));
      if (row < 0 || !cargo_row_answers(tanker, row)) return TRUE;
      // The ship's cargo kind is normalised before the row maximum and starting amount are worked
      // out from it.
      cargo_kind_normalise(p.ship);
      const int goods = cargo_rows(tanker)[static_cast<std::size_t>(row)];
      // The "nothing" row needs no amount, so it skips the number input and ends at once.
      if (goods == GOODS_NONE) {
        cargo_choose(p.ship, GOODS_NONE, 0);
        p.result = 1;
        EndDialog(h, 1);
        return TRUE;
      }
      const int maximum = cargo_row_max(p.ship, p.base, goods, p.mode);
      // In mode 0 a row with nothing to load ignores the click; in other modes the number input
      // still opens.
      if (p.mode == 0 && maximum <= 0) return TRUE;
      int value = 0;
      // Cancelling the input keeps this dialog open, so another row can be tried.
      if (fleet_number(h, cargo_start(p.ship, goods), maximum, &value)) {
        cargo_choose(p.ship, goods, value);
        p.result = 1;
        EndDialog(h, 1);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDCANCEL) {
        p.result = 0;
        dlg_end_closed(h);
      }
      return TRUE;
    case WM_CLOSE:
      p.result = 0;
      dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(tanker ? &g_com30_place : &g_com27_place); return TRUE;
    default: return FALSE;
  }
}

int cargo_run(HWND owner, int ship, int base, int mode, bool tanker) {
  // ship later indexes the ship table, so an index out of range returns 0, the same as a cancelled
  // dialog.
  if (ship < 0 || ship >= SHIP_MAX) return 0;
  COM27_PARAM param{0, ship, base, mode};
  CargoState st;
  dlg_run_modal(g_cargo, st, IDD_COM27, owner, tanker ? DlgCOM30 : DlgCOM27, reinterpret_cast<LPARAM>(&param));
  return param.result;
}

}  // namespace

INT_PTR CALLBACK DlgCOM27(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  return cargo_message(h, msg, wparam, lparam, false);
}

INT_PTR CALLBACK DlgCOM30(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  return cargo_message(h, msg, wparam, lparam, true);
}

int WindowCOM27(HWND owner, int ship, int base, int mode) { return cargo_run(owner, ship, base, mode, false); }
int WindowCOM30(HWND owner, int ship, int base, int mode) { return cargo_run(owner, ship, base, mode, true); }
