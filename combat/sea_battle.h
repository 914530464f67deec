// Submarine and fleet battles at sea: the task force's depth-charge hunts
// and the boats' torpedo attack, and the surface battle of two task forces
// with its gunnery volleys and one torpedo round.
#pragma once

#include "battle_view.h"

// Ship target choices of submarine fleets and task forces, drawing from
// the game's generator: a random ship of the whole fleet walks its carrier,
// warship and transport lists in this order (the lists are recounted and
// the sum stored as the fleet's ship count); -1 for an empty fleet.
int tf_random_ship(int tf, int side);

// ---- submarine battle -----------------------------------------------------

// The ship a submarine fleet's priority names (0-6); a priority whose list
// is empty, or a priority outside 0-6, becomes 0 for good.
int sf_target_choose(int sf, int sf_side, int tf);
// The submarine picture by the boats' side: 29 Japanese, 30 Allied.
constexpr int sub_picture(int side) { return side == 0 ? 29 : 30; }

// The depth-charge hunt of task force tf on submarine fleet sf (of sf_side).
void tf_asw_attack(int tf, int sf, int sf_side, BattleView& view);
// The boats' torpedo attack on the task force.
void sf_torpedo_attack(int tf, int sf, int sf_side, BattleView& view);
// The whole battle: hunt, torpedoes, second hunt. The per-side sunk lists
// are cleared first.
void sub_battle_fight(int tf, int sf, int sf_side, BattleView& view);

// ---- fleet battle ---------------------------------------------------------

// The side that fires first: the Allies when their radar is at least 100
// and not below Japan's, else Japan.
int first_strike_side();

// One gunnery volley and one torpedo attack of `firer` (of firing_side) on
// `target` of the other side.
void tf_gunnery(int firer, int target, int firing_side, BattleView& view);
void tf_torpedo_attack(int firer, int target, int firing_side, BattleView& view);

// The state of a fleet battle as its round panel shows it.
struct FleetBattle {
  int a = 0, b = 0;   // fleets A (of side_a) and B
  int side_a = 0;
  int first = 0;      // side firing first
  int torpedo_round = 3;
  int last_round = 10;
  bool last_fixed = false;
  int round = 0;
  int speed_a = 0, speed_b = 0;
};
// Narration 52/53 texts of a withdrawal.
void fleet_battle_fight(FleetBattle& fb, int a, int b, int side_a, BattleView& view);
