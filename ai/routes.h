// The computer side's sea routes: the route table of each scenario kind
// (the Japanese bases its offensives aim at, each with the waypoints from
// the Allied rear towards it and an approach point off the target), the
// fixed chains of a few start and home ports, and the writing of outbound,
// interception and return routes into the fleet records.
//
// The waypoints of a route-table entry come from the sea lane of the area
// the target lies in (a constant table of world points that keep off land
// in this game's world); the approach point lies on the straight line from
// the lane's last point to the target, just off the target. So an entry
// follows the scenario's bases wherever they are placed.
#pragma once

#include "records.h"

#pragma pack(push, 1)
// One route-table entry, laid out as the game keeps it (46 bytes).
struct ROUTE_ENTRY {
  i16 target;                     // target base, -1 = no entry
  i16 app_x;                      // approach point off the target
  i16 app_y;
  WAYPOINT way[WAYPOINT_MAX];     // from the Allied rear; x = -1 ends the list
};
#pragma pack(pop)
static_assert(sizeof(ROUTE_ENTRY) == 46);

// A sea lane: the area (a box of world units, both corners included) whose
// targets it serves and its waypoints, rear first.
constexpr int LANE_POINTS_MAX = 5;
struct SeaLane {
  const char* name;
  int x0, y0, x1, y1;
  int count;
  WAYPOINT way[LANE_POINTS_MAX];
};
// The lanes, in the order they are matched.
const SeaLane* sea_lanes(int* count);
// The first lane whose area holds the world point; nullptr when none.
const SeaLane* sea_lane_at(int x, int y);
// How far off the target the approach point lies.
constexpr int APPROACH_OFFSET = 150;

// Rows and columns of the route table of a scenario kind (0 and 1 share
// one; an unknown kind is read as 0).
int route_rows(int kind);
int route_cols(int kind);
// The target base of an entry; -1 for no entry or outside the table.
int route_target_get(int kind, int row, int col);
// The whole entry, its points built from the target's present position;
// target -1 and no points for no entry.
ROUTE_ENTRY route_entry_get(int kind, int row, int col);
// Row and column of the first entry (row by row) of the current scenario
// kind's table that targets the base; false (-1, -1) when none.
bool ent_pos_get(int base, int* row, int* col);
// The current scenario kind's entry for a target base; false when none.
bool route_entry_of(int base, ROUTE_ENTRY* out);
// The number of waypoints of an entry.
int route_entry_way_count(const ROUTE_ENTRY& e);

// Fixed chains of world points, `count` of them.
struct FixedChain {
  int count;
  WAYPOINT way[LANE_POINTS_MAX];
};
// The outward chain from start base 92 or 4 (scenario kinds 2 and 3);
// nullptr for other bases.
const FixedChain* out_chain(int base);
// The return chain to base 4 from targets 1, 3, 23, 67 and 134 (ending with
// base 4 itself), or from target 92 to base 31 (ending with base 31);
// nullptr when there is none.
const FixedChain* return_chain(int home, int target);

// Number of waypoints a fleet still holds (those before the first x = -1).
int waypoints_held(const WAYPOINT way[WAYPOINT_MAX]);
void waypoints_clear_all(WAYPOINT way[WAYPOINT_MAX]);

// Outbound route of a task force from start base `start` to target `target`
// (mode 0 carrier force, 1 landing, 2 interception of Japanese fleet
// `target`): writes the waypoints and returns the length of the route, the
// sum of its legs, at most 65535.
int tf_line_set(int tf, int start, int target, int mode);
// Kinds 2 and 3: the routes from base 31 to base 92 and back.
int tf_line_set_panama(int tf, int mode);
int tf_line_set_ko(int tf, int mode);
// The same for a submarine fleet (mode 0 station off the target base, 1
// interception of Japanese fleet `target`).
int sf_line_set(int sf, int start, int target, int mode);
// Waypoints cleared, waypoint 0 := the Japanese fleet's position.
void tf_line_set_2(int tf, int jp_fleet);
void sf_line_set_2(int sf, int jp_fleet);
// Return routes to home base `home` from a mission against `target`; 0 on
// success, non-zero when no route is found.
int tf_retline_set(int tf, int home, int target, int nation);
int sf_retline_set(int sf, int home, int target, int nation);
