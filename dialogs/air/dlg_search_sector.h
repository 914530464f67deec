// The search sector's composition on IDD_COM03: from a base (WindowCOM03S /
// DlgCOM03S), where deciding sets the radius and the sector takes off, and
// from one ship of a task force (WindowCOM03_3S / DlgCOM03_3S), where the
// ship's aircraft join the sector and the fleet's sector editor launches it.
#pragma once

#include "platform/win32.h"
#include "route_record.h"

// 1 when a formation was decided, 0 when cancelled (or the record's
// mission is not search, or the dialog could not run).
int WindowCOM03S(HWND owner, rute_set_st* rs, int sector);
// Always 0; the sector and the candidate's state bit 0 tell what the player
// did.
int WindowCOM03_3S(HWND owner, rute_set_st* rs, int candidate, int sector);
