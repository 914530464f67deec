// Ship lists: every ship of a fleet, submarine fleet or base is in exactly
// one doubly linked list threaded through its side's SHIP_LINK table.
//
// A list is named by a pointer to its head word (inside the owning record;
// -1 = empty) and the side. Lists run by class size, largest first, equal
// sizes by ascending ship index, so the head is usually the flagship.
#pragma once

#include <vector>

#include "records.h"

// Inserts a ship that is in no list at its place in the order. False when
// nothing was inserted (no head, or the ship still linked).
bool ship_list_add(i16* head, int ship, int side);
// Takes the ship out of the list; its links become -1.
void list_unlink(i16* head, int ship, int side);
// Takes every sunk ship (state 4) out of the list.
void list_renum(i16* head, int side);
int list_count(int head, int side);
// The ships of a list in order, read before any of them may leave it; at
// most a side's worth, so a cyclic list ends.
std::vector<int> list_ships(int head, int side);
// The ships of a fleet's three lists (carriers, warships, merchant ships)
// one after another, and of a submarine fleet; empty for a bad index.
std::vector<int> tf_ships(int tf, int side);
std::vector<int> sf_ships(int sf, int side);
// The ship n links after start (start itself for n <= 0); -1 when the list
// ends first.
int one_ship_get(int start, int n, int side);
// The ship of the largest class size, the first of equals; -1 when none has
// a size above 0.
int list_flagship(int head, int side);

// Into a task force or transport fleet, by the ship's kind; recomputes range,
// speed and aircraft and counts the ship. The caller sets BELONG/BEL_VAL.
void tf_ins(int fleet, int ship, int side);
void sf_ins(int fleet, int ship, int side);
// Into the base's list of the ship's kind, after clearing sunk ships from
// it; the ship then belongs to the base. Returns the ship's word +6.
int bs_ins(int base, int ship, int side);

// Every ship of both sides into the list its BELONG and BEL_VAL name, as
// calling tf_ins, sf_ins or bs_ins for ship 0, 1, 2 ... of side 0, then of
// side 1, leaves them (the same order, messages and fleet figures), but in
// one pass. For the scenario loader: every list starts empty and every ship
// unlinked. A ship owned outside its table goes in no list; an empty slot
// gets clear links, as does a ship of an unknown BELONG (7 excepted).
void lists_insert_all();

void tf_range_calc(int fleet, int side);
void sf_range_calc(int fleet, int side);
void tf_speed_calc(int fleet, int side);
void sf_speed_calc(int fleet, int side);
// Aircraft aboard the aircraft-carrying ships (carrier and warship lists);
// returns how many such ships there are.
int tf_aircraft_calc(int side, int fleet);
int sf_aircraft_calc(int side, int fleet);
// The three figures above (range, speed, aircraft) after the fleet's lists
// changed.
void tf_values_calc(int fleet, int side);
void sf_values_calc(int fleet, int side);

// The fleet's ships of one ship type 0-12 by state 0-3.
void tf_rank_state_count(int fleet, int type, int* s0, int* s1, int* s2, int* s3, int side);

struct SF_CLASS_ITEM {
  int cls;  // -1 = unused item
  int count;
};
constexpr int SF_CLASS_ITEMS = 11;
void sf_class_count(int fleet, SF_CLASS_ITEM items[SF_CLASS_ITEMS], int side);

// Takes a merchant slot (950-1199) for a new transport in a dock; -1 when
// none is free.
int transport_ship_new(int offset, int side);

// The class size that orders a ship in its lists.
int ship_size_key(int side, int ship, bool submarine);
