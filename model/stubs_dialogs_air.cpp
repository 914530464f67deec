// Stand-in until the air and base dialogs exist: the full version runs the
// modal base command dialog and returns its command result. Here the dialog
// is closed at once, as by the player, with result 0.
#include "stubs_dialogs_air.h"

int WindowBASE(HWND owner, int base, rute_set_st* context) {
  (void)owner;
  (void)base;
  (void)context;
  return 0;
}
