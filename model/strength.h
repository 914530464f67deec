// Strength sums, technology factors and unit tallies: the small read-only
// ratings the battles and the turn engine weigh units by. Only the
// aircraft-stack routines change a table (they pack a list before they
// search it).
#pragma once

#include <cstddef>
#include <vector>

#include "records.h"

// A small growable array of fixed-size elements: a count and a block
// holding that many, grown one element at a time. Free empties it and
// releases the block; the destructor does the same.
template <class T>
class ClsDynArray {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  std::size_t size() const { return items_.size(); }
  bool Add(const T& item) {
    items_.push_back(item);
    return true;
  }
  void Free() { std::vector<T>().swap(items_); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T& operator[](std::size_t i) { return items_[i]; }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

// A ship of a base's ship lists with its damage state.
struct SHIP_PAIR {
  int ship;
  int state;
};
using ShipPairs = ClsDynArray<SHIP_PAIR>;

// The (ship, state) pairs of one of the base's four lists (carriers,
// warships, transports, submarines) in list order, the array emptied
// first; for side 0 followed by the same list of every active Japanese task
// force anchored at the base (list 3: the boats of the Japanese submarine
// fleets anchored there), in fleet order. Returns the count; a list above 3
// gives 0.
int bs_ship_list_build(int side, int base, int list, ShipPairs& out);
// The ship of the largest class size among the pairs (the first of
// equals); -1 for none.
int ship_pair_largest(const ShipPairs& pairs, int side);

// Durability tallies, the room units take in a port: the sum of the class
// sizes of a fleet's ships (all three lists), of a submarine fleet's boats,
// and a port's occupancy (the class sizes over the base's four lists plus
// the sums of the side's fleets and submarine fleets lying in it).
int tf_durability_get(int fleet, int side);
int sf_durability_get(int fleet, int side);
int bs_durability_get(int base, int side);

// Damage-state factor in percent: 0 intact 100, 1 light 75, 2 medium 50,
// 3 heavy 25 (any other state counts as intact).
int ship_state_factor(int state);

// The side's factor of a technology, in tenths (10 = x 1.0), from its level:
// 0 magnetic torpedo, 1 VT fuse, 2 radar, 3 synthetic oil, 4 snorkel,
// 5 sonar; any other kind gives 10.
int tech_level_value(int kind, int side);

// Ship-by-ship sums, rating x state factor / 100 truncated per ship, held
// to 16 bits (a sum past 32767 stays at 32767 rather than turning negative).
int tf_aa_get(int tf, int side);
int tf_fire_get(int tf, int side);
int tf_asw_get(int tf, int side);
int tf_torpedo_get(int tf, int side);  // warship list only
int sf_torpedo_get(int sf, int side);  // no state factor; 0 for an inactive fleet

// Best ship of a fleet (carriers, then warships, transports only when the
// first two gave nothing); -1 for an empty fleet.
int tf_largest_ship(int tf, int side);   // first of equal ships
int tf_best_asw_ship(int tf, int side);  // last of equal ships
int tf_best_gun_ship(int tf, int side);  // last of equal ships

// Lowest class battle speed over the fleet, a heavily damaged ship counting
// as 8; 32767 for an empty fleet.
int tf_battle_speed_get(int tf, int side);
// Kinds 0 and 1: a carrier, or an aviation battleship or cruiser among the
// warships; kind 2: a warship with an aircraft capacity. 1 yes, 0 no.
int tf_has_aircraft(int tf, int kind, int side);
// A battleship or aviation battleship among the fleet's (or the base's, or
// its anchored task forces 0-14) warships.
int tf_has_battleship(int side, int tf);
int bs_has_battleship(int side, int base);

int tf_gas_capa_get(int tf, int side);
int tf_oil_capa_get(int tf, int side);  // thousandths to whole units, per ship
// Cargo of the merchant-list ships carrying the kind.
int tf_cargo_get(int tf, int kind, int side);

// Aircraft a ship carries, and the room it has left (the stack list is
// packed first).
int ship_ac_count(int ship, int side);
int ship_ac_space_get(int side, int ship);
// All seven counts of the entries whose type is of the category.
int ac_stack_cat_total(int side, int category, const AC_STACK list[AC_STACK_MAX]);
int bs_ac_stack_count(int base);
int bs_ac_find(int base, int type);
int bs_ac_free_slot(int base);
// Docks of the shipyard with a ship in them (of 8).
int dock_busy_count(const DOCK_DATA& yard);

// Flying speed of a formation: the lowest over its members of (speed - 100)
// for a type faster than 200, else 100; INT_MAX without members.
int af_speed_get(int side, int formation);
// Picture number of the weapon-carrying member with the most aircraft (the
// first of equal ones); -1 when none carries a weapon.
int oad_main_strike_type(int side, int n, const AF_MEMBER* members);
int af_main_strike_type(int formation, int side);

// Lowest base of the current scenario lying exactly at the fleet's
// position; -1 when none.
int tf_base_at(int tf, int side);
int sf_base_at(int sf, int side);
