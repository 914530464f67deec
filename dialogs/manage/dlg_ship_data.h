// The ship-class data sheet (IDD_DATA): a surface or submarine class's
// picture, its figures from the class record, its nation and description,
// the movie when there is one; opened for a class it steps through every
// class of the side, opened for a ship it names the ship.
#pragma once

#include "platform/win32.h"

// kind 3 (submarine) when the flag is set, else the class record's kind.
void ship_sheet_open(HWND owner, int side, int submarine, int cls, int ship);
// Runs the sheet for (side, class, kind); `ship` -1 for a class view.
void WindowShipData(HWND owner, int side, int cls, int ship, int kind);

INT_PTR CALLBACK DlgShipData(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
