// Stand-ins until the turn engine exists. The full versions compute the
// fleet ranges, keep the land transports, the diplomacy memory and the
// sighting bits; here fleet_range_set only sets the fleet's
// range word to 0 for an empty fleet, the rest keeps nothing.
#include "stubs_turn.h"

#include "campaign_state.h"

void fleet_range_set(int fleet, int kind, int side) {
  if (kind == 0) {
    TF_DATA& f = campaign().tf[side_of(side)][fleet];
    if (f.list_head[0] < 0 && f.list_head[1] < 0 && f.list_head[2] < 0) f.range = 0;
  } else {
    SF_DATA& f = campaign().sf[side_of(side)][fleet];
    if (f.list_head < 0) f.range = 0;
  }
}
void sight_scenario_start() {}
void sight_reveal_all() {}
