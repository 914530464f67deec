// Stand-ins until the management dialogs exist: no plant counts as having
// free capacity, and the plant screen, the crew placement and the damage
// report open nothing.
#include "stubs_dialogs_manage.h"

int ac_plant_cap_left(int) { return 0; }
void WindowAcPlant(HWND, int, int) {}
void WindowPIL02(HWND, int) {}
void WindowSonngai(HWND) {}
