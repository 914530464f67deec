/*
 * Returns 0 at once and leaves the formation as it was.
 */
#include "stubs_dialogs.h"

int WindowCOM53(HWND, int, int, int) { return 0; }
