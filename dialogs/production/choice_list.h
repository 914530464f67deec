// The choice lists the production screens open for one order (the plant's
// type choice, the shipyard's ship lists, buildable classes and merchant
// types): one pane of rows, a click on a row chooses it, the list's cancel
// buttons end it with result 0.
#pragma once

#include <functional>
#include <initializer_list>

#include "dlg_kit.h"
#include "screen_endings.h"

// A choice list's pane drawn again: `pane` cleared from the clean picture,
// its `rows` visible rows (`row` draws item `item` with its texts at `y`,
// one below the row's top, rows 18 pixels apart), then the mark.
inline void choice_list_paint(ClsPictureDlg& picture, const DlgRowList& list, const RECT& pane, int rows,
                              const std::function<void(HDC dc, int item, int y)>& row) {
  dlg_panel_clear(picture, pane);
  {
    DlgBackCanvas dc(picture, false);
    if (!dc) return;
    for (int i = 0; i < rows && list.First() + i < list.Count(); ++i) row(dc, list.First() + i, pane.top + 1 + 18 * i);
    list.DrawMark(dc);
  }
  picture.Invalidate();
}

// The messages every choice list answers alike: those of dlg_list_message
// (the right button among them only where `right_closes`), a click on a row
// of the list (`choose` gets its item), and the endings of
// production_screen_message: the buttons `cancels` (the cancel key among
// them) and the close box ending the list with result 0 as closed, the
// picture kept in `place` when the window goes. True when the
// message was one of them. `State` holds `result`, `picture` and `list`.
template <class State>
bool choice_list_message(HWND h, UINT msg, WPARAM wparam, LPARAM lparam, State& d, DlgPlaceMemory& place,
                         std::initializer_list<int> cancels, bool right_closes,
                         const std::function<void()>& repaint, const std::function<void(int)>& choose) {
  if ((right_closes || msg != WM_RBUTTONUP) && dlg_list_message(h, msg, wparam, lparam, d.picture, d.list, repaint))
    return true;
  switch (msg) {
    case WM_LBUTTONUP:
      if (const int i = d.list.HitItem(dlg_mouse_point(lparam)); i >= 0) choose(i);
      return true;
    default: return production_screen_message(h, msg, wparam, lparam, d.picture, place, cancels, &d.result, 0);
  }
}
