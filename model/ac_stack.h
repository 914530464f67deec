// Aircraft stacks: the 16-entry lists in which bases and ships keep their
// aircraft, one entry per type with seven counts by readiness (count 0 is
// ready, 1-6 still under repair).
//
// An entry is empty when its type is 255; an emptied entry has all counts 0.
// A merge work list has 32 entries. Merged stacks are held to 4,000 aircraft.
#pragma once

#include "platform/win32.h"
#include "records.h"

constexpr int AC_STACK_WORK = 32;
constexpr int AC_STACK_CAP = 4000;

int ac_stack_count(const AC_STACK& entry);
int ac_stack_total(const AC_STACK list[AC_STACK_MAX]);
void ac_stack_clear(AC_STACK& entry);
// Index of the first entry of the type; -1 when none.
int ac_stack_find(int type, const AC_STACK list[AC_STACK_MAX]);
int ac_stack_find32(int type, const AC_STACK list[AC_STACK_WORK]);
// Packs the list, then gives the first empty entry; -1 when all 16 are used.
int ac_stack_free_slot(AC_STACK list[AC_STACK_MAX]);
// Moves the entries holding aircraft to the front in their order (empty and
// zero entries are cleared), then merges later entries of a type into the
// first one; the emptied duplicates stay where they were.
void ac_stack_pack(AC_STACK list[AC_STACK_MAX]);
void bs_ac_stack_pack(int base);
// Cuts the entry to n aircraft, the least ready first (count 6 down to 1,
// then count 0); returns how many were removed.
int ac_stack_trim(AC_STACK& entry, int n);
// Merges A into B's types in a 32-entry work list (a type present in both
// held to 4,000 aircraft) and lets the player (side 0) or the computer
// (side 1, by the home-base rule when is_base) keep at most 16 types in out.
void ac_stack_merge_prune(AC_STACK a[AC_STACK_MAX], AC_STACK b[AC_STACK_MAX],
                          AC_STACK out[AC_STACK_MAX], int side, int is_base, HWND owner);
// Adds n formation members to the list by type, into the readiness count
// 3 + the type's readiness offset; members of a type the full list cannot
// take are dropped (total 0, type -1). Returns the next unused entry index
// (16 when the list is full). The form with a ship takes only the members
// that came from that ship.
int ac_stack_add_members(int side, AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members);
int ac_stack_add_members(int side, AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members,
                         int ship);
// One member landing: its total into count 3 + the type's readiness offset
// of its type's entry (a cleared free entry when the type has none). 0 when
// the list is full, else 1 (also 1 for an empty member).
int ac_stack_add_landed(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member);
// The same into count 0, the serviceable aircraft.
int ac_stack_add_ready(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member);
// The member's crews back to the base's pools: with the aircrew option on,
// each skill class into the bomber pool when the type carries bomber crews,
// else the fighter pool, each capped at 9,999.
void bs_pilot_return(int side, AF_MEMBER* member, int base);
// The list cleared and filled from a formation's members; 0 and a cleared
// list for a formation index outside 0-63.
int af_stack_list(AC_STACK list[AC_STACK_MAX], int side, int formation);
int af_ship_stack_list(AC_STACK list[AC_STACK_MAX], int formation, int ship);
int oad_stack_list(AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members);
int oad_ship_stack_list(AC_STACK list[AC_STACK_MAX], int n, AF_MEMBER* members, int ship);
// Over the fleet's aircraft-carrying ships: their aircraft and how many
// there are; either output may be null. Returns 1.
int tf_aircraft_count(int side, int fleet, int* sum, int* n);
int sf_aircraft_count(int side, int fleet, int* sum, int* n);
// Landing decks of a fleet: bit 0 an aircraft-carrying carrier in state 0
// or 1, bit 1 such a warship; 4 for a submarine fleet with a plane-carrying
// boat.
int tf_landing_kinds(int side, int fleet);
int sf_landing_kinds(int side, int fleet);
// Lands n aircraft of member `index` on the ship; 0 done, -1 refused (the
// reason shown to the player on side 0).
int af_land_ship(int ship, int index, AF_MEMBER* members, int n, int side);
// Whether the type could land on the ship; 0 yes, -1 no (the reason shown
// when side is 0 and show is 1).
int af_land_chk(int ship, int type, int side, int show);
// 1 when the Japanese ship can take no more aircraft.
int carry_check(int ship);
