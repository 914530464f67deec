// The route-input record: what a unit command dialog hands to the route or
// target input on the main map, and what the input hands back.
//
// A command dialog (base, fleet or air formation) fills the record and opens
// the modeless route or target dialog; the map clicks add waypoints to its
// display legs; when the input ends the main screen reopens the dialog of
// the unit that gave the order. The record lives in memory only (no file
// keeps it), so its fields are named, never addressed by offset.
#pragma once

#include <cstdint>

#include "map_hit.h"
#include "platform/win32.h"
#include "records.h"

// One candidate ship of a formation launched from a fleet.
struct OSA_ENTRY {
  std::int32_t state;  // bit 0 the ship gives aircraft to this formation, bit 1 to another
  std::int32_t ship;   // ship index
  std::uint8_t unused[8];
};
static_assert(sizeof(OSA_ENTRY) == 16);

constexpr int RUTE_LEGS = 11;
constexpr int RUTE_POINTS = 10;

// Order kinds.
enum { RUTE_ORDER_ROUTE = 0, RUTE_ORDER_SEARCH = 1, RUTE_ORDER_TARGET = 2 };
// Unit kinds of the routed unit and of the unit that gave the order.
enum { RUTE_UNIT_AF = 0, RUTE_UNIT_TF = 1, RUTE_UNIT_SF = 2 };
enum { RUTE_FROM_BASE = 0, RUTE_FROM_TF = 1, RUTE_FROM_SF = 2 };

struct rute_set_st {
  std::int32_t flag;          // 1 input ended normally, 0 a route was cancelled; the candidate list is built only while 1
  HWND hWndInput;             // the open route or target dialog (the route dialog's check calls it imp_hWnd)
  std::int32_t order_kind;    // 0 route, 1 search, 2 target
  std::int32_t unit_kind;     // routed unit: 0 air formation, 1 task force or transport fleet, 2 submarine fleet
  std::int32_t organize_no;   // index of the routed unit (side 0)
  std::int32_t organize_kind; // unit that gave the order: 0 base, 1 task force, 2 submarine fleet
  std::int32_t origin;        // index of that unit
  ROUTE_LEGS leg;             // (from x, from y, to x, to y); leg 0 starts at the origin
  WAYPOINT saved_route[RUTE_POINTS];  // the unit's waypoints when the route dialog opened
  std::int32_t count;         // the leg whose "to" point the next waypoint fills
  std::int16_t saved_dest;    // the unit's destination base when the route dialog opened
  std::int32_t range_left;    // fleets: range left after the route; formations 0
  std::int32_t mission;       // 0 move/landing, 1 bombing/bombardment, 2 reconnaissance, 3 search, 4 interception
  std::int32_t ship_num;      // entries of osa
  OSA_ENTRY* osa;              // std::malloc'ed candidate list, owned by the record
  std::int32_t flight_condition;  // lowest crew skill allowed by the weather, -1 nobody flies
  std::int16_t follow_side;   // fleet to follow at the end of the route, -1 none
  std::int16_t follow_index;
  std::int16_t saved_pursue_side;   // the unit's pursuit when the route dialog opened
  std::int16_t saved_pursue_index;
};

// The program-wide record that the main screen passes to the unit dialogs.
extern rute_set_st g_rute_set;

// Construction: no candidate list, then the reset.
void rute_set_init(rute_set_st* rs);
// Every field back to its reset value (the saved pursuit pair stays); frees
// the candidate list.
void rute_set_reset(rute_set_st* rs);
// Frees the candidate list, clears the pointer and the count.
void rute_set_free(rute_set_st* rs);
// The record's part of a new campaign: the program-wide record reset.
void rute_set_game_reset();

// Waypoints the player may still enter: 10 minus the count, 0 once leg 9's
// end point is set or every leg is taken.
int rute_points_left(const rute_set_st* rs);
// Enters a waypoint at world point (x, y) as the end of leg `count`: below
// nine the count grows and the next leg starts there; the tenth fills leg 9
// and the count stays 9. With ten or more legs already counted (a reopened
// route with ten waypoints, and a pursuit) nothing is written and the result
// is 0; otherwise 1.
int rute_point_enter(rute_set_st* rs, int x, int y);
// Adds the waypoint at the clicked unit's position. Clicking a fleet makes
// it the follow target: at once for a formation's route, after the question
// "この部隊に追従しますか？" for a fleet's route unless it already is; a "no"
// sets the unit's kind and index to -1 (the caller then treats it as no
// unit) and leaves the waypoint. 0 when the point was refused (no room, or
// no such unit), else 1.
int rute_point_add(rute_set_st* rs, CLICK_UNIT* unit);
// Reports a refused waypoint (kind 1 range, 2 sea, 3 land; 0 says nothing)
// with the main screen and the input dialog disabled, then removes the last
// waypoint.
void rute_error_msg(rute_set_st* rs, int kind);
// Removes the last waypoint as the map's right click does.
void rute_point_remove_last(rute_set_st* rs);
// Gives back a waypoint a map click entered: a tenth point replaced the
// remembered end of leg 9 (`leg9_to`, x and y) which is put back; otherwise
// the last waypoint is removed silently.
void rute_point_give_back(rute_set_st* rs, const std::int16_t leg9_to[2]);
// Sums the legs in order while their end point is set; a formation's route
// may be 20000 long, a fleet's its range. The sum stops at the first leg that
// does not fit. Fleets get the range left, formations the length as their
// full range (range left 0). 1 when every leg fitted.
int rute_dist_check(rute_set_st* rs);

// The marker of the route dialog on the map: the origin of a formation's
// route while the dialog is open; (-1, -1) otherwise.
extern POINT g_rute_marker;

// The main screen and the open input dialog, disabled around a message the
// route or target input shows.
void rute_input_enable(const rute_set_st* rs, bool enable);
