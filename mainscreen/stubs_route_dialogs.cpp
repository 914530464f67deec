// Stand-ins until the route and target dialogs exist: no dialog opens, so
// the route input never starts. The count of openings lets tests see the
// route input asked for.
#include "route_dialogs.h"

int g_route_dialog_opens = 0;

int WindowCOM04(HWND owner, rute_set_st* rs) {
  (void)owner;
  (void)rs;
  ++g_route_dialog_opens;
  return 1;
}

int WindowCOM25(HWND owner, rute_set_st* rs) {
  (void)owner;
  (void)rs;
  return 0;
}
