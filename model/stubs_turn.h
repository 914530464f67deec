// Turn-engine services the scenario loader calls, declared by the turn
// engine's modules.
#pragma once

#include "diplomacy.h"   // diplo_last_set
#include "land_trans.h"  // land_trans_clear
#include "movement.h"    // fleet_range_set
// run_stop, the phase clock's stop.
#include "phase_clock.h"
#include "sighting.h"    // sight_scenario_start, sight_reveal_all
