// Stand-in until the unit-choice dialog exists: one unit is taken at once;
// with several the player closes the list without a choice. Alone in its
// file, like the bombing-target choice, so that a test program may answer
// the choice itself.
#include "unit_choice.h"

int WindowCOM47(CLICK_UNIT_LIST* list) {
  if (list == nullptr) return -1;
  return list->count <= 1 ? 0 : -1;
}
