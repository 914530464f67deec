// The mission state machine of the Allied fleets. Every Allied task force
// (0-14) and submarine fleet carries a mission triple (kind, argument 1,
// argument 2) in the campaign's mission tables; at the end of each phase's
// fleet planning every fleet of a nation is examined and moved on to its
// next mission, its waypoints, destination and pursued fleet rewritten.
// The innings then sail the fleets along the waypoints.
#pragma once

// Mission kinds (the same numbers for task forces and submarine fleets).
enum MissionKind : int {
  MISSION_COVER = 1,      // carrier force covering an attack on base A1
  MISSION_LANDING = 2,    // landing force bound for Japanese base A1
  MISSION_ATTACK = 3,     // attacking Japanese fleet A1, home base A2
  MISSION_STATION = 4,    // stationed at (off) base A1
  MISSION_RETURN = 5,     // returning to base A1
  MISSION_HOMELESS = 6,   // looking for the nearest free port
  MISSION_IDLE = 7,       // dissolved at the next examination
  MISSION_PATROL = 8,     // submarines: patrolling patrol point A1
  MISSION_PURSUE = 9,     // pursuing Japanese fleet A1 from station base A2
  MISSION_CHASE = 10,     // submarines: pursuing fleet A1 from patrol point A2
  MISSION_LANDED = 11,    // landing force that has landed once at base A1
};

// Limits of the state machine, world units.
constexpr int CHASE_REACH = 2000;       // a pursued fleet farther off is let go
constexpr int CHASE_LEASH = 2500;       // nor may it lead farther from the home base
constexpr int TF_RANGE_MIN = 2000;      // a task force with less range goes home
constexpr int SF_STATION_RANGE_MIN = 10000;
constexpr int SF_PATROL_RANGE_MIN = 5000;
constexpr int LANDING_TROOPS_MIN = 20;

// Runs the examination of every fleet of the nation (2-5).
void presen_tf_think_change(int nation);
void presen_tf_think_change_1(int nation);

// Submarine-fleet slots the state machine walks for a nation; false for a
// nation without any.
bool sf_mission_range(int nation, int* first, int* last);

// The nearest active Japanese fleet (0-29) at sea from a point, and its
// distance; -1 when none. With `sub_search` a task force (0-14) replaces the
// nearest so far only on a draw rand() % 100 < 10, a transport fleet always.
int nearest_jp_fleet_at_sea(int x, int y, bool sub_search, int* distance);

// Every ship of the fleet lost, the record reset and the mission (7, 0, 0).
void tf_lost_disband(int tf);
void sf_lost_disband(int sf);
