// Clears the sectors without landing; the full version first brings the
// aircraft and crews back aboard.
#include "stubs_scout.h"

#include "stubs_turn_capture.h"

void fleet_scout_end(int side, int fleet) { scout_clear(side, 1, fleet); }
