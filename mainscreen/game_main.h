// The main campaign screen GAME_MAIN as other modules see it: its window,
// the owner of the reports and questions the campaign shows, and the sign
// that a campaign is running (the message windows close themselves only
// then).
#pragma once

#include "platform/win32.h"

// The GAME_MAIN dialog window while the campaign runs; null otherwise.
HWND game_main_window();
