// The Allied air-strike planning of a phase: for each nation at war the
// Japanese bases and fleets within its strike radius are scored, and the
// best are attacked by formations from the Allied base or task force with
// the greatest striking power; from the fourth phase of a turn on aircraft
// also move forward along fixed chains of Allied bases. The formations are
// ordinary side-1 records the air inning flies.
#pragma once

#include "records.h"

// ---- planning tables ----------------------------------------------------------------

// The nation's strike radius in world units at the turn: of its three
// {radius, from turn} pairs the last whose from-turn is not after the turn;
// 0 for a nation outside 2-6.
int strike_radius(int nation, int turn);
// Strikes a nation launches per phase, and the formations it sends out in
// a phase (strikes and transfers together), by scenario kind; 0 for a
// nation that does not plan in the kind.
int strike_limit(int scn_kind, int nation);
int formation_cap(int scn_kind, int nation);

// Forward chains: rows of 12 values, up to 11 bases from the rear to the
// front (the first -1 ends the row) and, in the twelfth value, the index of
// the row's last base. Kinds 0 and 1 have 10 rows, kind 2 10, kind 3 19.
constexpr int CHAIN_LEN = 12;
int forward_chain_count(int scn_kind);
// Row `row` of the kind's table; null outside it.
const i16* forward_chain(int scn_kind, int row);
// The rows a nation works, first..last (last < first: none).
void nation_chains(int scn_kind, int nation, int* first, int* last);
// The last index of the row's leading run of bases not held by Japan
// (-1 when the first base is Japanese; 10 when all eleven qualify).
int chain_front_index(const i16 row[CHAIN_LEN]);

// ---- target lists --------------------------------------------------------------------

struct StrikeTarget {
  int index;  // base or Japanese fleet, -1 empty
  int score;  // -1 empty
};
constexpr int STRIKE_TARGETS = 4;
void strike_targets_clear(StrikeTarget list[STRIKE_TARGETS]);
// Inserts before the first entry whose score the new one strictly exceeds
// (the rest move down, the last falls off); a score not above `floor`
// never enters.
void strike_target_insert(StrikeTarget list[STRIKE_TARGETS], int index, int score, int floor);

// ---- values ---------------------------------------------------------------------------

// Shortest distance from a Japanese base (kind 0) or task force (kind 1) to
// a base of the nation with no formation out, or to one of the nation's
// active task forces that has not launched this phase; 32767 when none. A
// nation outside 2-6 gives the error box and 32767.
int near_dist(int target, int kind, int nation);
// Striking power of a base or of a task force's intact and lightly
// damaged carriers over a distance for purpose 2 (a base) or 3 (a fleet):
// ready aircraft x first x third attack value of the chosen loadout.
long long bs_bompow_get(int base, int distance, int side, int purpose);
long long tf_bompow_get(int tf, int distance, int side, int purpose);
// The strongest Allied source within the radius of the target (kind 0 a
// base, 1 a Japanese fleet): bases first, a task force must beat them
// strictly. Returns the base or task force and sets *from_fleet and
// *distance; -1 when no source has power above 0 (or the nation is outside
// 2-6, with the error box).
int max_acpow(int kind, int target, int nation, int radius, int* from_fleet, int* distance);
// Scores of a base and a Japanese fleet as targets, each with one draw.
int bs_target_value(int base);
int tf_target_value(int tf);
// 1000 when an active Allied task force 0-14 covers the target: mission 1
// with argument 1 the base (kind 0), mission 3 with argument 1 the fleet
// (kind 1); else 0.
int mission_target_bonus(int target, int kind);

// ---- formations -----------------------------------------------------------------------

// One strike at a Japanese base or fleet; the side-1 formation, -1 when
// none flew.
int air_form_atkbs(int target, int nation, int radius);
int air_form_atktf(int target, int nation, int radius);
// One transfer formation between Allied bases; its index or -1.
int air_form_trans(int from, int to);
// Takes a fleet-launched formation's aircraft out of its origin ships'
// ready counts; a member whose type is no longer aboard is dropped.
void ac_bufset_af(int formation);

// The air-strike planning of one phase.
void air_strike_think();
