// Turn-engine services the scenario loader calls. The turn engine's module
// declares and defines them in full; these declarations and the stand-in
// bodies in stubs_turn.cpp are replaced by it.
#pragma once

#include "diplomacy.h"   // diplo_last_set
#include "land_trans.h"  // land_trans_clear
#include "movement.h"    // fleet_range_set
// run_stop, the phase clock's stop.
#include "phase_clock.h"

// Start of a campaign: both detection masks, the two further sighting words
// and the formation-spotted bits cleared, every base seen.
void sight_scenario_start();
// Fog of war off: every base seen, the first detection mask full, the two
// further sighting words 0, so the player sees every enemy unit.
void sight_reveal_all();
