// The orders given on the map: the private messages through which the
// modeless route and target dialogs and the main screen tell each other
// where an input stands, and the main screen's end of them.
#pragma once

#include "platform/win32.h"

#define BTMM_SET_TARGET_END 32758        // target input ends (both ways)
#define BTMM_SET_TARGET_START 32759      // target input begins
#define BTMM_DISP_RECONNOIT_END 32760    // a search or route display ends
#define BTMM_DISP_RECONNOIT_START 32761  // a search or route display begins
#define BTMM_SET_RUTE_CANCEL 32763       // route input cancelled
#define BTMM_SET_RUTE_END 32764          // route decided (to the route dialog: decide from the map)
#define BTMM_SET_RUTE_START 32765        // route input begins

// An input dialog opened or closed: it is the program's modeless dialog
// while it is open.
void order_input_opened(HWND dialog);
void order_input_closed(HWND dialog);
