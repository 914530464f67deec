// The computer side's fleet operations of a phase: whether the United
// States navy sends a carrier force against a Japanese base (followed by an
// army landing force), submarine fleets against Japanese shipping and
// standing submarine patrols, and which Allied bases form defensive forces
// against an approaching Japanese fleet. Every decision is written into the
// fleet records and the Allied mission triples; nothing is kept here
// between phases. The phase thinking (think.h) calls tf_operation_think
// after the air strikes.
#pragma once

// The fleet planning of one phase for the nations 2-5 (2-3 in scenario
// kind 2), ending with the mission changes of every Allied fleet.
void tf_operation_think();

// Bits of stanby_ship_check: what the United States home port (base 165)
// holds of undamaged ships, carriers counting only when fully loaded.
enum StandbyBits : int {
  STANDBY_CARRIER_FORCE = 1,  // 4 carriers, 4 cruisers and 3 tankers
  STANDBY_LANDING_FORCE = 2,  // 20 tankers and 100 transports
  STANDBY_SUBMARINES = 4,     // 4 submarines
};
int stanby_ship_check();
// The same count for any base: bit 0 a battleship or two cruisers, bit 1
// four submarines.
int stanby_ship_check2(int base);

// The nearest active Japanese fleet (0-29) closer than 2000 to a base the
// nation holds, with open sea between them; -1 when none.
int approach_tf_check(int nation, int base);

// Defensive task forces and submarine fleets at the nation's bases that a
// Japanese fleet approaches (from the second turn on).
void base_guard_think(int nation);

// Standing submarine patrols at the fixed patrol points.
void sf_patrol_think();
// Forms one patrol submarine fleet from the home port and places it near
// the world point (x, y); 1 on success, 0 when no submarine was free.
int sf_form_think_3(int fleet, int x, int y);
