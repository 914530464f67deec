// Stand-in until the fleet dialogs exist: the full version shows the base
// information dialog modally. Here it closes at once.
#include "stubs_dialogs_fleet.h"

int RunDlgCOM19(int base) {
  (void)base;
  return 0;
}

// Stand-in: the full version shows the retreat messages or the choice and
// moves the garrison; here nothing moves.
int WindowCOMNEW2(int base, const int candidates[5], HWND owner) {
  (void)base;
  (void)candidates;
  (void)owner;
  return 0;
}
