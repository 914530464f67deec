// The lists the main screen's buttons open to pick one thing from (the
// fleet list, the own-ship list): one pane of rows under a picture, scrolled
// by its bar and the wheel, the row under the mouse marked. A click on a row
// ends the dialog with 1 and the row's pick; the close button, the cancel key
// and the right button end it as closed, picking nothing (-1).
#pragma once

#include <functional>

#include "dlg_kit.h"

// What one such list looks like.
struct PickListLook {
  const char* proc;     // the dialog procedure's name, for the missing-parameter box
  const char* picture;  // the background
  const char* caption;
  int close_x;          // the left edge of the close button (144 x 24 at y 300)
  int scroll_width;     // the scroll bar at (6, 25), 270 high
  DlgRowLayout rows;    // the pane's rows
};

struct PickList {
  explicit PickList(const PickListLook& l, DlgPlaceMemory& p) : look(l), place(p), list(l.rows) {}

  const PickListLook& look;
  DlgPlaceMemory& place;  // where the dialog stood when it last closed
  int count = 0;
  // Draws row `item` of the list with its top text line at y.
  std::function<void(HDC dc, int item, int y)> draw_row;
  // What picking row `item` returns.
  std::function<int(int item)> pick;
  int result = -1;

  ClsPictureDlg picture;
  DlgRowList list;
  bool opened = false;
};

// The procedure of the pick list `look` whose state `st` names while it is
// open; the dialog's WM_INITDIALOG parameter must be its parameter block.
INT_PTR pick_list_message(const PickListLook& look, PickList* st, HWND h, UINT msg, WPARAM wparam, LPARAM lparam);
