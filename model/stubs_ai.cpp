// Stand-ins until the computer opponent exists: the full versions weigh the
// types by their worth to the carrier or base. Here the first 16 non-empty
// stacks are kept in their order and the rest of `out` is emptied.
#include "stubs_ai.h"

namespace {
void keep_first(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]) {
  int o = 0;
  for (int i = 0; i < 32 && o < AC_STACK_MAX; ++i)
    if (work[i].type != 255) out[o++] = work[i];
  for (; o < AC_STACK_MAX; ++o) out[o] = AC_STACK{255, {0, 0, 0, 0, 0, 0, 0}};
}
}  // namespace

void aircraft_del_think(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]) {
  keep_first(work, out);
}
void aircraft_del_think_home(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]) {
  keep_first(work, out);
}

// Stand-in: the full version weighs the neighbours and moves the garrison;
// here it stays.
void retreat_base_think(int base, const int neighbours[5]) {
  (void)base;
  (void)neighbours;
}
