/*
 * Serves the lists that end with one picked row, with the caller owning the PickList that holds
 * data, callbacks and result. WM_INITDIALOG opens the picture and sets the row count before the
 * first paint; a row click then stores pick(i) and ends the dialog. The caller must fill count,
 * draw_row and pick before opening.
 */
#include "pick_list.h"

#include <string>

#include "dlg_common.h"
#include "resource_ids.h"

namespace {

void paint(PickList& st) {
  const DlgRowLayout& r = st.look.rows;
  dlg_panel_clear(st.picture, RECT{r.left, r.top, r.right + 1, r.top + r.pitch * r.rows});
  {
    DlgBackCanvas dc(st.picture, false);
    if (!dc) return;
    for (int row = 0; row < r.rows && st.list.First() + row < st.count; ++row)
      st.draw_row(dc, st.list.First() + row, r.top + 1 + r.pitch * row);
    st.list.DrawMark(dc);
  }
  st.picture.Invalidate();
}

}  // namespace

INT_PTR pick_list_message(const PickListLook& look, PickList* state, HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    // The name comes from `look`, not from the state, because the state may be null here.
    if (lparam == 0 || !state) return dlg_param_missing(h, (std::string(look.proc) + "():WM_INITDIALOG").c_str());
    PickList& st = *state;
    st.opened = true;
    st.place.Place(h, st.picture.Open(h, st.look.picture));
    st.picture.Button(IDC_LIST_CLOSE, "btn_close02.bmp", st.look.close_x, 300, 144, 24);
    MoveWindow(GetDlgItem(h, IDC_LIST_SCROLL), 6, 25, st.look.scroll_width, 270, TRUE);
    st.list.SetCount(h, st.count);
    SetWindowTextA(h, st.look.caption);
    paint(st);
    return TRUE;
  }
  // Messages that arrive before WM_INITDIALOG find `opened` false and are left to the default
  // handling.
  if (!state || !state->opened) return FALSE;
  PickList& st = *state;
  if (dlg_list_message(h, msg, wparam, lparam, st.picture, st.list, [&] { paint(st); })) return TRUE;
  switch (msg) {
    case WM_LBUTTONUP:
      if (const int i = st.list.HitItem(dlg_mouse_point(lparam)); i >= 0) {
        st.result = st.pick(i);
        EndDialog(h, 1);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_LIST_CLOSE || LOWORD(wparam) == IDCANCEL) dlg_end_closed(h);
      return TRUE;
    case WM_DESTROY: st.picture.Close(&st.place); return TRUE;
    default: return FALSE;
  }
}
