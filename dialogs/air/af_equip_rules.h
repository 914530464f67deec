// The rules of the equipment dialogs: which loadout a stack flies, the
// landing and range refusals, the entries its aircraft go into, the crews,
// gasoline, capacity and allowance they are bounded by, and the largest
// count each skill level may take. The same rules serve an air formation
// and, in the search variant, one search sector of a base or task force
// (one entry, loadout 4, three aircraft, no landing or range test). Also
// the totals of the formation details.
#pragma once

#include "records.h"
#include "route_record.h"

// The set-up of one equipment dialog.
struct EQU_SETUP {
  bool search = false;
  int mission = -1;
  int organize_kind = -1;
  int origin = -1;
  int formation = -1;  // the formation, or the search sector
  int stack = -1;
  int ship = -1;       // the ship whose stack is used; -1 for a base
  int pct = 100;
  int type = -1;
  int main = -1, main_eqd = -1;
  int second = -1, second_eqd = -1;
  int capacity = 0;
  long long gas = 0;   // gasoline available
  int serviceable = 0;
  long long crews[4] = {0, 0, 0, 0};
  long long other_crews[4] = {0, 0, 0, 0};
  long long other_aircraft = 0;
  long long other_gas = 0;
  int weather = 0;
  int lowest = 0;      // lowest skill index that may fly, 4 nobody
  long long pct_limit = 0;
  long long total_limit = 0;
  bool fleet_landing = false;  // the formation lands on a fleet
  bool narrated = false;       // the refusal is told by narration 10
};

constexpr long long EQU_GAS_UNLIMITED = 999999;

// The members the set-up edits (the formation's or the sector's).
AF_MEMBER* equ_members(const EQU_SETUP& s, int* n);
// The search sector of the record's origin (base or side 0's task force).
SCOUT_SLOT* scout_slot_of(const rute_set_st* rs, int sector);

// The checks and set-up, in their order; null when the dialog may open,
// else the refusal ("" silently). `sector` -1 gives the formation variant.
const char* equ_param_init(EQU_SETUP& s, const rute_set_st* rs, int pct, int stack, int ship,
                           int sector = -1);
// Crews, aircraft and gasoline held by the other entries.
void equ_count_others(EQU_SETUP& s);
// The largest count entry (0 main, 1 second) may take at skill index L.
int equ_count_max(const EQU_SETUP& s, int entry, int level);
// Whether a count cell of skill index L may be edited; null when it may.
const char* equ_cell_refusal(const EQU_SETUP& s, int level);
// Count of the entry at L := value; its total := the sum of its counts.
void equ_set_count(EQU_SETUP& s, int entry, int level, int value);
// Both entries' counts and totals := 0.
void equ_clear(EQU_SETUP& s);
// The entry (0 main, 1 second) of the set-up; null when it has none.
AF_MEMBER* equ_entry(const EQU_SETUP& s, int entry);
// Gasoline an entry uses: gas per aircraft x total.
long long equ_entry_gas(const AF_MEMBER& m);

// The formation details' figures.
struct FO_TOTALS {
  int weather = 0;
  int lowest = 0;
  long long all = 0, fighters = 0, bombers = 0, gas = 0;
};
FO_TOTALS fo_totals(const rute_set_st* rs);
