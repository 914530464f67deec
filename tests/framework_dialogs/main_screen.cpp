// These test programs stand in for the main screen with a plain window:
// game_main_window answers the window a test opened, so the timed-close
// rule can be seen with and without a campaign screen.
#include "dlg_test_fixture.h"

namespace dlgtest {
HWND g_main_screen = nullptr;
}
