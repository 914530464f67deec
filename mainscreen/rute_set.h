// The route and target input record of the main screen: one program-wide
// instance that the unit dialogs fill before a route, target or search
// input, and local copies made by the interception order. It is never
// written to a file, so it keeps the host's natural layout.
#pragma once

#include "platform/win32.h"
#include "records.h"

// One candidate ship of a formation launched from a fleet: bit 0 of the
// state marks a ship that gives aircraft to the formation (or to the search
// sector being edited), bit 1 a ship that gives aircraft to another search
// sector of the fleet.
struct OSA_ENTRY {
  i32 state;
  i32 ship;
  u8 unused[8];
};
static_assert(sizeof(OSA_ENTRY) == 16);

constexpr int RUTE_LEGS = 11;

struct rute_set_st {
  i32 flag;              // 1 when the input ended normally; the candidate list is built only while 1
  HWND imp_hWnd;         // the running input dialog (hWndInput)
  i32 order_kind;        // 0 route, 1 search, 2 target
  i32 unit_kind;         // 0 air formation, 1 task force, 2 submarine fleet
  i32 organize_no;       // the routed formation or fleet
  i32 organize_kind;     // the unit that gave the order: 0 base, 1 task force, 2 submarine fleet
  i32 origin;            // index of that unit
  i16 legs[RUTE_LEGS][4];
  WAYPOINT saved_route[WAYPOINT_MAX];
  i32 count;             // route points entered
  i16 saved_dest;
  i32 range_left;
  i32 mission;           // 0 move, 1 bombing, 2 reconnaissance, 3 search, 4 interception
  i32 ship_num;          // entries in osa
  OSA_ENTRY* osa;        // owned by the record
  i32 flight_condition;  // lowest crew skill index allowed by the weather; -1 nobody flies
  i16 follow_side;       // the pursuit pair: fleet to follow at the route's end
  i16 follow_index;
  i16 saved_pursue_side;
  i16 saved_pursue_index;
};

// Construction: no candidate list, then the reset values.
void rute_set_init(rute_set_st* record);
// The reset values (flag 1, indices -1, mission -1, empty legs); frees osa.
void rute_set_reset(rute_set_st* record);
// Frees the candidate list and clears the pointer and count.
void rute_set_free(rute_set_st* record);
