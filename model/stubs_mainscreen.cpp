// Stand-in until the main screen exists: the full version answers the
// GAME_MAIN dialog window while it is open. Without it there is no main
// screen, so dialogs are owned by the active window (null).
#include "stubs_mainscreen.h"

HWND game_main_window() { return nullptr; }
