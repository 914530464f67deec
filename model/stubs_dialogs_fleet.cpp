// Stand-in until the fleet dialogs exist: the full version shows the base
// information dialog modally. Here it closes at once.
#include "stubs_dialogs_fleet.h"

int RunDlgCOM19(int base) {
  (void)base;
  return 0;
}
