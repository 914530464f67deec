// Stand-in until the main screen's unit-choice dialog exists: with several
// entries the player closes the list without a choice. This file holds
// nothing else, so a test program that defines WindowCOM47_2 itself
// replaces it.
#include "unit_choice.h"

int WindowCOM47_2(CLICK_UNIT_LIST* list, int formation) {
  (void)formation;
  if (list == nullptr) return -1;
  return list->count <= 1 ? list->count - 1 : -1;
}
