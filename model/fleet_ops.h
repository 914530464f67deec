// Forming, loading, exchanging and dissolving fleets.
//
// Ships move between a base and a task force, transport fleet (15-29) or
// submarine fleet; fuel, gasoline and cargo move with them between the
// base's stocks and the ship. Heavy oil aboard is kept in thousandths of a
// stock unit. With the supply option off nothing is fuelled, but whatever a
// ship carries still goes back to the base when it lands there.
#pragma once

#include "platform/win32.h"
#include "records.h"

// Kinds of fleet_new.
enum FleetNewKind : int { FLEET_NEW_TF = 0, FLEET_NEW_SF = 1, FLEET_NEW_TRANSPORT = 2 };

// The player's new fleet: the first free Japanese slot of the kind, reset
// and named by default, the name then offered for editing. Returns the
// slot, or -1 when every slot is in use (the player is told), the name is
// cancelled or the kind is unknown. The slot is not yet marked existing.
int fleet_new(HWND owner, int kind);

// Whether a fleet short of gasoline sails anyway: 0 sail, -1 stay. A quiet
// call (the computer side) answers -1 at once; the player is asked.
int gas_short_confirm(int quiet);

// Clears the twelve search sectors of a base (kind 0) or task force (kind
// 1) without landing them: state -1, radius -1, member array freed, no
// entries. Other kinds and indices out of range do nothing.
void scout_clear(int side, int kind, int index);

// A fleet formed at base `source`, or split off fleet `source` when
// from_fleet is not 0: existing, placed at the source, no orders, free
// search slots, counts and values from the ships already in its lists.
// Allied fleets get their fixed names.
void tf_create(int source, int fleet, int side, int from_fleet);
void sf_create(int source, int fleet, int side, int from_fleet);

// One ship from the base into a task force or transport fleet, fuelled and
// with the cargo set in the ship beforehand (kind and amount); gasoline -1
// fills the class's capacity. 0 done; -1 refused, the ship's cargo cleared.
// The fleet's count and values are left to the caller.
int tf_ship_from_base(int base, int fleet, int ship, int side, int gasoline);
// The same for a submarine; a ship that is not one is refused unchanged.
int sf_ship_from_base(int base, int fleet, int ship, int side, int gasoline);

// A ship changes fleets of the same side: the new fleet counts it and
// recomputes its values, the old one counts it out and recomputes.
void tf_ship_move(int from_fleet, int to_fleet, int ship, int side);
void sf_ship_move(int from_fleet, int to_fleet, int ship, int side);

// Dissolves a fleet into a base of its side: every ship lands there with
// its fuel, gasoline and cargo; the fleet record is cleared.
void tf_disband_to_base(int base, int fleet, int side);
void sf_disband_to_base(int base, int fleet, int side);

// One ship of a task force (0-14) or submarine fleet into a base of its
// side, giving back fuel with the supply option and unloading its cargo.
// 0 done (a submarine in a task force stays where it is); -1 refused, as
// for a transport fleet. The fleet's count and values are left to the
// caller.
int tf_ship_to_base(int side, int fleet, int base, int ship);
int sf_ship_to_base(int side, int fleet, int base, int ship);

// Adds goods 0-9 to a stock (at most 999,999) or troops 10-12 to a troop
// count (at most 255); 1 when the cap was hit, 0 otherwise or for a code
// above 12.
int bs_goods_add(int base, int goods, int amount);

// Goods and troop capacity of a merchant ship of the class.
struct CargoCapacity {
  int goods;
  int troops;
};
CargoCapacity merchant_capacity(int side, int cls);

// A ship's hold emptied: no cargo, no cargo kind.
void cargo_clear(SHIP_DATA& s);
// A ship's heavy oil and gasoline go to the base's stocks when `give_back`;
// the ship keeps neither, nor any range.
void fuel_to_base(SHIP_DATA& s, BS_DATA& b, bool give_back);
// A merchant ship's cargo into the base's stocks or troops (capped) and the
// hold emptied; its regular legs stay.
void cargo_unload(SHIP_DATA& s, BS_DATA& b);
