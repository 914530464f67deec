// Transport routes and ports.
//
// A fleet that reaches its destination base enters the port when the base
// is its side's and has room; an Allied fleet is dissolved into the base.
// A transport fleet (15-29) on a regular order (TRANS_ORDER of slot - 15)
// runs a cycle: under way -> unloads at the destination and waits there
// (bit 1) -> loads the return cargo and sails home -> unloads at the origin
// and waits there (bit 2) -> loads the outbound cargo and sails out. A stop
// order (bit 3) ends the cycle at the origin: the ships go into the base and
// the order becomes inactive. A transport fleet that meets a base taken by
// the enemy is lost with all its ships.
//
// The player's 177 one-shot orders (TRANS_ROUTE) are carried out at the
// turn end as land transports; a record is free while its byte +0 is 0.
#pragma once

// The first free one-shot order, cleared, with from := the base; -1 when
// all are in use. The record is not yet marked in use.
int trans_route_alloc(int from_base);
// Flags and type 0; from, to and the present base 255; troops, goods and
// crews 0. An index outside the table shows "輸送エラー" and clears nothing.
void trans_route_clear(int route);

// A task force (0-14) reaches its destination: 0 entered (an Allied fleet is
// dissolved into the base), -1 refused with its waypoints cleared (base held
// by the enemy, no destination, or no room). Transport fleets go to
// trans_tf_enter_port.
int tf_enter_port(int fleet, int side);
// Dissolves a task force into its destination base, or the base it lies in
// when it has none; -1 for a transport fleet or when there is no such base.
int tf_disband_in_port(int fleet, int side);
// Puts to sea: base in port -1, no destination; without the supply option
// every ship's range is its class's full range; range, speed and aircraft
// recomputed and the ships recounted.
void tf_leave_port(int fleet, int side);

int sf_enter_port(int fleet, int side);
int sf_disband_in_port(int fleet, int side);
void sf_leave_port(int fleet, int side);

// A transport fleet reaches its destination base (or lies in a base): cargo
// unloaded, the order's waiting bit set or, under a stop order at the
// origin, the ships put into the base. -1 when the base was taken and the
// fleet is lost, else 0.
int trans_tf_enter_port(int fleet, int side);
// A transport fleet waiting at the order's destination / origin loads the
// next leg's cargo and fuel and sails. -1 while the base lacks anything
// needed (the fleet keeps waiting), when the base was taken (the fleet is
// lost) or, outbound under a stop order, when the fleet was laid up.
int trans_tf_load_return(int fleet, int base, int side);
int trans_tf_load_outbound(int fleet, int base, int side);

// The player dissolves a Japanese transport fleet (15-29) into a base: its
// search formations land first; refused with -1 (narrated, the fleet's
// waypoints cleared) when the enemy holds the base or the port has no room
// for the fleet; otherwise every ship lies in the base, fuel (with the
// supply rule) and a merchant's cargo going into the stocks and its legs
// cleared, and the fleet and its order are reset: 0.
int trans_tf_disband(int fleet, int base);
