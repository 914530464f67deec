// Forming the Allied task forces and submarine fleets that the fleet
// planning decides on. Offensive forces are assembled from the ships of the
// United States home port (base 165), whose fuel, gasoline and troop stocks
// are refilled to the cap while they load, and are then placed at a forward
// Allied base from which they sail; defensive forces are assembled from the
// ships of the threatened base itself.
#pragma once

// Home ports of the Allied fleets.
constexpr int US_HOME_PORT = 165;
constexpr int UK_HOME_PORT = 166;

// Modes of tf_form_think_1 and sf_form_think_1.
enum TfFormMode : int { TF_FORM_CARRIER = 0, TF_FORM_LANDING = 1, TF_FORM_GUARD = 2 };
enum SfFormMode : int { SF_FORM_STATION = 0, SF_FORM_GUARD = 1 };

// Task-force slots of an Allied nation (2: 0-5, 3: 8-9, 4: 10-13, 5: 14);
// false for a nation without slots.
bool tf_slot_range(int nation, int* first, int* last);
// Submarine-fleet slots a nation forms in (scenario kind 2: nations 2 and
// 3: 0-8; other kinds: 2 and 3: 0-3; nation 4: 10-14).
bool sf_slot_range(int nation, int* first, int* last);
// The first inactive slot of the nation's range, else -1. sf_form_pos_think
// shows an "ERROR" box for a nation without submarine slots.
int tf_form_pos_think(int nation);
int sf_form_pos_think(int nation);

// The start base of a force against a target base: the candidate of the
// nation's list (by scenario kind) held by an Allied nation that lies
// nearest to the target (ties keep the earlier); -1 when none.
int near_app_bs_1(int target, int nation);
// The home base of a returning task force: the same list measured from the
// task force's position.
int near_app_tf_1(int tf, int nation);

// Ships of a force by the size class r 0-2 (drawn once per forming) for the
// categories 0-4 of tf_form_rank; mode 0 carrier force, 1 landing force.
int force_count(int mode, int category, int r);
// Landing-force troop table by turn / 100.
int landing_troop_base(int turn);

// A task force of the nation: mode 0 a carrier force against a Japanese
// base, 1 a landing force against it, 2 a defensive force from base `base`
// against Japanese fleet `target`. The slot, or -1 when none was formed.
int tf_form_think_1(int nation, int target, int base, int mode);
// The defensive task force of tf_form_think_1 mode 2.
int tf_form_exec(int nation, int jp_fleet, int base);
// A submarine fleet: mode 0 stationed off Japanese base `target`, formed at
// the home port; mode 1 a defensive one from base `base` against Japanese
// fleet `target`. The fleet, or -1.
int sf_form_think_1(int nation, int target, int base, int mode);

// Moves up to n ships of a category (0 carriers, 1 escort carriers, 2
// battleships, 3 cruisers, 4 destroyers) from the base into the task force
// and sums, over every ship examined on the way, the fuel capacity (A) and
// the fuel needed for a route of length D (B).
void tf_form_rank(int tf, int base, int n, int category, int D, int* A, int* B);
// Every fully loaded undamaged carrier (up to 6) and every undamaged warship
// of the base into the task force; 0, or -1 when nothing moved.
int all_ship_form(int tf, int base);
// Up to 4 undamaged submarines of the base into the fleet; 0, or -1.
int all_subm_form(int sf, int base);

// The nearest Allied base of the scenario with a port that has room for the
// fleet (and, for a task force, open sea on the straight line to it); -1
// when none.
int near_std_tf(int tf);
int near_std_sf(int sf);
