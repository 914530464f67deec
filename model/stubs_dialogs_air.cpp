// Stand-in until the air and base dialogs exist: the full version runs the
// modal base command dialog and returns its command result. Here the dialog
// is closed at once, as by the player, with result 0.
#include "stubs_dialogs_air.h"

#include "air_formation.h"
#include "records.h"
#include "stub_calls.h"

int WindowBASE(HWND owner, int base, rute_set_st* context) {
  (void)owner;
  (void)base;
  (void)context;
  stub_call("WindowBASE");
  return 0;
}

// Stand-in: the list closes at once.
int WindowCarryList(HWND owner, int side, int cls, int ship, int submarine) {
  (void)owner;
  (void)side;
  (void)cls;
  (void)ship;
  (void)submarine;
  return 0;
}

// Stand-in: the setting is cancelled.
int WindowCOM60(HWND owner, BS_DATA* base, SHIP_DATA* ship) {
  (void)owner;
  (void)base;
  (void)ship;
  return 0;
}
