/*
 * Keeps both start bonuses in one array; setting any other index does nothing.
 */
#include "options.h"

namespace {
int g_start_bonus[2] = {0, 0};
}

int start_bonus_get(int which) { return which == 0 || which == 1 ? g_start_bonus[which] : 0; }

void start_bonus_set(int which, int value) {
  if (which == 0 || which == 1) g_start_bonus[which] = value;
}
