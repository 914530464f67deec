// What the fleet organisation and the leg cargo dialogs draw alike: the
// base's name and fuel stocks, and eight rows of ships (type, class, name,
// state) from y 70, with one scroll bar.
#pragma once

#include <functional>
#include <string>

#include "dlg_kit.h"
#include "platform/win32.h"

// The rows: x 34-309, 18 pixels from y 70, eight visible, scroll bar 1170.
DlgRowLayout ship_rows_layout();
// The scroll bar moved to (18, 70), 15 x 145, and the count set.
void ship_rows_open(HWND dialog, DlgRowList& list, int count);
// The base's name at (102, 28); with the supply rule its heavy oil and
// gasoline at (78, 221) and (78, 238).
void ship_rows_base(HDC dc, int base);
// Visible row r: the ship's type name ("潜水艦" for a submarine), class
// name, name and state, in `colour`.
void ship_rows_draw(HDC dc, int r, int ship, bool submarine, COLORREF colour);
// The whole picture drawn again: the base (ship_rows_base), the visible
// rows of the `count` in the list (`row` draws item `item` in row r), then
// `more` on the same canvas; the mark forgotten.
void ship_rows_paint(ClsPictureDlg& back, DlgRowList& rows, int base, int count,
                     const std::function<void(HDC dc, int r, int item)>& row, const std::function<void(HDC dc)>& more);
// "%s : %s 編成" with the base's and the fleet's names.
std::string ship_rows_title(int base, const char* fleet_name, int name_size);
