// Land battle: a land-attack order against an enemy base, over the road
// net from a source base or in a landing from a task force's transports.
// At most three rounds: both sides decide whether to go on, the defenders
// fire, then the attackers. Ammunition, the road, the weather and the
// base's defences set the firepower; the outcome goes to the land-battle
// aftermath (the base changes hands, the attack returns with its losses, or
// the attacking force is lost).
#pragma once

#include "battle_view.h"
#include "records.h"

// Road names by class 0-3, the landing's name, and the weather names.
extern const char* const land_road_names[4];
extern const char* const land_landing_name;
extern const char* const land_weather_names[9];
// Weather factors by weather code 0-8 (-1: no land battle in that weather).
extern const signed char land_weather_atk[9];
extern const signed char land_weather_def[9];

// 1 when the order's battle may be fought now (the order is then trimmed to
// what its source still holds and the march shown), 0 when not.
int land_attack_check(int slot, int side);
// The march across the strategic map from the source to the target base,
// drawn by the main screen through this hook (null: nothing is drawn).
using LandMarchHook = void (*)(int source, int target);
void land_march_hook_set(LandMarchHook hook);
LandMarchHook land_march_hook();
void land_attack_march_anim(int source, int target);

// The loss rolls with F = firepower x multiplier (kept to 16 bits): one draw
// each, L = F / 10 plus 1 when rand() % 10 < F % 10.
void land_attacker_loss(LAND_ORDER& order, int fire);
void land_defender_loss(LAND_ORDER& order, int fire);

// The state of one land battle, as its screen shows it.
struct LandBattle {
  int slot = 0;
  int side = 0;    // the attacking side
  int target = 0;
  int road = 3;    // road class 0-3
  int weather = 0;
  int atk_factor = 1, def_factor = 1;  // the weather's factors as shown
  int mul_a = 2, mul_b = 5;            // attackers' A, defenders' B
  int atk_used = 0, atk_fire = 0;
  int def_used = 0, def_fire = 0;
  int atk_stop = 0, def_withdraw = 0;
  int round = 0;
  // Outcome: 0 the attack returns, 1 the base was taken, 2 the attack was
  // wiped out; -1 the battle could not be fought (bad weather).
  int outcome = -1;

  LAND_ORDER& order() const;
};

// Fills the battle's set-up values from the order (copies, road, weather,
// multipliers, firepower). False when the weather rule forbids the battle
// (a factor of -1).
bool land_battle_setup(LandBattle& b, int slot, int side);
// Recomputes both sides' ammunition used and firepower.
void land_firepower(LandBattle& b);
// The engagement, rounds 0-2.
void land_battle_fight(LandBattle& b, BattleView& view);
