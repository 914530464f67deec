// Land attacks: the order slots and what a land battle leaves behind in the
// tables (the attacker's losses, a failed attack wiped out, a base taken
// with all the defender loses there, a garrison's retreat).
#pragma once

// Orders: 12 per side, free while neither in use (bit 0) nor issued (bit 3).
// The source is a base, or a fleet when bit 1 (landing) is set.

// The order already kept for this source and target, else the first free
// slot filled in; -1 when none is free, or at once when force is 0 and the
// source base changed hands this turn.
int land_order_alloc(int source, int target, int side, int force);
// Marks the order in use and issued; without the supply option it carries
// no ammunition and no supplies.
void land_order_issue(int slot, int side);
// Empties the order; the issued bit and the committed values stay.
void land_order_clear(int slot, int side);

// The attack returns: what it lost (committed less left) is taken from its
// source base, or from the landing fleet's transports.
void land_order_loss(int order, int side);
// The attack is wiped out: the committed troops, ammunition and supplies
// are taken from the source.
void land_order_wipe(int order, int side);
// The attacking side takes the order's target base.
void bs_occupy(int order, int side);

// The bases a beaten garrison of the side may retreat to: its road
// neighbours held by that side, in road order, the rest 255.
void garrison_retreat_candidates(int base, int side, int out[5]);
// The beaten garrison retreats: the player chooses among the candidates,
// the computer side by its rule.
void garrison_retreat(int base, int side);

// The Allied nation (2-6) in whose sphere each base lies; 0 for 165-167.
extern const signed char allied_owner_tbl[168];
