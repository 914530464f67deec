// The computer side's decisions inside innings and battles: where the player
// answers a dialog, the Allied side decides by these rules.
#pragma once

#include "records.h"

// A side-1 interceptor formation against a detected Japanese strike, from a
// task force (source kind 1) or a base (any other kind); the new formation
// or -1.
int intersept_think(int source_kind, int source, int attacking);
int intersept_think_fleet(int fleet, int attacking);
int intersept_think_base(int base, int attacking);

// What an arriving side-1 strike attacks: mode 1 a fleet target, else a
// base. Sets the formation's base-target kind and ship-target priority;
// returns 1.
int boming_think(int formation, int mode, int target);
// The preferred base-target kind of a base: 2 airfield, 3 troops, 4
// factory, 5 defences, 127 none.
int bs_target_kind_get(int base);

// Lands a returning side-1 formation on its task force: the members' own
// ships first, then carriers by type mix, then any free room; what does
// not fit is lost.
void af_tf_landing_think(int formation, int fleet);

// The stance (6 aggressive, 7 cautious, 8 evasive) and engagement target
// of an Allied task force meeting a Japanese one.
void fleet_btl_think(int own, int enemy);
// An Allied submarine fleet's target priority against a Japanese fleet.
void torpedo_target_think(int fleet, int enemy);

// Moves a defeated garrison of the computer side to the strongest road
// neighbour of the same nation (255 = none).
void retreat_base_think(int base, const int neighbours[5]);

// Chooses which of 32 candidate stacks (type 255 = empty) a carrier or a
// forward base keeps, and writes at most 16 of them into `out`.
void aircraft_del_think(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]);
// The same for the stacks of a home base.
void aircraft_del_think_home(const AC_STACK work[32], AC_STACK out[AC_STACK_MAX]);
