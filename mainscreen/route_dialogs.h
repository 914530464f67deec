// The modeless route and target dialogs of the map input: a unit dialog
// fills the route record and opens one of them; the map clicks feed it and
// the main screen finishes the input when it ends.
#pragma once

#include "platform/win32.h"

struct rute_set_st;

// The route dialog IDD_COM04 for the unit in the record; returns the
// dialog's result so far (0 decided from the map, 1 by button, 2 cleared,
// 3 cancelled).
int WindowCOM04(HWND owner, rute_set_st* rs);
// The target dialog IDD_COM25: waits for a click on a target base.
int WindowCOM25(HWND owner, rute_set_st* rs);
