// Stand-ins until the management dialogs exist: the plant screen, the crew
// placement and the damage report open nothing.
#include "stubs_dialogs_manage.h"

void WindowAcPlant(HWND, int, int) {}
void WindowPIL02(HWND, int) {}
void WindowSonngai(HWND) {}
