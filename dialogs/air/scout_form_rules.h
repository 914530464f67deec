// The rules of the search sectors: composing a base's sector, editing a task
// force's sector ship by ship (the aircraft go back aboard while the editor
// is open and fly again when it closes), the search radius, the labels of
// the status dialog and the disbanding of a sector.
#pragma once

#include <vector>

#include "platform/win32.h"
#include "records.h"
#include "route_record.h"

constexpr int SCOUT_RADIUS_MAX = 1500;

// The search radius of a loadout: its range / 3, at most 1,500.
int scout_radius(int type, int eqd);
// The sector's entries and how many may be read.
AF_MEMBER* scout_entries(const SCOUT_SLOT& slot, int* n);
// Free sector: state -1, radius 0, entries freed, count 0.
void scout_slot_free(SCOUT_SLOT& slot);
// Drops entries without aircraft; the new count.
int scout_slot_pack(SCOUT_SLOT& slot);
// Whether the sector holds one type with exactly three aircraft.
bool scout_slot_three_of_one(const SCOUT_SLOT& slot);

// ---- a base's sector -----------------------------------------------------------

// The refusal of a click on a base stack of the type; null when the
// equipment dialog may open.
const char* com03s_click_refusal(const SCOUT_SLOT& slot, int type);
// "決定": null when the sector took off (radius set, base charged, stacks
// packed), else the refusal.
const char* com03s_decide(int base, int sector);

// ---- a task force's sector, ship by ship ------------------------------------------

// The snapshot of the editor: the entries as they were at opening and the
// state then.
struct SCOUT_SNAPSHOT {
  bool active = false;
  std::vector<AF_MEMBER> entries;
};
// Opening the editor of sector n: the candidate states of every sector's
// ships, the snapshot, and the sector's aircraft and gasoline back aboard
// their ships. False when an active sector has no entry array (nothing
// changed).
bool com46s_open(rute_set_st* rs, int sector, SCOUT_SNAPSHOT& snap);
// "決定": null when the sector took off again.
const char* com46s_decide(rute_set_st* rs, int sector);
// Closing without deciding: the entries of the snapshot fly again, or the
// sector is freed when it was not active.
void com46s_close(rute_set_st* rs, int sector, SCOUT_SNAPSHOT& snap);

// The refusal of a click on a ship's stack of the type in the sector of the
// formation named by the record.
const char* com03_3s_click_refusal(const rute_set_st* rs, const SCOUT_SLOT& slot, int type);
// The ship's entries at the opening of its dialog, put back when cancelled.
std::vector<AF_MEMBER> scout_ship_entries(const SCOUT_SLOT& slot, int ship);
// "決定" of a ship: null when accepted (candidate state kept in step, the
// ship's stacks packed).
const char* com03_3s_decide(rute_set_st* rs, int candidate, SCOUT_SLOT& slot);
// Cancelling a ship: its entries as they were when its dialog opened.
void com03_3s_cancel(SCOUT_SLOT& slot, int ship, const std::vector<AF_MEMBER>& before);
// The ship's entries lose their type and aircraft; packing drops them.
void scout_ship_clear(SCOUT_SLOT& slot, int ship);

// ---- the status dialog ------------------------------------------------------------

// The label of a sector button: its text ("" for none) and colour; `left`
// for the labels of sectors 6-11, written to the left of their button.
struct SCOUT_LABEL {
  char text[16];
  COLORREF colour;
  int cells;
};
SCOUT_LABEL scout_label(const SCOUT_SLOT& slot, bool left);
// Disbanding a sector: the aircraft, their gasoline (and at a base the
// crews) go back, then the sector is free.
void search_disband_base(int base, int sector);
void search_disband_fleet(int fleet, int sector);
