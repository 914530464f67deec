// Stand-in until the air and base dialogs exist: the full version runs the
// modal base command dialog and returns its command result. Here the dialog
// is closed at once, as by the player, with result 0.
#include "stubs_dialogs_air.h"

#include "air_formation.h"
#include "records.h"

int WindowBASE(HWND owner, int base, rute_set_st* context) {
  (void)owner;
  (void)base;
  (void)context;
  return 0;
}

// Stand-in: the player marks nothing, so the first 16 entries are kept.
void WindowCOMNEW1(AC_STACK* work, AC_STACK* out, HWND owner) {
  (void)owner;
  int o = 0;
  for (int i = 0; i < 32 && o < AC_STACK_MAX; ++i)
    if (work[i].type != 255) out[o++] = work[i];
  for (; o < AC_STACK_MAX; ++o) out[o] = AC_STACK{255, {0, 0, 0, 0, 0, 0, 0}};
}

// Stand-in: the dialog closes at once; the stance and target stay.
void WindowShipAttack(int tf) { (void)tf; }

// Stand-in: the dialog is cancelled.
int WindowShipbom(int index, int fleet, int submarine) {
  (void)index;
  (void)fleet;
  (void)submarine;
  return -1;
}

// Stand-in: the player keeps the target the formation was sent out with; a
// formation sent out without one (byte outside 1-5) cancels.
int WindowBaseBom(int formation, int base) {
  (void)base;
  if (formation < 0 || formation >= AF_MAX) return 0;
  const int target = af_data_get(0, formation).base_target;
  return target >= 1 && target <= 5 ? 1 : 0;
}

// Stand-in: the search-unit status does not start.
int WindowSearchEnemy(HWND owner, rute_set_st* rs) {
  (void)owner;
  (void)rs;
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
