// Interception: a formation sent up against a raid splits its aircraft
// between the raid's escort fighters and its bombers, fights the escorts,
// then the bombers. Each phase forms both sides' powers and hit chances and
// rolls both sides' losses, which go straight into the two formations.
#pragma once

#include <array>
#include <vector>

#include "air_ratings.h"

struct InterceptPhase {
  bool ran = false;
  int engaged = 0;      // interceptors engaged (G1 / G2)
  int opponents = 0;    // escorts E or bombers B
  int q = 0, r = 0;     // interceptors' and opponents' powers
  int h_int = 0;        // hit chance against the interceptors
  int h_opp = 0;        // hit chance against the opponents
  int x = 0, y = 0;     // interceptors lost, opponents lost
  std::vector<AIR_LOSS_ROW> t_int, t_raid;  // the two loss tables
};

struct Intercept {
  int interceptors = 0, raid = 0, side = 0, other = 1;
  int e = 0, b = 0;  // the raid's escorts and bombers
  // Per member entry of the interceptors, by skill class: engaged against
  // the escorts and against the bombers (lowered by the losses).
  std::vector<std::array<int, 4>> vs_escort, vs_bomber;
  // The counts as assigned (for the clips' "engaged in this phase").
  std::vector<std::array<int, 4>> assigned_escort, assigned_bomber;
  int g1 = 0, g2 = 0;
  InterceptPhase phase[2];
};

// (a / b)^2, the division first, computed wide and held to 100; 0 when b
// is 0.
int intercept_hit_chance(int a, int b);
// A member's power with its loadout grade g against the raid's flight
// condition c: whole when g >= c, else x (g - c + 4) x 25 / 100, a factor
// below 0 counting 0.
int intercept_grade_power(int power, int grade, int condition);

// E, B and the assignment of the interceptors in alternating blocks of up
// to E aircraft against the escorts and up to B against the bombers.
void intercept_assign(Intercept& it, int interceptors, int raid, int side);
// Phase 0 (escorts) or 1 (bombers): powers, hit chances and both loss
// runs. False when the phase does not run (no opponents or nobody engaged).
bool intercept_phase(Intercept& it, int phase);
// The whole interception without a screen.
void intercept_fight(Intercept& it, int interceptors, int raid, int side);
