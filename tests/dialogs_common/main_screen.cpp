// These test programs stand in for the main screen: game_main_window
// answers the window a test opened, so the timed-close rule can be seen
// with and without a campaign screen.
#include "dlg_test_fixture.h"
#include "game_main.h"

namespace dlgtest {
HWND g_main_screen = nullptr;
}

HWND game_main_window() { return dlgtest::g_main_screen; }
