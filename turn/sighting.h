// Sighting and detection.
//
// With the fog-of-war option on each side sees only what its bases, fleets,
// submarines and search formations find; with it off every formation, task
// force and base counts as sighted. The sighted bits below are program-wide
// and saved with the game; the map rendering and the innings read them.
// Detection radii grow with the detecting side's radar (technology 2,
// counted up to 500).
#pragma once

#include "records.h"

// Formation k of side s is seen by the other side: bit k % 32 of word k / 32.
extern u32 af_sight_mask[SIDES][2];
// Task force e (0-14) of a side seen by the other side: bit e.
extern u16 tf_sight_mask[SIDES];
// Transport fleet k (15-29) of a side seen: bit k - 15. Cleared at scenario
// start and kept with the game; no detection sets them.
extern u16 trans_sight_mask[SIDES];
// Submarine fleet j of a side is being attacked after a detection: bit j.
extern u16 sf_sight_mask[SIDES];
// The bases the Japanese side has seen this turn: bit base % 16 of word
// base / 16. Saved with the game; reset at every turn start.
extern u16 bs_seen_mask[12];

// Start of a campaign: every sighted bit cleared, every base seen.
void sight_scenario_start();
// Fog of war off at load: every base seen, the Japanese and Allied
// task-force words full, the transport words 0.
void sight_reveal_all();

bool af_sighted(int side, int formation);
bool tf_sighted(int side, int tf);
bool bs_seen(int base);
// Sets the base's bit in the seen-this-turn mask.
void bs_seen_mark(int base);

// Detection radii of the detecting side: an air formation seen by a base,
// fleet or submarine (R / 4 + 25; inside when nearer), a task force seen by
// a base or fleet directly (R / 10 + 20; at that distance too) and by a
// submarine fleet (R / 10 + 10; inside when nearer).
int sight_air_radius(int side);
int sight_tf_radius(int side);
int sight_sub_radius(int side);

// The weather code at a world point (0 with the weather rule off).
int weather_at_point(WAYPOINT point);

// Air formations sighted by the enemy, each air step.
void af_sight_all();
void af_sight_chk(int side, int formation);
// 1 when one of the twelve search sectors around P sees the formation.
int af_sector_chk(int side, int formation, WAYPOINT point, const SCOUT_SLOT sectors[SCOUT_SLOT_MAX]);
// Task forces sighted by the enemy, each fleet step; the player is told of
// an Allied task force newly found by his bases or fleets.
void tf_detect();
// Allied bases seen by Japanese task forces or submarine fleets within 5 km;
// every base with fog of war off.
void bs_seen_chk();
// The hunt for submarine fleets, once a phase before the air inning: the
// player's search sectors against Allied submarines (each found one
// attacked), then Allied patrol aircraft against Japanese submarines (at
// most one attack a phase).
void sf_detect();

// The chance in ten-thousandths that the sector's aircraft find submarine
// fleet j of side s at distance D; 0 where nobody may fly.
int sf_detect_chance(int sub_side, int distance, int sf, const SCOUT_SLOT& sector);
// The random test (one draw unless nobody may fly): 1 and bit j of side s's
// submarine word set on detection.
int sf_detect_roll(int sub_side, int distance, int sf, const SCOUT_SLOT& sector);
