// Movement calculation: where a unit is after one step of an inning and what
// the step costs.
//
// An air step moves a formation about speed / 6 km, re-aiming at its first
// waypoint ten times on the way; a fleet step is one hour of sea time at the
// fleet's speed in knots (1 knot = 1,852 m). Fleets spend heavy oil (supply
// rule on) or range (off) for every hour at sea, and a ship whose range
// reaches 0 sinks. All arithmetic is integer and truncates toward zero where
// the rule places its divisions; bearings and the scaled sine and cosine
// come from geometry.h.
#pragma once

#include "records.h"

// ---- waypoints ---------------------------------------------------------------------

// A route of WAYPOINT_MAX points; an unused point is -1, -1.
bool way_has_first(const WAYPOINT* way);
// Every point unused.
void way_clear(WAYPOINT* way);
// The first point reached: every point moves up one place, the last one
// becomes unused.
void way_shift(WAYPOINT* way);

// ---- positions ---------------------------------------------------------------------

// The formation's position after one air step towards its first waypoint.
void af_step_pos(int formation, WAYPOINT* out, int side);
// A task force's or submarine fleet's position after one hour towards its
// first waypoint. An Allied submarine fleet always makes 9 knots on its
// route.
void tf_step_pos(int tf, WAYPOINT* out, int side);
void sf_step_pos(int sf, WAYPOINT* out, int side);
// The same towards a pursued fleet's position; a pursuing submarine fleet
// covers eight ninths of its hourly distance at its own speed.
void tf_pursuit_pos(int tf, WAYPOINT target, WAYPOINT* out, int side);
void sf_pursuit_pos(int sf, WAYPOINT target, WAYPOINT* out, int side);

// One air step for every airborne formation whose interception entry is -1:
// range left changes by the distance gained, a formation that reaches its
// waypoint takes it and goes on to the next one, and one with no waypoint
// left ends its flight (af_return_home).
void af_move_step(const int intercept[SIDES][AF_MAX]);

// ---- fuel and range ----------------------------------------------------------------

// One hour at sea for every ship of a task force (or transport fleet) at
// sea: oil spent by the class consumption at the fleet's speed (supply rule
// on) or range (off); a ship left without range sinks (the player is told
// of his own). Range, speed and aircraft of the fleet are recomputed.
void tf_fuel_use(int tf, int side);
// The same for a submarine fleet. A class without consumption data spends
// nothing (reported to the debugger output).
void sf_fuel_use(int sf, int side);

// The smallest class full range among the task force's ships; 40,000 when
// it has none.
int tf_min_full_range(int tf, int side);
// At-sea supply in the last fleet step: tankers' heavy oil and gasoline
// into the ships that lack them (supply rule on), or, with the rule off, a
// tanker in the fleet restores every ship's range to its class full range.
void tf_sea_supply(int tf, int side);

// Initial ranges at scenario load: every ship's range from its oil, and the
// fleet's range word the smallest of them (0 without ships). Kind 0 task
// force, 1 submarine fleet. A class without consumption data gives range 0.
void fleet_range_set(int fleet, int kind, int side);

// ---- weather -----------------------------------------------------------------------

// Every skill class below the lowest that may fly in the weather at the
// formation loses its aircraft, counted in both loss records of the side
// with their crews; an emptied formation is reset.
void af_weather_crash(int formation, int side);
