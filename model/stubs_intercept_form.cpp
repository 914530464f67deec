// Stand-in until the air and base dialogs exist: the player closes the
// interception order and nobody takes off. This file holds nothing else, so
// a test program that defines intercept_form_open itself replaces it.
#include "stubs_dialogs_air.h"

int intercept_form_open(int detector, int kind, int percent) {
  (void)detector;
  (void)kind;
  (void)percent;
  return -1;
}
