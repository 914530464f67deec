// Naval bombardment: a task force shells an enemy base's troops or its
// airfield. Its battleships and heavy cruisers fire one salvo per 20 of
// their strength; a salvo that gets through the base's cover kills one unit
// of the garrison or wrecks part of the airfield and one parked aircraft.
// There is no return fire.
#pragma once

#include "battle_view.h"

struct Bombardment {
  int tf = 0, base = 0, side = 0;
  int strength = 0;  // S
  int salvoes = 0;   // S / 20
  int cover = 50;    // K: a salvo hits when rand() % 100 > K
  int fired = 0;     // salvoes fired so far
  int hits = 0;
};

// Strength of the fleet's bombarding ships: firepower x state factor / 100,
// truncated ship by ship, over the battleships, aviation battleships, heavy
// and aviation cruisers of its warship list.
int tf_bombard_strength(int tf, int side);
// The hit chance shown, 100 - K.
inline int bombard_hit_percent(const Bombardment& b) { return 100 - b.cover; }

void bombard_setup(Bombardment& b, int tf, int base, int side);
void bombard_fight(Bombardment& b, BattleView& view);
