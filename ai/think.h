// The computer side's thinking at the fixed points of a phase and a turn.
//
// The phase thinking plans for the Allied nations 2 (United States navy),
// 3 (United States army), 4 (Britain), 5 (Soviet Union) and 6 (China), in
// that order. Everything it decides is written into the tables (land
// orders, formations, waypoints, mission triples); nothing is kept here
// between phases.
#pragma once

#include "records.h"

// Before the air inning: air strikes, fleet operations, land attacks, each
// while its developer switch is exactly 1.
void think_phase();
// End of the turn: the Allied supply transports of this turn.
void trans_think_af();
// Every 60 turns: the ready Allied crews placed at the home bases.
void home_base_aircrew();

// Developer switches of the phase thinking (memory only, never saved);
// 1 at program start. `think_all_off` of the phase clock stops all of it.
extern i16 think_air_on;
extern i16 think_fleet_on;
extern i16 think_land_on;

// ---- nations and their slots -------------------------------------------------

constexpr int NATION_US_NAVY = 2;
constexpr int NATION_US_ARMY = 3;
constexpr int NATION_BRITAIN = 4;
constexpr int NATION_SOVIET = 5;
constexpr int NATION_CHINA = 6;

// How many nations think from nation 2 on: 2 (navy and army) in scenario
// kind 2, else all five.
int think_nation_count(int scn_kind);
// True when the nation is at war: the Soviet Union by war-flag bit 0, the
// other nations by bit 1.
bool think_at_war(int nation);
// The nation's task-force slots first..last (last < first: none, as for
// China); false for a nation outside 2-6.
bool think_tf_slots(int nation, int* first, int* last);
// The internal error for a nation outside its range, in a box captioned
// "ERROR" over the active window: "<file>(<line>):指定国 ERROR " and, with
// `with_nation`, the nation in brackets.
void think_nation_error(const char* file, int line, int nation, bool with_nation);

// ---- land attacks ----------------------------------------------------------------

// New land orders a nation may make in one phase, bases and fleets
// together; 0 outside 2-6.
int land_order_limit(int nation);
// The land-attack arithmetic of one base against one neighbour, with the
// supply option on or off:
//   defence D = troops + min(troops, defences / 5) (+ min(troops, ammo / 2))
//   free troops F = own troops - reserve, attack A = F (+ min(F, own ammo / 2))
// and the attack is ordered when D < A / 3.
int land_defence(int troops, int defences, int ammo, bool supply);
int land_attack_power(int free_troops, int own_ammo, bool supply);
bool land_attack_ordered(int defence, int attack);
// The reserve a base keeps back when it attacks `target`: the largest
// troop count of its other Japanese road neighbours, at least 5, at most
// its own troops.
int land_reserve(int base, int target);
// Weather codes under which troops attack a base over land (0, 1, 3, 4, 5)
// and land from the sea (0, 3).
bool land_weather_ok(int code);
bool landing_weather_ok(int code);

// The land-attack planning of one phase: attacks from Allied bases along
// the roads, landings of the task forces lying at Japanese bases.
void think_land();
