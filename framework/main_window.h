// The main campaign screen's window as every module sees it: the owner of
// the reports, questions and battle screens the campaign opens. The screen
// sets it when it opens and clears it when it closes.
#pragma once

#include "platform/win32.h"

// The GAME_MAIN dialog window while the campaign runs; null otherwise.
HWND game_main_window();
void game_main_window_set(HWND window);
