// The rules of the lists: which bases, fleets, ships and transport fleets
// they hold, the base list's sort keys and figures, the fleet list's
// strength and location. Plain functions over the tables; the list
// dialogs only draw what these give.
#pragma once

#include <string>
#include <vector>

#include "records.h"

// ---- base list --------------------------------------------------------------------

// The bases in base-number order: of the running scenario and, for side
// flag 0, held by Japan and not of kind 4; for side flag 1, not held by
// Japan and not of kind 3.
void base_list_build(int* count, int* bases, int side_flag);

// Repeated passes comparing every adjacent pair and swapping it when the
// comparison is negative, until a pass swaps nothing; stable.
void list_bubble_sort(int* bases, int count, int (*compare)(int left, int right));

// Whether a header click of (tab, column) sorts: columns that need the
// supply rule or the aircrew option sort only with it on.
bool base_sort_allowed(int tab, int column);
// The key of a base for (tab, column); larger keys come first in direction
// 0. "自給"/"無限" and an unlimited port rank above every figure.
long long base_sort_key(int tab, int column, int base);
// Sorts by (tab, column) in direction 0 (largest first) or 1.
void base_list_sort(int count, int* bases, int tab, int column, int direction);

// The self-sufficiency of a base: "自給" (five units or fewer), "無限"
// (its food production covers the need) or food / need.
struct SELF_SUPPLY {
  int kind;      // 0 a figure, 1 "自給", 2 "無限"
  long long value;
  int units;     // combat + construction + maintenance units
};
SELF_SUPPLY base_self_supply(int base);

// Ships at a base: its own four lists, then the viewed side's fleets and
// submarine fleets lying in its port.
struct BASE_SHIPS {
  i32 warships;
  i16 carriers;
  i16 merchants;
  i16 submarines;
  i32 size;
};
BASE_SHIPS base_ship_summary(int base, int side);
// The size of the base's own four lists (the port remainder's key).
int base_own_size(int base, int side);
// The ship numbers of the base's own lists: carriers, warships, merchant
// ships, submarines.
std::vector<int> base_ship_numbers(int base, int side);
// The aircraft of a base's stacks whose type has crew group `group`.
long long base_aircraft_of_group(int base, int group);
// The sum of count k (0-6) over the occupied stacks; k 7: all seven.
long long base_aircraft_count(int base, int k);
int base_stacks_occupied(int base);

// ---- fleet, ship and transport lists --------------------------------------------

struct FLEET_ENTRY {
  int fleet;
  int submarine;
};
// Active task forces 0-14 of side 0, then active submarine fleets.
std::vector<FLEET_ENTRY> fleet_list_build();
// Side-0 ships afloat: kind not empty, state 0-3.
std::vector<int> own_ship_list_build();
// Active transport fleets 15-29 of side 0.
std::vector<int> transport_list_build();

// The location column: the base in port, else "洋上行動中" or "洋上".
std::string tf_location_text(int tf);
std::string sf_location_text(int sf);
// The four strength columns after the technology factors; above 9,999
// they show "****" (the caller's cells do that).
struct FLEET_STRENGTH {
  int durability, fire, aa, asw, torpedo;
};
FLEET_STRENGTH tf_strength(int tf);
FLEET_STRENGTH sf_strength(int sf);
// Where a ship belongs, for the own-ship list: fleet or base name, empty
// for belonging 4-7.
std::string ship_belong_text(int ship);
// Transports (type 11) and tankers (type 12) of a transport fleet.
void transport_ship_counts(int fleet, int* transports, int* tankers);
