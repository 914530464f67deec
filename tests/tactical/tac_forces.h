// Both sides' fleets, submarines and formations for the campaign battles of
// the tactical tests, and launch records over them.
#pragma once

#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "ship_list.h"
#include "support/model_fixtures.h"
#include "tac_launch.h"

namespace {

// Makes one ship and links it into a fleet. Ships whose class type is 3 or less become
// KIND_CARRIER and go into list 0 of the fleet, the others KIND_WARSHIP into list 1. With `sub`
// set, `tf` is an index into the submarine fleets instead. The class has to be set up first,
// because the type is read from it.
inline void add_ship(int side, int tf, int ship, int cls, int durability, bool sub = false) {
  fx::ship(side, ship, sub ? KIND_SUBMARINE : (ship_class_get(side, cls).get_ship_type() <= 3 ? KIND_CARRIER : KIND_WARSHIP), cls);
  ship_data_get(side, ship).set_NOW_STEP(durability);
  char name[21];
  std::snprintf(name, sizeof name, "S%d-%d", side, ship);
  std::strcpy(ship_data_get(side, ship).name, name);
  if (sub) ship_list_add(&campaign().sf[side][tf].list_head, ship, side);
  else ship_list_add(&campaign().tf[side][tf].list_head[ship_class_get(side, cls).get_ship_type() <= 3 ? 0 : 1], ship, side);
}

// Both sides' fleets, submarines and formations of the campaign battles.
inline void campaign_forces() {
  // Starting from empty tables lets a test call this again for a second battle with the same
  // start.
  fx::empty_campaign();
  for (int s = 0; s < 2; ++s) {
    fx::ship_class(s, 0, TYPE_DESTROYER, 100);
    fx::ship_class(s, 1, TYPE_HEAVY_CRUISER, 300);
    fx::ship_class(s, 2, TYPE_CARRIER, 500);
    fx::subm_class(s, 0, 60);
    fx::ac_type(s, 0, 0, 0);
    fx::ac_type(s, 1, 3, 1);
    std::strcpy(ac_type_get(s, 0).name, "FIGHTER");
    std::strcpy(ac_type_get(s, 1).name, "TORPEDO");
    ac_type_get(s, 1).eqd[2].weapon_count = 1;  // armed for a strike on ships
  }
  TF_DATA& jp = fx::fleet(0, 0, "JP-TF");
  jp.x = 1000, jp.y = 1000, jp.stance = 6;
  add_ship(0, 0, 0, 0, 100);
  add_ship(0, 0, 1, 0, 100);
  add_ship(0, 0, 2, 0, 80);
  add_ship(0, 0, 10, 1, 300);
  TF_DATA& al = fx::fleet(1, 1, "AL-TF");
  al.x = 1200, al.y = 1000, al.stance = 6;
  for (int i = 1; i <= 4; ++i) add_ship(1, 1, i, 0, 100);
  // 450 of the class's 500 is 900 per mille, the share the ship state test expects.
  add_ship(1, 1, 12, 2, 450);
  SF_DATA& sf = fx::subfleet(0, 0, "JP-SF");
  sf.x = 1100, sf.y = 900;
  add_ship(0, 0, 20, 0, 60, true);
  add_ship(0, 0, 21, 0, 60, true);
  AF_DATA& af = fx::formation(0, 2, 900, 1000, {fx::member(1, {0, 12, 0, 0}), fx::member(0, {0, 0, 6, 0})});
  // 50 of 1000 range left gives a battle of 50 * 3600 / 1000 = 180 steps.
  af.full_range = 1000, af.range_left = 50, af.mission = 1;
  AF_DATA& ab = fx::formation(1, 4, 1300, 1000, {fx::member(0, {0, 8, 0, 0})});
  ab.full_range = 1000, ab.range_left = 1000, ab.mission = 4;
}

inline TAC_LAUNCH launch(int kind, TAC_LAUNCH_FORCE a, TAC_LAUNCH_FORCE b) {
  TAC_LAUNCH l{};
  l.kind = kind;
  l.map_no = 1;
  l.map_switch = 1;
  l.force_a = a;
  l.force_b = b;
  return l;
}

// The first two numbers are the side and the index campaign_forces gave the force, so a change in
// one place needs the same change in the other.
const TAC_LAUNCH_FORCE kAir{0, 2, 0, 0, 6, 9, {}};
const TAC_LAUNCH_FORCE kAlTf{1, 1, 0, 1, 6, 0, {}};
const TAC_LAUNCH_FORCE kSf{0, 0, 0, 0, 6, 0, {}};
const TAC_LAUNCH_FORCE kJpTf{0, 0, 0, 0, 6, 5, {}};
const TAC_LAUNCH_FORCE kAlAir{1, 4, 0, 1, 6, 0, {}};

}  // namespace
