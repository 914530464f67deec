// The turn engine's state of a newly loaded scenario, started from its
// tables once the loader has built the lists (the loader calls it through
// record_hooks().scenario_start).
#pragma once

// No land transports, the run stopped, the sighting reset (all revealed
// without fog), every fleet's range from its oil, and the last diplomacy
// state taken from the war flags as loaded.
void turn_scenario_start();
