// The one reset before a new campaign: everything a campaign leaves behind
// outside what a scenario load overwrites goes back to its state at program
// start, so a second campaign of a run plays as the first after a start.
#pragma once

// Clears the tables (the options back to their defaults, the member pool
// empty), the sighted bits and the bases seen, the diplomacy memory, the
// event fire counters, the land transports under way, the interception
// table, the map view, the start bonuses and the ending file, the
// loader's kept names, and the run control (stopped, nothing run, not
// ended, no load pending). The settings (ENV_SETTING) are the player's for
// the whole run and stay; so do the developer switches.
void game_state_reset();
