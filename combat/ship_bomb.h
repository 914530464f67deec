// Bombing of ships: an air formation's weapon carriers against a task force
// at sea or the ships lying in a base, and search planes against a
// submarine fleet.
//
// Aircraft by aircraft (member order, then crew skill class 0-3) a target is
// chosen by the formation's ship-target order; every weapon must pass three
// rolls (aiming chance, crew hit chance 25/50/75/100 %, the target's
// evasion), deals its value, five or ten times it as it is below, equal to or
// above the ship's armour class, and the damage rule decides. The draws come
// from the one generator in exactly that order, so a seeded raid repeats.
#pragma once

#include "records.h"

// Damage of one weapon of value w against bomb armour class 0-3.
int bomb_damage(int w, int armour);
// Damage of one weapon against a submarine at sea: 5 for value 1, ten times
// the value above that.
int sub_bomb_damage(int w);

// What the bombings show (clips, the target's picture, hit and sinking
// reports) goes through the battle's view; the base view shows nothing.
struct BattleView;

// The formation (of side) bombs task force tf of the other side.
void af_tf_bomb(BattleView& view, int formation, int tf, int side);
// The formation (of side) bombs the other side's ships lying in base.
void bs_port_bomb(BattleView& view, int formation, int base, int side);
// The n search-plane members of the attacking side attack submarine fleet
// sf of the other side.
void sf_air_attack(BattleView& view, int side, int n, const AF_MEMBER* members, int sf);
