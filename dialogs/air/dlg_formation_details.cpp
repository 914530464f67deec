/*
 * Shows a formation's entries and totals without changing them. RunDlgCOM03FO takes the totals
 * once before the dialog opens, while draw reads the entries again at each redraw and shows eight
 * of them from the scroll position. The state lives on the caller's stack and is reached through
 * g_fo as long as the modal dialog runs.
 */
#include "dlg_formation_details.h"

#include "af_equip_rules.h"
#include "af_form_rules.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "dlg_common.h"
#include "dlg_kit.h"
#include "formation_drawing.h"
#include "dlg_modal.h"
#include "dlg_picture.h"
#include "resource_ids.h"

namespace {

constexpr int kRows = 8;

struct FoState {
  rute_set_st* rs = nullptr;
  ClsPictureDlg picture;
  FO_TOTALS totals;
  // The entries' rows; the dialog scrolls them by the bar only.
  DlgRowList rows{DlgRowLayout{24, 68, 511, 18, 18, kRows, IDC_FO_SCROLL}};
};
FoState* g_fo = nullptr;
DlgPlaceMemory g_place;

// Only the count that af_member_array writes to n is wanted; a record without a formation gives 0.
int entry_count(const FoState& st) {
  int n = 0;
  if (const AF_DATA* af = af_of(st.rs)) af_member_array(*af, &n);
  return n;
}

void draw(FoState& st) {
  {
    DlgBackCanvas dc(st.picture, true);
    if (!dc) return;
    const FO_TOTALS& t = st.totals;
    af_heading(dc, st.rs->mission, t.weather, t.lowest >= 4 ? -1 : t.lowest);
    const AF_DATA* af = af_of(st.rs);
    af_num(dc, af ? af->full_range : 0, 5, 424, 3);
    af_num(dc, t.all, 4, 55, 29);
    af_num(dc, t.fighters, 4, 175, 29);
    af_num(dc, t.bombers, 4, 295, 29);
    af_num(dc, t.gas, 5, 412, 29);
    int n = 0;
    const AF_MEMBER* m = af ? af_member_array(*af, &n) : nullptr;
    const int top = st.rows.First();
    // With ten entries scrolled to 4, rows 0 to 5 show entries 4 to 9 and the last two rows stay
    // empty.
    for (int r = 0; r < kRows && top + r < n; ++r) {
      const AF_MEMBER& e = m[top + r];
      // An unused entry leaves its row blank; it is still part of the count that sets the scroll
      // range.
      if (e.type == -1) continue;
      const int y = 68 + 18 * r;
      af_text(dc, ac_name(e.type), 12, 24, y);
      af_text(dc, af_loadout_label(e.equip_val), 6, 128, y);
      // Aircraft of a base formation share the record's origin. A fleet's formation can mix ships,
      // so each entry names its own, and a number outside the ship table gives an empty name.
      const char* origin = st.rs->organize_kind == 0
                               ? bs_data_get(st.rs->origin).name
                               : (e.belong_ship_val >= 0 && e.belong_ship_val < SHIP_MAX
                                      ? ship_data_get(0, e.belong_ship_val).name
                                      : "");
      af_text(dc, origin, 16, 184, y);
      for (int c = 0; c < 4; ++c) af_num(dc, e.by_class[c], 4, 320 + 40 * c, y);
      af_num(dc, e.total, 4, 480, y);
    }
  }
  st.picture.Invalidate();
}

void scroll(HWND dialog, FoState& st, WPARAM wparam) {
  if (st.rows.OnVScroll(dialog, wparam)) draw(st);
  // Gives the keyboard back to the close button, which the scroll bar could otherwise keep after a
  // click.
  SetFocus(GetDlgItem(dialog, IDC_FO_CLOSE));
}

INT_PTR CALLBACK DlgCOM03FO(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  if (g_fo == nullptr) return FALSE;
  FoState& st = *g_fo;
  switch (msg) {
    case WM_INITDIALOG: {
      const SIZE size = st.picture.Open(dialog, "COM03FO.bmp");
      g_place.Place(dialog, size);
      // The bar's 144 pixels are the height of the eight rows of 18.
      MoveWindow(GetDlgItem(dialog, IDC_FO_SCROLL), 6, 64, 13, 144, FALSE);
      st.rows.SetCount(dialog, entry_count(st));
      SetWindowTextA(dialog, "編隊詳細");
      draw(st);
      return TRUE;
    }
    case WM_PAINT:
      SetFocus(GetDlgItem(dialog, IDC_FO_CLOSE));
      st.picture.Paint();
      return TRUE;
    case WM_VSCROLL:
      scroll(dialog, st, wparam);
      return TRUE;
    case WM_RBUTTONUP:
    case WM_CLOSE:
      EndDialog(dialog, 1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_FO_CLOSE || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 1);
      return TRUE;
    case WM_DESTROY:
      // This dialog does not pass its messages to dlg_picture_message, so it has to paint and
      // close the picture itself. g_place is static and outlives the dialog, ready for the next
      // opening.
      st.picture.Close(&g_place);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunDlgCOM03FO(HWND owner, rute_set_st* rs) {
  // Without a record no dialog opens; the return value is 0 either way and tells the caller
  // nothing.
  if (rs == nullptr) return 0;
  FoState st;
  st.rs = rs;
  st.totals = fo_totals(rs);
  dlg_run_modal(g_fo, st, IDD_COM03FO, owner, DlgCOM03FO);
  return 0;
}
