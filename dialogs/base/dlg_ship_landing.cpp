// Landing a formation's entries on one ship (IDD_COM52, "着艦機種選択"):
// each click on an entry asks how many of its aircraft land there.
#include <cstring>
#include <string>

#include "ac_stack.h"
#include "air_formation.h"
#include "base_dialogs.h"
#include "campaign_state.h"
#include "carrier_rules.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "helpers.h"
#include "number_input.h"
#include "land_rows.h"
#include "resource_ids.h"

namespace {

// Lives on WindowCOM52's stack for the length of the modal call. result becomes 1 when the last
// entry has landed; otherwise dlg_decide_or_close is handed its address.
struct COM52_PARAM {
  int result;
  int kind;
  int ship;
  int formation;
};

// State of one open dialog. param stays null until WM_INITDIALOG, and the dialog procedure uses
// that to turn away earlier messages.
struct Com52Dlg {
  ClsPictureDlg picture;
  COM52_PARAM* param = nullptr;
  DlgRowList entries{DlgRowLayout{166, 44, 361, 18, 18, 16, IDC_LAND_SCROLL1}};
};
Com52Dlg* g_dlg = nullptr;
DlgPlaceMemory g_place;

// Redraws everything on the back picture. The inner block ends the canvas's life before the
// picture is invalidated.
void paint(Com52Dlg& d) {
  {
    DlgBackCanvas dc(d.picture, true);
    if (!dc) return;
    const int ship = d.param->ship;
    SHIP_DATA& s = ship_data_get(0, ship);
    dlg_text(dc, land_ship_name(ship), 6, 56, 4);
    // This works on the ship's own record, not on a copy. The loop below stops at the first stack
    // of type 255, so stacks behind a gap would not be shown.
    ac_stack_pack(s.ac);
    for (int k = 0; k < AC_STACK_MAX; ++k) {
      const AC_STACK st = s.ac[k];
      if (st.type == 255) break;
      const AC_TYPE& t = ac_type_get(0, st.type);
      dlg_text(dc, field_text(t.name).c_str(), 12, 8, 45 + 18 * k);
      dlg_num(dc, ac_stack_count(st), 3, 120, 45 + 18 * k);
    }
    const int capacity = ship_aircraft_capacity(ship);
    const int aboard = ac_stack_total(s.ac);
    dlg_num(dc, capacity, 3, 112, 340);
    dlg_num(dc, aboard, 3, 112, 358);
    // Room left, held at zero when more is aboard than fits: capacity 20 with 24 aboard shows 0,
    // not -4.
    dlg_num(dc, capacity > aboard ? capacity - aboard : 0, 3, 112, 376);
    land_entry_rows(dc, d.param->formation, d.entries.First(), 168, 44, 271, 327);
    d.entries.DrawMark(dc);
  }
  d.picture.Invalidate();
}

// Lands part of one entry: checks the row, asks for a number up to landing_max, moves the
// aircraft, then recounts the entries. A failed check, a cancelled input or a zero changes
// nothing.
void land_entry(HWND h, Com52Dlg& d, int index) {
  int n = 0;
  AF_MEMBER* m = af_member_array(af_data_get(0, d.param->formation), &n);
  // The click may fall on an empty row below the last entry, so the index is checked against the
  // real count.
  if (!m || index >= n) return;
  if (af_land_chk(d.param->ship, m[index].type, 0, 1) != 0) return;
  ClsDlgSuujiInp number;
  int value = 0;
  const int maximum = landing_max(d.param->ship, m[index].total);
  if (WindowSuujiInp(&number, h, &value, static_cast<unsigned>(maximum)) != 1 || value <= 0) return;
  af_land_ship(d.param->ship, index, m, value, 0);
  // Landing can change how many entries remain, so the list and its scroll bar are recounted
  // before anything is drawn from them.
  d.entries.SetCount(h, landing_entries(d.param->formation), true);
  // Nothing is left to land, so the dialog closes itself with result 1 and skips the repaint.
  if (d.entries.Count() == 0) {
    d.param->result = 1;
    EndDialog(h, 1);
    return;
  }
  paint(d);
}

}  // namespace

INT_PTR CALLBACK DlgCOM52(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    if (lparam == 0 || !g_dlg) return dlg_param_missing(h, "DlgCOM52():WM_INITDIALOG");
    Com52Dlg& d = *g_dlg;
    d.param = reinterpret_cast<COM52_PARAM*>(lparam);
    fonts_create();
    g_place.Place(h, d.picture.Open(h, "com52.bmp"));
    d.entries.SetCount(h, landing_entries(d.param->formation));
    d.picture.Button(IDC_LAND_END, "btn_end02.bmp", 236, 344, 144, 24);
    paint(d);
    return TRUE;
  }
  // Windows sends messages before WM_INITDIALOG, when param is still null; nothing below may run
  // then.
  if (!g_dlg || !g_dlg->param) return FALSE;
  Com52Dlg& d = *g_dlg;
  switch (msg) {
    case WM_DRAWITEM: return dlg_draw_item(h, lparam);
    case WM_PAINT: dlg_obj_back_paint(&d.picture.Back(), h); return TRUE;
    case WM_MOUSEMOVE: d.entries.MouseMove(d.picture, dlg_mouse_point(lparam)); return TRUE;
    case WM_VSCROLL:
      if (d.entries.OnVScroll(h, wparam)) {
        // The rows have moved under the mouse, so the old highlight no longer belongs to the same
        // entry.
        d.entries.ForgetMark();
        paint(d);
      }
      return TRUE;
    case WM_MOUSEWHEEL:
      if (d.entries.OnWheel(h, wparam, lparam)) {
        d.entries.ForgetMark();
        paint(d);
      }
      return TRUE;
    case WM_LBUTTONUP: {
      const int k = d.entries.HitItem(dlg_mouse_point(lparam));
      // A negative index means the click hit no row.
      if (k >= 0) land_entry(h, d, k);
      return TRUE;
    }
    case WM_COMMAND:
    case WM_CLOSE: return dlg_decide_or_close(h, msg, wparam, IDC_LAND_END, &d.param->result) ? TRUE : FALSE;
    case WM_DESTROY: d.picture.Close(&g_place); return TRUE;
    default: return FALSE;
  }
}

int WindowCOM52(HWND owner, int kind, int ship, int formation) {
  COM52_PARAM p{0, kind, ship, formation};
  Com52Dlg d;
  dlg_run_modal(g_dlg, d, IDD_COM52, owner, DlgCOM52, reinterpret_cast<LPARAM>(&p));
  return p.result;
}
