/*
 * Takes ships out of a base's lists, loads them and sends them out as Allied task forces or
 * submarine fleets. tf_form_think_1 and sf_form_think_1 choose by mode between base 165 and the
 * threatened base as the source of ships. A forming finds a free slot, resets it and moves ships
 * in, and only then creates the fleet and gives it position, line and mission; when no ship moved,
 * the slot is reset again and -1 returned. Stocks, cargo and ship lists are changed directly in
 * the shared campaign state. The near_ functions pick start and return bases from that state.
 */
#include "fleet_forming.h"

#include <algorithm>

#include "fleet_ops.h"
#include "campaign_state.h"
#include "fleet_reset.h"
#include "geometry.h"
#include "land_mask.h"
#include "model_error.h"
#include "random.h"
#include "routes.h"
#include "ship_list.h"
#include "strength.h"
#include "think.h"
#include "transcript.h"

namespace {

constexpr int AL = 1;  // the Allied side
constexpr int SEA_ROUTE_CAP = 65535;
constexpr int TANKER_CLASS = 71;
constexpr int SMALL_TRANSPORT_CLASS = 69;
constexpr int CARGO_FUEL = 36000;
constexpr int CARGO_FUEL_LARGE = 45000;
constexpr int CARGO_AMMO = 5000;
constexpr int TANKER_NEED = 4200;  // fuel a tanker's own voyage of 8000 takes

bool valid_base(int b) { return b >= 0 && b < BASE_MAX; }
bool japanese(int b) { return bs_data_get(b).nation == 0; }

int dist(int x1, int y1, int x2, int y2) {
  return dist_get(static_cast<i16>(x1), static_cast<i16>(y1), static_cast<i16>(x2), static_cast<i16>(y2));
}

SHIP_DATA& al_ship(int s) { return ship_data_get(AL, s); }
const SHIP_CLASS& class_of(int s) { return ship_class_get(AL, static_cast<int>(al_ship(s).get_class())); }
int type_of(int s) { return static_cast<int>(class_of(s).get_ship_type()); }
bool undamaged(int s) { return al_ship(s).get_STATE() == ST_INTACT; }
// A class with aircraft capacity 0 passes with no aircraft aboard.
bool fully_loaded(int s) { return ship_ac_count(s, AL) >= static_cast<int>(class_of(s).get_ac_capacity()); }
// Loops read this before they try to move a ship, because a ship that joins a fleet leaves the
// base list being walked.
int next_of(int s) { return ship_link_get(AL, s).next; }

// Fuel and gasoline of a base filled to the cap before a ship loads there.
void refill_fuel(int base) {
  BS_DATA& b = bs_data_get(base);
  b.stock[GOODS_HEAVY_OIL] = STOCK_CAP;
  b.stock[GOODS_GASOLINE] = STOCK_CAP;
}
// The same with ammunition and the three kinds of troops, for a landing.
void refill_landing(int base) {
  BS_DATA& b = bs_data_get(base);
  b.stock[GOODS_AMMO] = STOCK_CAP;
  b.stock[GOODS_GASOLINE] = STOCK_CAP;
  for (int k = 0; k < 3; ++k) b.troops[k] = TROOP_CAP;
}

// A ship joins with the cargo given (GOODS_NONE: none); true when it did.
bool join_tf(int base, int tf, int ship, int goods, int amount) {
  SHIP_DATA& s = al_ship(ship);
  s.set_cargo_kind(goods);
  s.cargo = goods == GOODS_NONE ? 0 : amount;
  return tf_ship_from_base(base, tf, ship, AL, -1) == 0;
}

// Category 0 takes every type numbered up to the escort carriers, so a carrier force may include
// those too; category 1 takes escort carriers alone. Damaged ships are refused in all categories.
bool category_takes(int category, int s) {
  if (!undamaged(s)) return false;
  const int t = type_of(s);
  switch (category) {
    case 0: return t <= TYPE_ESCORT_CARRIER && fully_loaded(s);
    case 1: return t == TYPE_ESCORT_CARRIER && fully_loaded(s);
    case 2: return t == TYPE_BATTLESHIP;
    case 3: return t == TYPE_HEAVY_CRUISER || t == TYPE_LIGHT_CRUISER;
    case 4: return t == TYPE_DESTROYER;
    default: return false;
  }
}

// Fuel arithmetic of an offensive force: the shortfall S of the ships'
// own tanks against the need of the route, and P, what each tanker's own
// voyage adds to it.
struct FuelPlan {
  int shortfall;
  int per_tanker;
};
// Both needs get a fifth on top as reserve. With A = 100 and B = 100, C is 120 and the shortfall
// 20. With D = 16000, T is 8400, then 10080, and per_tanker 5880; with D = 6000, T is 3780, below
// TANKER_NEED, and per_tanker is 0.
FuelPlan fuel_plan(int A, int B, int D) {
  const int C = B + B / 5;
  int T = static_cast<int>(static_cast<long long>(D) * TANKER_NEED / 8000);
  T = T + T / 5;
  return FuelPlan{C > A ? C - A : 0, T > TANKER_NEED ? T - TANKER_NEED : 0};
}

// Start base of an offensive (modes 0 and 1); -1 when refused. The target
// may be changed (the carrier force's base-44 rule).
int start_base(int nation, int* target, int mode) {
  const int kind = campaign().date.scn_kind;
  // Base 92 as the target bypasses the candidate lists: in these scenario kinds the force starts
  // from base 31, or not at all when Japan holds it.
  if ((kind == 2 || kind == 3) && *target == 92) return japanese(31) ? -1 : 31;
  const int h = near_app_bs_1(*target, nation);
  if (h == -1) return -1;
  if (mode == TF_FORM_CARRIER && h == 31 && *target == 44) {
    if (!japanese(92)) return -1;
    *target = 92;
  }
  return h;
}

// Scaling of a count in scenario kind 2 by base 92's present factory
// capability against its maximum. A base without factory (maximum 0)
// leaves the count as it is.
int scaled(int n) {
  const BS_DATA& b = bs_data_get(92);
  const int f0 = b.factory_cap_max;
  if (f0 <= 0) return n;
  // Multiplying before dividing keeps the fraction: 15 ships at capability 50 of 100 give 7, where
  // dividing first would give 0.
  return n * b.factory_cap / f0;
}

int ships_in(const TF_DATA& f) {
  int n = 0;
  for (int k = 0; k < 3; ++k) n += list_count(f.list_head[k], AL);
  return n;
}

int tf_form_offensive(int nation, int target, int mode) {
  const int r = kv::rand() % 3;
  // The mode, not the nation, picks the slots: carrier forces use nation 2's range and landing
  // forces nation 3's. cover_holds in fleet_mission.cpp relies on this, as it watches slot 8 for
  // the landing force the carriers cover. The nation still selects the start base list.
  const int slot = tf_form_pos_think(mode == TF_FORM_CARRIER ? 2 : 3);
  if (slot == -1) return -1;
  tf_reset(slot, AL);
  // Base 0 only keeps the index in range for an invalid target; start_base refuses such a target
  // further down.
  const BS_DATA& goal = bs_data_get(valid_base(target) ? target : 0);
  int troops_wanted = 0;
  if (mode == TF_FORM_LANDING) {
    const int jt = goal.troops[0];
    // Example: turn 250 gives 80; defences 100 and troops[0] 60 give min(20, 60) * 5 = 100 and 30
    // / 3 = 10. With the random 0-9 that makes 190 to 199 wanted, under the limit of 250.
    troops_wanted = kv::rand() % 10 + landing_troop_base(campaign().date.turn) + std::min(goal.defences / 5, jt) * 5 +
                    (jt / 2) / 3;
    troops_wanted = std::min(troops_wanted, 250);
    refill_landing(US_HOME_PORT);
  }
  // Must come before the route is measured, since it receives the target by pointer and may change
  // it.
  const int h = start_base(nation, &target, mode);
  if (h == -1) return -1;
  // Twice the route from the start base to the target. The way from base 165 to the start base is
  // not counted, because the force is placed at the start base directly.
  const int D = std::min(2 * tf_line_set(slot, h, target, mode), SEA_ROUTE_CAP);

  const int kind = campaign().date.scn_kind;
  int A = 0, B = 0;
  const int categories[4] = {mode == TF_FORM_CARRIER ? 0 : 1, 2, 3, 4};
  for (int category : categories) {
    int n = force_count(mode, category, r);
    const bool cruisers_always = mode == TF_FORM_CARRIER && category == 3;
    // In scenario kind 2 the counts shrink with base 92's factory. A force starting from base 31
    // is exempt, except for the cruisers of a carrier force.
    if (kind == 2 && (h != 31 || cruisers_always)) n = scaled(n);
    // Filled again for every category, so that what one group loads does not leave the next one
    // short.
    refill_fuel(US_HOME_PORT);
    if (mode == TF_FORM_LANDING) refill_landing(US_HOME_PORT);
    tf_form_rank(slot, US_HOME_PORT, n, category, D, &A, &B);
  }
  // Needs the sums of all four categories. Transports and tankers joining below add their own
  // share to the shortfall.
  FuelPlan fuel = fuel_plan(A, B, D);

  BS_DATA& home = bs_data_get(US_HOME_PORT);
  int transports = 0;
  if (mode == TF_FORM_LANDING) {
    // Ends when the troops wanted are aboard or the list runs out; a force short of troops still
    // sails.
    for (int s = home.list_head[KIND_MERCHANT]; s != -1 && troops_wanted > 0;) {
      const int next = next_of(s);
      if (undamaged(s) && type_of(s) == TYPE_TRANSPORT) {
        const int load = al_ship(s).get_class() == SMALL_TRANSPORT_CLASS ? 2 : 3;
        int goods = GOODS_COMBAT, amount = load;
        // The first three transports to join carry construction troops, maintenance troops and
        // ammunition, so combat troops start with the fourth. For 190 wanted at 3 a ship, 64 more
        // transports are needed, 67 in all.
        if (transports == 0) goods = GOODS_CONSTRUCTION;
        else if (transports == 1) goods = GOODS_MAINTENANCE;
        else if (transports == 2) goods = GOODS_AMMO, amount = CARGO_AMMO;
        refill_fuel(US_HOME_PORT);
        refill_landing(US_HOME_PORT);
        if (join_tf(US_HOME_PORT, slot, s, goods, amount)) {
          ++transports;
          // A transport is charged the same extra voyage fuel as a tanker, so a larger convoy
          // calls for more tankers.
          fuel.shortfall += fuel.per_tanker;
          if (goods == GOODS_COMBAT) troops_wanted = std::max(troops_wanted - load, 0);
        }
      }
      s = next;
    }
  }
  // 67 transports ask for 67 / 8 + 4 = 12 tankers; a carrier force asks for 3.
  const int tankers_min = mode == TF_FORM_LANDING ? transports / 8 + 4 : 3;
  int tankers = 0;
  // Goes on until the shortfall is covered and the minimum is reached, or until the list ends,
  // even with fuel still short.
  for (int s = home.list_head[KIND_MERCHANT]; s != -1 && (fuel.shortfall > 0 || tankers < tankers_min);) {
    const int next = next_of(s);
    // A carrier force accepts tankers of class 71 only, a landing force tankers of any class.
    const bool fits = undamaged(s) && type_of(s) == TYPE_TANKER &&
                      (mode == TF_FORM_LANDING || al_ship(s).get_class() == TANKER_CLASS);
    if (fits) {
      const int amount =
          mode == TF_FORM_CARRIER || al_ship(s).get_class() == TANKER_CLASS ? CARGO_FUEL : CARGO_FUEL_LARGE;
      // The first tanker brings gasoline and so only raises the shortfall; the later ones reduce
      // it. From 20000 with per_tanker 5880, the first leaves 25880 and the second 31760 - 36000,
      // held at 0.
      const int goods = tankers == 0 ? GOODS_GASOLINE : GOODS_HEAVY_OIL;
      refill_fuel(US_HOME_PORT);
      if (join_tf(US_HOME_PORT, slot, s, goods, amount)) {
        ++tankers;
        fuel.shortfall += fuel.per_tanker;
        if (goods == GOODS_HEAVY_OIL) fuel.shortfall = std::max(fuel.shortfall - amount, 0);
      }
    }
    s = next;
  }

  TF_DATA& f = campaign().tf[AL][slot];
  // A force that got no ship at all is not sent.
  if (ships_in(f) == 0) {
    tf_reset(slot, AL);
    return -1;
  }
  tf_create(US_HOME_PORT, slot, AL, 0);
  f.x = bs_data_get(h).x;
  f.y = bs_data_get(h).y;
  // The first call served to measure D; this one lays the line for the force now created and
  // standing at its start base.
  tf_line_set(slot, h, target, mode);
  // Kind 1 is a cover mission and kind 2 a landing. tf_examine later rechecks them with
  // cover_holds and landing_holds and sends the force home when they fail.
  tf_mission_set(slot, mode == TF_FORM_CARRIER ? 1 : 2, target, 0);
  ai_transcript(nation, "TF", slot, mode == TF_FORM_CARRIER ? "form_carrier" : "form_landing", target);
  return slot;
}

// Candidate lists of near_app_bs_1 / near_app_tf_1 by scenario kind and
// nation; -1 ends a list.
struct Candidates {
  short bs[8];
  short tf[9];
};
const Candidates* candidates_of(int kind, int nation) {
  static const Candidates k01_2 = {{67, 100, 39, 87, -1}, {67, 100, 39, 87, -1}};
  static const Candidates k01_3 = {{67, 100, 39, -1}, {67, 100, 39, -1}};
  // Nations 4 and 5 have an empty start base list, so near_app_bs_1 gives -1 for them; only their
  // returning task forces find a base here.
  static const Candidates k013_4 = {{-1}, {2, 131, -1}};
  static const Candidates k013_5 = {{-1}, {12, -1}};
  static const Candidates k2_2 = {{67, 44, 92, -1}, {67, 44, 92, 31, -1}};
  static const Candidates k2_3 = {{67, 4, 44, 92, -1}, {67, 4, 44, 92, 31, -1}};
  static const Candidates k3_2 = {{67, 100, 39, 87, 44, 92, 150, -1}, {67, 100, 39, 87, 44, 92, 150, 31, -1}};
  static const Candidates k3_3 = {{67, 100, 39, 4, 44, 92, 155, -1}, {67, 100, 39, 4, 44, 92, 31, -1}};
  // Tested first because scenario kind 2 has lists for nations 2 and 3 alone.
  if (kind == 2) return nation == 2 ? &k2_2 : nation == 3 ? &k2_3 : nullptr;
  if (nation == 4) return &k013_4;
  if (nation == 5) return &k013_5;
  if (kind == 3) return nation == 2 ? &k3_2 : nation == 3 ? &k3_3 : nullptr;
  return nation == 2 ? &k01_2 : nation == 3 ? &k01_3 : nullptr;
}

int nearest_candidate(const short* list, int x, int y) {
  int best = -1, best_d = 0;
  for (int i = 0; list[i] != -1; ++i) {
    const int b = list[i];
    const BS_DATA& bs = bs_data_get(b);
    if (bs.nation == 0) continue;
    const int d = dist(x, y, bs.x, bs.y);
    if (best == -1 || d < best_d) {
      best = b;
      best_d = d;
    }
  }
  return best;
}

// Considers bases of the scenario that are not Japanese, have a port and pass `fits`. On equal
// distance the lower base number wins.
template <class Fits>
int nearest_port(int x, int y, Fits fits) {
  int best = -1, best_d = 0;
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    const BS_DATA& bs = bs_data_get(b);
    if (!base_in_scenario(b, -1) || bs.nation == 0 || bs.port_cap == 0 || !fits(b)) continue;
    const int d = dist(x, y, bs.x, bs.y);
    if (best == -1 || d < best_d) {
      best = b;
      best_d = d;
    }
  }
  return best;
}

// A port_cap of -1 means no limit. The comparison is strict: with a capacity of 100 and 70 in use,
// a fleet needing 30 is refused and one needing 29 fits.
bool port_room(int b, int need) {
  const BS_DATA& bs = bs_data_get(b);
  return bs.port_cap == -1 || need < bs.port_cap - bs_durability_get(b, AL);
}

}  // namespace

bool tf_slot_range(int nation, int* first, int* last) {
  // China's range is empty: it has no task forces.
  return think_tf_slots(nation, first, last) && *first <= *last;
}

// Nations 2 and 3 share one range, so a slot taken for one is gone for the other.
bool sf_slot_range(int nation, int* first, int* last) {
  if (nation == 2 || nation == 3) {
    *first = 0;
    *last = campaign().date.scn_kind == 2 ? 8 : 3;
    return true;
  }
  if (nation == 4) {
    *first = 10, *last = 14;
    return true;
  }
  return false;
}

int tf_form_pos_think(int nation) {
  int first, last;
  if (!tf_slot_range(nation, &first, &last)) return -1;
  for (int i = first; i <= last; ++i)
    if (campaign().tf[AL][i].exists == 0) return i;
  return -1;
}

int sf_form_pos_think(int nation) {
  int first, last;
  if (!sf_slot_range(nation, &first, &last)) {
    model_error_box("指定国ERROR sf_form_pos([%d])\n", nation);
    return -1;
  }
  for (int i = first; i <= last; ++i)
    if (campaign().sf[AL][i].exists == 0) return i;
  return -1;
}

int near_app_bs_1(int target, int nation) {
  if (!valid_base(target) || nation < 2 || nation > 6) return -1;
  const Candidates* c = candidates_of(campaign().date.scn_kind, nation);
  if (c == nullptr) return -1;
  const BS_DATA& t = bs_data_get(target);
  return nearest_candidate(c->bs, t.x, t.y);
}

// Accepts only slots below TF_COMBAT_MAX. Its lists for nations 2 and 3 in scenario kinds 2 and 3
// also hold base 31, which the start base lists leave out.
int near_app_tf_1(int tf, int nation) {
  if (tf < 0 || tf >= TF_COMBAT_MAX || nation < 2 || nation > 6) return -1;
  const Candidates* c = candidates_of(campaign().date.scn_kind, nation);
  if (c == nullptr) return -1;
  const TF_DATA& f = campaign().tf[AL][tf];
  return nearest_candidate(c->tf, f.x, f.y);
}

// Rows are categories, columns the size class. With r = 2 a carrier force asks for 6 carriers, 4
// battleships, 6 cruisers and 15 destroyers. Any mode other than the carrier one reads the landing
// table.
int force_count(int mode, int category, int r) {
  r = std::clamp(r, 0, 2);
  static const int carrier[5][3] = {{6, 6, 6}, {0, 0, 0}, {0, 2, 4}, {2, 4, 6}, {15, 15, 15}};
  static const int landing[5][3] = {{0, 0, 0}, {4, 4, 4}, {2, 4, 6}, {4, 6, 8}, {15, 15, 15}};
  if (category < 0 || category > 4) return 0;
  return mode == TF_FORM_CARRIER ? carrier[category][r] : landing[category][r];
}

// Turn 250 gives entry 2, which is 80; from turn 400 on the result stays at 150.
int landing_troop_base(int turn) {
  static const int table[8] = {20, 50, 80, 110, 150, 150, 150, 150};
  return table[std::clamp(turn / 100, 0, 7)];
}

// Adds to *A and *B without clearing them, so the caller must start both at 0. With n = 0 no ship
// is examined and the sums stay as they were. A ship with oil 6 and full range 8000 adds 12 to *B
// for D = 16000.
void tf_form_rank(int tf, int base, int n, int category, int D, int* A, int* B) {
  if (!valid_base(base) || tf < 0 || tf >= TF_MAX) return;
  const int list = category <= 1 ? KIND_CARRIER : KIND_WARSHIP;
  int taken = 0;
  for (int s = bs_data_get(base).list_head[list]; s != -1 && taken < n;) {
    const int next = next_of(s);
    const SHIP_CLASS& cls = class_of(s);
    const int oil = cls.oil_capacity / 1000;
    *A += oil;
    // A class without a full range needs nothing for the route.
    if (cls.full_range > 0) *B += static_cast<int>(static_cast<long long>(D) * oil / cls.full_range);
    if (category_takes(category, s) && join_tf(base, tf, s, GOODS_NONE, 0)) ++taken;
    s = next;
  }
}

// Only carriers are limited in number and must have their full aircraft; merchants and submarines
// stay in the base.
int all_ship_form(int tf, int base) {
  BS_DATA& b = bs_data_get(base);
  int moved = 0, carriers = 0;
  for (int s = b.list_head[KIND_CARRIER]; s != -1 && carriers < 6;) {
    const int next = next_of(s);
    if (undamaged(s) && fully_loaded(s) && join_tf(base, tf, s, GOODS_NONE, 0)) ++carriers;
    s = next;
  }
  moved += carriers;
  for (int s = b.list_head[KIND_WARSHIP]; s != -1;) {
    const int next = next_of(s);
    if (undamaged(s) && join_tf(base, tf, s, GOODS_NONE, 0)) ++moved;
    s = next;
  }
  return moved > 0 ? 0 : -1;
}

int all_subm_form(int sf, int base) {
  int moved = 0;
  for (int s = bs_data_get(base).list_head[KIND_SUBMARINE]; s != -1 && moved < 4;) {
    const int next = next_of(s);
    if (undamaged(s) && sf_ship_from_base(base, sf, s, AL, -1) == 0) ++moved;
    s = next;
  }
  return moved > 0 ? 0 : -1;
}

// Land is tested inside the filter, so a near port behind land is passed over for a farther one
// that can be reached in a straight line.
int near_std_tf(int tf) {
  const TF_DATA& f = campaign().tf[AL][tf];
  const int need = tf_durability_get(tf, AL);
  const int x = f.x, y = f.y;
  return nearest_port(x, y, [&](int b) {
    const BS_DATA& bs = bs_data_get(b);
    return port_room(b, need) && (land_between_chk(x, y, bs.x, bs.y) & LAND_MET) == 0;
  });
}

// Land in between does not rule out a port here, which matches seek_port, where submarine fleets
// skip the open sea test.
int near_std_sf(int sf) {
  const SF_DATA& f = campaign().sf[AL][sf];
  const int need = sf_durability_get(sf, AL);
  return nearest_port(f.x, f.y, [&](int b) { return port_room(b, need); });
}

int tf_form_exec(int nation, int jp_fleet, int base) {
  const int slot = tf_form_pos_think(nation);
  if (slot == -1 || !valid_base(base)) return -1;
  // The stocks stay filled even if no ship can join and the forming is given up.
  refill_fuel(base);
  tf_reset(slot, AL);
  if (all_ship_form(slot, base) == -1) {
    tf_reset(slot, AL);
    return -1;
  }
  tf_create(base, slot, AL, 0);
  TF_DATA& f = campaign().tf[AL][slot];
  f.x = bs_data_get(base).x;
  f.y = bs_data_get(base).y;
  // Mode 2 makes the target a Japanese fleet number; in modes 0 and 1 it is a base.
  tf_line_set(slot, base, jp_fleet, 2);
  // The second argument is the home base: chase_holds measures from it how far the chase may go,
  // and the force returns there afterwards.
  tf_mission_set(slot, 3, jp_fleet, base);
  f.pursue_side = 0;
  f.pursue_index = static_cast<i16>(jp_fleet);
  ai_transcript(nation, "TF", slot, "form_guard", jp_fleet);
  return slot;
}

int tf_form_think_1(int nation, int target, int base, int mode) {
  if (nation < 2 || nation > 5) {
    model_error_box("%s(%d) : Think Army Is Unknown!!\n", MODEL_SRC, __LINE__);
    return -1;
  }
  // Nation 3 forms its defensive forces in nation 2's slots, which keeps its own slots for landing
  // forces.
  if (mode == TF_FORM_GUARD) return tf_form_exec(nation <= 3 ? 2 : nation, target, base);
  // Nations 4 and 5 form defensive forces only.
  if (nation >= 4) return -1;
  if (mode != TF_FORM_CARRIER && mode != TF_FORM_LANDING) return -1;
  return tf_form_offensive(nation, target, mode);
}

int sf_form_think_1(int nation, int target, int base, int mode) {
  if (nation < 2 || nation > 4) {
    model_error_box("%s(%d) : Think Army Is Unknown!!\n", MODEL_SRC, __LINE__);
    return -1;
  }
  if (mode == SF_FORM_STATION) {
    if (nation == 4) return -1;
    refill_fuel(US_HOME_PORT);
    // Nations 2 and 3 share the submarine slots, so asking for 2 serves both.
    const int fleet = sf_form_pos_think(2);
    if (fleet == -1) return -1;
    // Without a start base the fleet is not formed: formed at the home port
    // with no mission it would be dissolved as idle, its boats lost.
    const int m = near_app_bs_1(target, nation);
    if (m == -1) return -1;
    // Comes after the refusals above, so a refused forming leaves the slot untouched.
    sf_reset(fleet, AL);
    // In scenario kind 2 the count follows base 92's factory; a base 92
    // without factory counts as whole.
    int k = 8;
    // The count runs from 2 to 8 as capability goes from 0 to its maximum: 50 of 100 gives 6 * 50
    // / 100 + 2 = 5. With base 92 in Japanese hands it is 2.
    if (campaign().date.scn_kind == 2) {
      const BS_DATA& b92 = bs_data_get(92);
      if (japanese(92)) k = 2;
      else if (b92.factory_cap_max > 0) k = 6 * b92.factory_cap / b92.factory_cap_max + 2;
    }
    int moved = 0;
    for (int s = bs_data_get(US_HOME_PORT).list_head[KIND_SUBMARINE]; s != -1 && moved < k;) {
      const int next = next_of(s);
      if (undamaged(s) && sf_ship_from_base(US_HOME_PORT, fleet, s, AL, -1) == 0) ++moved;
      s = next;
    }
    if (moved == 0) {
      sf_reset(fleet, AL);
      return -1;
    }
    sf_create(US_HOME_PORT, fleet, AL, 0);
    SF_DATA& f = campaign().sf[AL][fleet];
    // The boats come from the home port but begin at the start base, from where the line to the
    // target is laid.
    f.x = bs_data_get(m).x;
    f.y = bs_data_get(m).y;
    sf_line_set(fleet, m, target, 0);
    // On a station mission sf_examine looks for a Japanese fleet within reach to pursue, and calls
    // the boats home when their range runs low.
    sf_mission_set(fleet, 4, target, 0);
    ai_transcript(nation, "SF", fleet, "form_station", target);
    return fleet;
  }
  if (mode != SF_FORM_GUARD || !valid_base(base)) return -1;
  refill_fuel(base);
  const int fleet = sf_form_pos_think(nation == 4 ? 4 : 2);
  if (fleet == -1) return -1;
  sf_reset(fleet, AL);
  if (all_subm_form(fleet, base) == -1) {
    sf_reset(fleet, AL);
    return -1;
  }
  sf_create(base, fleet, AL, 0);
  SF_DATA& f = campaign().sf[AL][fleet];
  f.x = bs_data_get(base).x;
  f.y = bs_data_get(base).y;
  // For submarine fleets mode 1 marks the target as a fleet and mode 0 as a base, unlike the task
  // force modes.
  sf_line_set(fleet, base, target, 1);
  // sf_examine keeps this attack going only in scenario kind 2; in other kinds it turns the fleet
  // back to `base`.
  sf_mission_set(fleet, 3, target, base);
  f.pursue_side = 0;
  f.pursue_index = static_cast<i16>(target);
  ai_transcript(nation, "SF", fleet, "form_guard", target);
  return fleet;
}
