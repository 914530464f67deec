// Stand-in: the player confirms at once and no passenger crews are taken.
#include "stubs_base_cmd.h"

int WindowCOM07(HWND owner, int formation, int base) {
  (void)owner;
  (void)formation;
  (void)base;
  return 1;
}
