// The battle screens of the land, submarine, fleet and bombardment battles,
// the land-battle command dialog and the loss summary. The openers are
// declared in battle_openers.h (and WindowBAT05 here).
#pragma once

#include "battle_openers.h"
#include "platform/win32.h"

// The land-battle command dialog: 0 go on (1105), 1 stop (1106).
int WindowBTLCOM(HWND owner, int round);
// The loss summary on IDD_BAT09: mode 0 both sides from their own sunk
// lists, mode 1 one side from the single list. Returns 1.
int WindowBAT09(HWND owner, int mode, int side);
// Ships of a sunk list (up to its first -1) in a summary row: row type 13
// the submarines, any other the ships of that class ship type.
int ships_lost_count(const short* list, int row_type, int side);
// The summary's rows: the ship type each counts, in row order.
extern const int bat09_row_types[14];

INT_PTR CALLBACK DlgBAT05(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT07(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT08(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT17(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBAT09(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBTLCOM(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
