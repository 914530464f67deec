// Stand-ins until the management dialogs exist: the plant screen and the
// crew placement open nothing.
#include "stubs_dialogs_manage.h"

void WindowAcPlant(HWND, int, int) {}
void WindowPIL02(HWND, int) {}
