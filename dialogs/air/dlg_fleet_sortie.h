// The fleet sortie dialog IDD_COM46 (WindowCOM46 / DlgCOM46): the fleet's
// candidate ships and the formation's aircraft; a click on a ship opens the
// formation dialog for that ship (WindowMFT / DlgMFT on IDD_AIR_FORMATION).
#pragma once

#include "platform/win32.h"
#include "route_record.h"

// 1 when the formation was launched (the candidate list stays with the
// record), else 0 (the list freed).
int WindowCOM46(HWND owner, rute_set_st* rs, int pct);
// Always 0; the candidate's state bit 0 follows the ship's part.
int WindowMFT(HWND owner, int pct, rute_set_st* rs, int candidate);

// The opening of both dialogs of IDD_COM46: the record must come from a
// fleet (a base's says so in a box captioned `caller`) and its candidate
// ships are listed (WindowCOM46subCOM). False when the dialog is not to
// open.
bool com46_candidates(HWND owner, rute_set_st* rs, const char* caller);

struct DlgRowLayout;
// The candidate rows of IDD_COM46 in both its dialogs: sixteen rows of 18
// pixels from (22, 25) to x 320, scrolled by IDC_COM46_SCROLL.
DlgRowLayout com46_row_layout();
// The rectangle the fleet sortie inverts under the mouse.
RECT com46_row_rect(int row, int ox, int oy);

struct AC_STACK;
// The whole picture of the fleet sortie dialog (also the fleet search
// sector's editor): heading, candidates from `first`, the formation's
// stacks.
void com46_draw(HDC dc, const rute_set_st* rs, int first, const AC_STACK* list, int pct, int route);
