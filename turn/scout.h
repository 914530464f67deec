// The scout cycle at the end of every phase: the search formations of bases
// and task forces (twelve sectors each) land on their base or their ships,
// the aircraft of ships and bases are repaired, the per-phase marks of
// fleets, submarine fleets and bases are cleared, and every sector takes off
// again with the aircraft, gasoline and crews it needs. A sector that cannot
// be manned is dissolved.
#pragma once

#include "records.h"

// Per cent of the aircraft repaired at levels 1-6 that become serviceable.
constexpr int AC_REPAIR_SHARE[7] = {0, 100, 81, 62, 50, 37, 25};

void scout_cycle();

// Repairs a 16-entry stack list within `budget` (aircraft types of `side`);
// returns the budget left.
int ac_repair(int side, int budget, AC_STACK stacks[AC_STACK_MAX]);
// A ship's aircraft with its class's repair capacity, pass after pass until
// a pass spends nothing.
void ac_repair_ship(int side, int ship);
// One pass over a base's aircraft with its repair budget.
void ac_repair_base(int base);
// A base's repair work per phase: maintenance troops x 2000.
int bs_repair_budget_get(int base);

void base_scout_landing(int base);
void fleet_scout_landing(int side, int fleet);
void base_scout_part_takeoff(int base, int sector);
void fleet_scout_part_takeoff(int side, int fleet, int sector);

// Lands the task force's search formations and clears its twelve sectors
// (entering port, a transport fleet disbanded, fleets merged).
void fleet_scout_end(int side, int fleet);
// scout_clear, the sectors cleared without landing, is the records'
// (fleet_ops.h).
// Not built: reports itself to the debugger output and in a "CHECK" box and
// changes nothing.
void scout_re_set();
