// Weak stand-ins: the full table of technology factors and the task-force
// sums take over as soon as they are linked in.
#include "stubs_strength.h"

__attribute__((weak)) int tech_level_value(int kind, int side) {
  (void)kind;
  (void)side;
  return 10;
}

__attribute__((weak)) int tf_aa_get(int tf, int side) {
  (void)tf;
  (void)side;
  return 0;
}
