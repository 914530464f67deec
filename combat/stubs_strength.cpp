// Stand-ins until the strength sums exist: every technology factor counts
// 10 tenths (no effect) and a task force adds no anti-aircraft fire. The
// full technology table and the task-force sums replace these bodies.
#include "stubs_strength.h"

int tech_level_value(int kind, int side) {
  (void)kind;
  (void)side;
  return 10;
}

int tf_aa_get(int tf, int side) {
  (void)tf;
  (void)side;
  return 0;
}
