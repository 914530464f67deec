/*
 * Answers questions about fleets, submarine fleets, bases and air formations by walking the linked
 * ship lists and aircraft tables of the campaign state. A fleet or base supplies a list head, the
 * side's link table supplies the next ship, and a ship's class number leads to the class record
 * that holds its ratings. The small helpers at the top do the walking, range checks and clamping,
 * and the public functions add a rating or a test to them. Results are not kept between calls, so
 * they follow the current tables. A fleet, base or formation number out of range gets a neutral
 * answer such as 0, -1 or a very high speed.
 */
#include "strength.h"

#include <algorithm>
#include <climits>

#include "ac_stack.h"
#include "campaign_state.h"
#include "ship_list.h"

namespace {

// A list's class sizes, the walk guarded against a looping link table.

int list_size_sum(int head, int side, bool submarine) {
  int sum = 0;
  int ship = head;
  for (int guard = 0; guard < SHIP_MAX && ship >= 0 && ship < SHIP_MAX; ++guard) {
    const int cls = static_cast<int>(ship_data_get(side, ship).get_class());
    // Surface ships and submarines have separate class tables, so the flag must match the kind of
    // list or the sizes come from unrelated classes.
    sum += submarine ? subm_class_get(side, cls).size : ship_class_get(side, cls).size;
    ship = ship_link_get(side, ship).next;
  }
  return sum;
}

// These values index list_head. The ranges and loops from 0 to 2 further down rely on them staying
// consecutive.
constexpr int LIST_CARRIER = 0;
constexpr int LIST_WARSHIP = 1;
constexpr int LIST_MERCHANT = 2;

bool valid_tf(int tf) { return tf >= 0 && tf < TF_MAX; }
// Also the end test of a list walk: a link outside the table, such as -1, stops it.
bool valid_ship(int ship) { return ship >= 0 && ship < SHIP_MAX; }

// Does not check tf, so callers must pass it through valid_tf first.
const TF_DATA& tf_of(int side, int tf) { return campaign().tf[side_of(side)][tf]; }

int list_head(int side, int tf, int list) { return tf_of(side, tf).list_head[list]; }

// Calls f(ship) along a ship list; the step guard keeps a damaged link
// table from looping for ever.
template <class F>
void walk_list(int side, int head, F&& f) {
  // f runs before the next link is read, so a callback that relinked the ship would redirect the
  // walk. The callbacks here leave the links alone.
  int ship = head;
  for (int guard = 0; guard < SHIP_MAX && valid_ship(ship); ++guard) {
    f(ship);
    ship = ship_link_get(side, ship).next;
  }
}

int ship_class_of(int side, int ship) {
  return static_cast<int>(ship_data_get(side, ship).get_class());
}

// Reads the surface class table; boats of a submarine fleet need subm_class_get instead, as in
// sf_torpedo_get.
const SHIP_CLASS& class_of(int side, int ship) {
  return ship_class_get(side, ship_class_of(side, ship));
}

int ship_state(int side, int ship) { return static_cast<int>(ship_data_get(side, ship).get_STATE()); }

int hold_i16(long long sum) { return static_cast<int>(std::clamp<long long>(sum, -32768, 32767)); }

// rating x state factor / 100 summed over the chosen lists.
template <class R>
int tf_rated_sum(int tf, int side, int first_list, int last_list, R&& rating) {
  if (!valid_tf(tf)) return 0;
  long long sum = 0;
  for (int k = first_list; k <= last_list; ++k)
    walk_list(side, list_head(side, tf, k), [&](int ship) {
      // The division truncates for each ship before adding: two ships of rating 7 in state 2 give
      // 3 + 3 = 6, not 7.
      sum += rating(class_of(side, ship)) * ship_state_factor(ship_state(side, ship)) / 100;
    });
  return hold_i16(sum);
}

// Best ship by a rating: carriers and warships, the transports only when
// those gave nothing. `last` picks the last of equal ships.
template <class R>
int tf_best_ship(int tf, int side, bool last, R&& rating) {
  if (!valid_tf(tf)) return -1;
  int best = -1;
  int best_value = 0;
  auto look = [&](int ship) {
    const int v = rating(class_of(side, ship));
    // The first ship is taken even with rating 0, so a fleet with any carrier or warship never
    // falls back to its transports. With `last` set, ratings 5, 8, 8 pick the third ship, and a
    // warship beats a carrier of equal rating because its list is walked later.
    if (best < 0 || v > best_value || (last && v == best_value)) {
      best = ship;
      best_value = v;
    }
  };
  walk_list(side, list_head(side, tf, LIST_CARRIER), look);
  walk_list(side, list_head(side, tf, LIST_WARSHIP), look);
  if (best < 0) walk_list(side, list_head(side, tf, LIST_MERCHANT), look);
  return best;
}

bool is_battleship_type(const SHIP_CLASS& c) {
  const unsigned t = c.get_ship_type();
  return t == 4 || t == 5;
}

bool list_has_battleship(int side, int head) {
  bool found = false;
  walk_list(side, head, [&](int ship) { found = found || is_battleship_type(class_of(side, ship)); });
  return found;
}

bool valid_type(int type) { return type >= 0 && type < AC_TYPE_MAX; }

// A member with an unknown type or an equipment number outside 0 to 4 counts as unarmed, which
// also keeps both table lookups in range.
int weapon_of(int side, const AF_MEMBER& m) {
  if (!valid_type(m.type) || m.equip_val < 0 || m.equip_val > 4) return 0;
  return ac_type_get(side, m.type).eqd[m.equip_val].weapon;
}

int base_at(int x, int y) {
  const int count = std::min(campaign().base_count, BASE_MAX);
  for (int b = 0; b < count; ++b) {
    const BS_DATA& base = bs_data_get(b);
    if (base_in_scenario(b, -1) && base.x == x && base.y == y) return b;
  }
  return -1;
}

}  // namespace

int ship_state_factor(int state) {
  switch (state) {
    case 1: return 75;
    case 2: return 50;
    case 3: return 25;
    default: return 100;
  }
}

// The step tables must run from the highest threshold down, since the first one reached decides. A
// VT fuse level of 250 misses 300, reaches 200 and gives 20, a factor of 2.0.
int tech_level_value(int kind, int side) {
  if (kind < 0 || kind > 5) return 10;
  const int level = campaign().tech.level[side_of(side)][kind];
  // Thresholds rising in steps, each with the factor it brings.
  struct Step {
    int from;
    int factor;
  };
  static constexpr Step magnetic[] = {{300, 20}, {200, 15}};
  static constexpr Step vt_fuse[] = {{300, 30}, {200, 20}, {100, 15}};
  static constexpr Step radar[] = {{500, 50}, {400, 40}, {300, 30}, {200, 20}, {100, 10}};
  static constexpr Step snorkel[] = {{300, 60}, {250, 50}, {200, 40}, {150, 30}, {100, 20}, {50, 15}};
  static constexpr Step sonar[] = {{300, 30}, {200, 20}, {100, 15}};
  auto pick = [level](const auto& steps, int below) {
    for (const Step& s : steps)
      if (level >= s.from) return s.factor;
    return below;
  };
  switch (kind) {
    case 0: return pick(magnetic, 10);
    case 1: return pick(vt_fuse, 10);
    // Radar below level 100 gives 0, where the other stepped kinds fall back to the neutral 10.
    case 2: return pick(radar, 0);
    case 4: return pick(snorkel, 10);
    case 5: return pick(sonar, 10);
    default: return 10;  // synthetic oil gives no combat factor
  }
}

int tf_aa_get(int tf, int side) {
  return tf_rated_sum(tf, side, 0, 2, [](const SHIP_CLASS& c) { return static_cast<int>(c.get_aa()); });
}

int tf_fire_get(int tf, int side) {
  return tf_rated_sum(tf, side, 0, 2, [](const SHIP_CLASS& c) { return static_cast<int>(c.firepower); });
}

int tf_asw_get(int tf, int side) {
  return tf_rated_sum(tf, side, 0, 2, [](const SHIP_CLASS& c) { return static_cast<int>(c.get_asw()); });
}

int tf_torpedo_get(int tf, int side) {
  // First and last list are the same, so torpedoes of carriers and transports are left out.
  return tf_rated_sum(tf, side, LIST_WARSHIP, LIST_WARSHIP,
                      [](const SHIP_CLASS& c) { return static_cast<int>(c.get_torpedo()); });
}

int sf_torpedo_get(int sf, int side) {
  if (sf < 0 || sf >= SF_MAX) return 0;
  const SF_DATA& f = campaign().sf[side_of(side)][sf];
  if (!f.exists) return 0;
  long long sum = 0;
  walk_list(side, f.list_head, [&](int ship) {
    // Boats are rated from the submarine class table, which is why this sum does not go through
    // tf_rated_sum.
    sum += subm_class_get(side, ship_class_of(side, ship)).get_torpedo();
  });
  return hold_i16(sum);
}

int tf_largest_ship(int tf, int side) {
  if (!valid_tf(tf)) return -1;
  int best = -1;
  int best_size = 0;
  auto look = [&](int ship) {
    const int size = class_of(side, ship).size;
    // The strict comparison keeps the earlier of equal ships, and carriers are looked at before
    // warships. The test for best < 0 lets a ship of size 0 stand until a sized one turns up.
    if (best < 0 || size > best_size) {
      best = ship;
      best_size = size;
    }
  };
  walk_list(side, list_head(side, tf, LIST_CARRIER), look);
  walk_list(side, list_head(side, tf, LIST_WARSHIP), look);
  if (best_size <= 0) {
    // A transport counts only against a fleet with no sized warship; an
    // unsized warship found first still yields to a sized transport.
    walk_list(side, list_head(side, tf, LIST_MERCHANT), [&](int ship) {
      const int size = class_of(side, ship).size;
      if (best < 0 || (best_size <= 0 && size > best_size)) {
        best = ship;
        best_size = size;
      }
    });
  }
  return best;
}

int tf_best_asw_ship(int tf, int side) {
  return tf_best_ship(tf, side, true, [](const SHIP_CLASS& c) { return static_cast<int>(c.get_asw()); });
}

int tf_best_gun_ship(int tf, int side) {
  return tf_best_ship(tf, side, true, [](const SHIP_CLASS& c) { return static_cast<int>(c.firepower); });
}

int tf_battle_speed_get(int tf, int side) {
  if (!valid_tf(tf)) return 32767;
  int speed = 32767;
  for (int k = 0; k < 3; ++k)
    walk_list(side, list_head(side, tf, k), [&](int ship) {
      // Heavy damage replaces the class speed rather than capping it. Ships of speed 30 and 27
      // give 27, but 8 once either is in state 3.
      const int s = ship_state(side, ship) == 3 ? 8 : static_cast<int>(class_of(side, ship).battle_speed);
      speed = std::min(speed, s);
    });
  return speed;
}

int tf_has_aircraft(int tf, int kind, int side) {
  if (!valid_tf(tf)) return 0;
  bool found = false;
  if (kind == 0 || kind == 1) {
    // One valid head proves the carrier list is not empty, so no walk is needed. Kind 2 ignores
    // this list and looks at warships alone.
    if (valid_ship(list_head(side, tf, LIST_CARRIER))) return 1;
    walk_list(side, list_head(side, tf, LIST_WARSHIP), [&](int ship) {
      const unsigned t = class_of(side, ship).get_ship_type();
      found = found || t == 5 || t == 8;
    });
  } else if (kind == 2) {
    walk_list(side, list_head(side, tf, LIST_WARSHIP),
              [&](int ship) { found = found || class_of(side, ship).get_ac_capacity() != 0; });
  }
  return found ? 1 : 0;
}

int tf_has_battleship(int side, int tf) {
  if (!valid_tf(tf)) return 0;
  return list_has_battleship(side, list_head(side, tf, LIST_WARSHIP)) ? 1 : 0;
}

int bs_has_battleship(int side, int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  // A base has one set of list heads, and they are followed through the ship table of the side
  // passed in. The caller must therefore name the side whose ships lie there.
  if (list_has_battleship(side, bs_data_get(base).list_head[LIST_WARSHIP])) return 1;
  for (int i = 0; i < 15; ++i) {
    const TF_DATA& f = tf_of(side, i);
    if (f.exists && f.port == base && tf_has_battleship(side, i)) return 1;
  }
  return 0;
}

int tf_gas_capa_get(int tf, int side) {
  if (!valid_tf(tf)) return 0;
  int sum = 0;
  for (int k = 0; k < 3; ++k)
    walk_list(side, list_head(side, tf, k), [&](int ship) { sum += class_of(side, ship).gas_capacity; });
  return sum;
}

// Each ship is cut to whole thousands before adding, so two ships of 1500 give 1 + 1 = 2, not 3.
int tf_oil_capa_get(int tf, int side) {
  if (!valid_tf(tf)) return 0;
  int sum = 0;
  for (int k = 0; k < 3; ++k)
    walk_list(side, list_head(side, tf, k),
              [&](int ship) { sum += static_cast<int>(class_of(side, ship).oil_capacity / 1000); });
  return sum;
}

int tf_cargo_get(int tf, int kind, int side) {
  if (!valid_tf(tf)) return 0;
  int sum = 0;
  walk_list(side, list_head(side, tf, LIST_MERCHANT), [&](int ship) {
    const SHIP_DATA& s = ship_data_get(side, ship);
    int k = static_cast<int>(s.get_cargo_kind());
    // Stored values 32 to 63 stand for -32 to -1, so 63 matches a kind of -1. Without this step a
    // negative kind would never match.
    if (k >= 32) k -= 64;  // the 6-bit field is read signed
    if (k == kind) sum += s.cargo;
  });
  return sum;
}

int ship_ac_count(int ship, int side) {
  if (!valid_ship(ship)) return 0;
  return ac_stack_total(ship_data_get(side, ship).ac);
}

int ship_ac_space_get(int side, int ship) {
  if (!valid_ship(ship)) return 0;
  SHIP_DATA& s = ship_data_get(side, ship);
  // Packing rewrites the ship's own stack list, so this query changes campaign data and slot
  // numbers held from before may no longer fit.
  ac_stack_pack(s.ac);
  const int cls = static_cast<int>(s.get_class());
  const int capacity = s.get_ship_type() == KIND_SUBMARINE ? static_cast<int>(subm_class_get(side, cls).get_ac_capacity())
                                              : static_cast<int>(ship_class_get(side, cls).get_ac_capacity());
  // Nothing clamps the result: a ship carrying more than its class capacity gives a negative
  // number.
  return capacity - ac_stack_total(s.ac);
}

int ac_stack_cat_total(int side, int category, const AC_STACK list[AC_STACK_MAX]) {
  int sum = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    const int type = list[i].type;
    // The range check comes first so that a bad type number never reaches the type table. Several
    // entries of one category are added together.
    if (!valid_type(type) || static_cast<int>(ac_type_get(side, type).get_category()) != category) continue;
    sum += ac_stack_count(list[i]);
  }
  return sum;
}

int bs_ac_stack_count(int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  int n = 0;
  for (int i = 0; i < AC_STACK_MAX; ++i)
    if (bs_data_get(base).ac[i].type != 255) ++n;
  return n;
}

int bs_ac_find(int base, int type) {
  if (base < 0 || base >= BASE_MAX) return -1;
  return ac_stack_find(type, bs_data_get(base).ac);
}

int bs_ac_free_slot(int base) {
  if (base < 0 || base >= BASE_MAX) return -1;
  return ac_stack_free_slot(bs_data_get(base).ac);
}

int dock_busy_count(const DOCK_DATA& yard) {
  int n = 0;
  for (int i = 0; i < 8; ++i)
    if (yard.ship[i] != -1) ++n;
  return n;
}

int af_speed_get(int side, int formation) {
  if (formation < 0 || formation >= AF_MAX) return INT_MAX;
  const AF_DATA& af = campaign().af[side_of(side)][formation];
  const AF_MEMBER* m = af_members(af);
  int speed = INT_MAX;
  if (m == nullptr) return speed;
  for (int i = 0; i < af.member_count; ++i) {
    // Members without aircraft left must not slow the formation down.
    if (!valid_type(m[i].type) || m[i].total <= 0) continue;
    const int s = ac_type_get(side, m[i].type).speed;
    // The result never drops below 100: speed 330 counts as 230, 201 as 101, and 200 or less as
    // 100. The slowest member then sets the pace.
    speed = std::min(speed, s > 200 ? s - 100 : 100);
  }
  return speed;
}

int oad_main_strike_type(int side, int n, const AF_MEMBER* members) {
  if (members == nullptr) return -1;
  int best = -1;
  int best_total = 0;
  for (int i = 0; i < n; ++i) {
    // A nonzero weapon also proves the type is in range, so the picture lookup at the end needs no
    // check of its own.
    if (weapon_of(side, members[i]) == 0) continue;
    // Totals of 12 unarmed, 9 armed and 9 armed pick the second member, because equal totals do
    // not replace the earlier one.
    if (best < 0 || members[i].total > best_total) {
      best = i;
      best_total = members[i].total;
    }
  }
  return best < 0 ? -1 : static_cast<int>(ac_type_get(side, members[best].type).picture);
}

int af_main_strike_type(int formation, int side) {
  if (formation < 0 || formation >= AF_MAX) return -1;
  const AF_DATA& af = campaign().af[side_of(side)][formation];
  return oad_main_strike_type(side, af.member_count, af_members(af));
}

int tf_base_at(int tf, int side) {
  if (!valid_tf(tf)) return -1;
  return base_at(tf_of(side, tf).x, tf_of(side, tf).y);
}

int sf_base_at(int sf, int side) {
  if (sf < 0 || sf >= SF_MAX) return -1;
  const SF_DATA& f = campaign().sf[side_of(side)][sf];
  return base_at(f.x, f.y);
}

int tf_durability_get(int fleet, int side) {
  if (fleet < 0 || fleet >= TF_MAX) return 0;
  const TF_DATA& f = campaign().tf[side_of(side)][fleet];
  int sum = 0;
  for (int k = 0; k < 3; ++k) sum += list_size_sum(f.list_head[k], side, false);
  return sum;
}

int sf_durability_get(int fleet, int side) {
  if (fleet < 0 || fleet >= SF_MAX) return 0;
  return list_size_sum(campaign().sf[side_of(side)][fleet].list_head, side, true);
}

int bs_durability_get(int base, int side) {
  if (base < 0 || base >= BASE_MAX) return 0;
  const BS_DATA& b = bs_data_get(base);
  int sum = 0;
  // The fourth list holds submarines, so it alone is measured with the submarine class table.
  for (int k = 0; k < 4; ++k) sum += list_size_sum(b.list_head[k], side, k == 3);
  const int sd = side_of(side);
  for (int i = 0; i < TF_MAX; ++i)
    if (campaign().tf[sd][i].exists && campaign().tf[sd][i].port == base) sum += tf_durability_get(i, sd);
  for (int i = 0; i < SF_MAX; ++i)
    if (campaign().sf[sd][i].exists && campaign().sf[sd][i].port == base) sum += sf_durability_get(i, sd);
  return sum;
}

namespace {

void pairs_append(int head, int side, ShipPairs& out) {
  // At most one walk over the whole table, so a looping list ends.
  for (int s = head, n = 0; s >= 0 && s < SHIP_MAX && n < SHIP_MAX; ++n) {
    // The state is copied during the walk, so the pairs do not follow damage taken later and must
    // be built again.
    out.Add({s, static_cast<int>(ship_data_get(side, s).get_STATE())});
    s = ship_link_get(side, s).next;
  }
}

}  // namespace

int bs_ship_list_build(int side, int base, int list, ShipPairs& out) {
  // Emptied before the checks, so a bad base or list number leaves no pairs from an earlier call.
  out.Free();
  if (list < 0 || list > 3 || base < 0 || base >= BASE_MAX) return 0;
  pairs_append(bs_data_get(base).list_head[list], side, out);
  // For the other side the result holds the base's own list alone, without anchored fleets.
  if (side_of(side) == 0) {
    CampaignState& c = campaign();
    if (list < 3) {
      for (int f = 0; f < TF_MAX; ++f)
        if (c.tf[0][f].exists == 1 && c.tf[0][f].port == base) pairs_append(c.tf[0][f].list_head[list], 0, out);
    } else {
      for (int f = 0; f < SF_MAX; ++f)
        if (c.sf[0][f].exists == 1 && c.sf[0][f].port == base) pairs_append(c.sf[0][f].list_head, 0, out);
    }
  }
  return out.Count();
}

int ship_pair_largest(const ShipPairs& pairs, int side) {
  int best = -1;
  int best_size = 0;
  for (const SHIP_PAIR& p : pairs) {
    // The pairs may hold boats or surface ships, so each ship's own type chooses how its size is
    // looked up. The value returned is a ship number, not a position in the array.
    const int size = ship_size_key(side, p.ship, ship_data_get(side, p.ship).get_ship_type() == KIND_SUBMARINE);
    if (best < 0 || size > best_size) {
      best = p.ship;
      best_size = size;
    }
  }
  return best;
}
