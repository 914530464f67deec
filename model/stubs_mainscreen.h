// The main screen's window, the owner of the dialogs the campaign helpers
// open. The main-screen module declares and defines it in full; this
// declaration and the stand-in in stubs_mainscreen.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

// The GAME_MAIN window while the campaign runs; null otherwise.
HWND game_main_window();
