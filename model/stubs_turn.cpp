// Stand-ins until the turn engine's sighting exists: here it keeps nothing.
#include "stubs_turn.h"

void sight_scenario_start() {}
void sight_reveal_all() {}
