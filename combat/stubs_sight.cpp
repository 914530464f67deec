/*
 * Ignores the base number and changes no state.
 */
#include "stubs_sight.h"

void bs_seen_mark(int) {}
