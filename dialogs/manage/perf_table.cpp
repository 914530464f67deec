/*
 * Runs one modal dialog for whichever PERF_TABLE it is given; the table's callbacks supply the
 * rows, their drawing and the click action. perf_table_run hands its stack state to dlg_run_modal
 * along with g_st, through which the dialog procedure reaches it. A side change goes through
 * set_side, which rebuilds the list before painting, because the drawn and clicked row numbers
 * refer to the list built last.
 */
#include <string>

#include "dlg_common.h"
#include "dlg_kit.h"
#include "perf_tables.h"
#include "resource_ids.h"

namespace {

struct PerfState {
  const PERF_TABLE* table = nullptr;
  int side = 0;
  ClsPictureDlg picture;
  kvCBitmapButton* japan = nullptr;
  kvCBitmapButton* allied = nullptr;
  DlgRowList list;
};
PerfState* g_st = nullptr;
// One remembered position per template: slot 0 for IDD_ICH07, slot 1 for the other table.
DlgPlaceMemory g_place[2];

void paint(PerfState& st) {
  dlg_panel_clear(st.picture, RECT{22, 52, st.table->right + 1, 52 + 18 * 12});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    // Stops at the twelfth row or the end of the list, whichever comes first; with First() 5 and
    // 10 items, rows 5 to 9 are drawn at y 53 to 125.
    for (int r = 0; r < 12 && st.list.First() + r < st.list.Count(); ++r)
      st.table->draw_row(dc, st.list.First() + r, 53 + 18 * r);
    st.list.DrawMark(dc);
  }
  st.picture.Invalidate();
}

void set_side(HWND h, PerfState& st, int side) {
  st.side = side;
  if (st.japan) st.japan->SetPressed(side == 0 ? 1 : 0);
  if (st.allied) st.allied->SetPressed(side == 1 ? 1 : 0);
  InvalidateRect(GetDlgItem(h, IDC_SIDE_JAPAN), nullptr, FALSE);
  InvalidateRect(GetDlgItem(h, IDC_SIDE_ALLIED), nullptr, FALSE);
  st.list.SetCount(h, st.table->build(side));
  paint(st);
}

INT_PTR CALLBACK DlgPerfTable(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // A missing state or a null lparam only brings up the error box, named after the table when
    // one is known.
    if (lparam == 0 || !g_st) {
      const char* caption = g_st && g_st->table ? g_st->table->proc_name : "DlgICH07";
      return dlg_param_missing(h, (std::string(caption) + "():WM_INITDIALOG").c_str());
    }
    PerfState& st = *g_st;
    g_place[st.table->template_id == IDD_ICH07 ? 0 : 1].Place(h, st.picture.Open(h, st.table->picture));
    st.japan = st.picture.Button(IDC_SIDE_JAPAN, "ich07_btn01.bmp", 20, 4, 96, 24);
    st.allied = st.picture.Button(IDC_SIDE_ALLIED, "ich07_btn02.bmp", 124, 4, 96, 24);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 6, 52, 15, 216, TRUE);
    st.list.SetLayout(DlgRowLayout{22, 52, st.table->right, 18, 18, 12, IDC_LIST_SCROLL});
    SetWindowTextA(h, st.table->caption);
    set_side(h, st, st.side);
    return TRUE;
  }
  if (!g_st) return FALSE;
  PerfState& st = *g_st;
  if (dlg_list_message(h, msg, wparam, lparam, st.picture, st.list, [&] { paint(st); })) return TRUE;
  switch (msg) {
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      if (!st.table->palette) return FALSE;
      SetWindowLongPtrA(h, DWLP_MSGRESULT, dlg_palette_message(h));
      return TRUE;
    case WM_LBUTTONUP:
      if (const int i = st.list.HitItem(dlg_mouse_point(lparam)); i >= 0) st.table->open(h, st.side, i);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SIDE_JAPAN:
          if (st.side != 0) set_side(h, st, 0);
          return TRUE;
        case IDC_SIDE_ALLIED:
          if (st.side != 1) set_side(h, st, 1);
          return TRUE;
        case IDCANCEL: dlg_end_closed(h); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      st.picture.Close(&g_place[st.table->template_id == IDD_ICH07 ? 0 : 1]);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int perf_table_run(const PERF_TABLE& table, HWND owner, int side) {
  PerfState st;
  st.table = &table;
  // Any side other than 1 opens as side 0, so build and the buttons get just these two values.
  st.side = side == 1 ? 1 : 0;
  dlg_run_modal(g_st, st, table.template_id, owner, DlgPerfTable, 1);
  return st.side;
}
