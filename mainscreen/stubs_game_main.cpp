// Stand-in until the main screen exists: without it no campaign screen is
// open, so there is no GAME_MAIN window. A test program that needs a main
// screen defines game_main_window itself; this file holds nothing else, so
// the linker then leaves it out.
#include "game_main.h"

HWND game_main_window() { return nullptr; }
