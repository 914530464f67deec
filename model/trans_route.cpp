#include "trans_route.h"

#include <cstdio>

#include "campaign_state.h"
#include "fleet_reset.h"
#include "map_hooks.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "narration.h"
#include "window_message.h"
#include "fleet_ops.h"
#include "record_hooks.h"
#include "strength.h"

namespace {

constexpr int NEEDS = GOODS_MAINTENANCE + 1;  // ten stocks and three troop kinds

bool valid_base(int base) { return base >= 0 && base < BASE_MAX; }
bool valid_ship(int ship) { return ship >= 0 && ship < SHIP_MAX; }

// A transport fleet taken off its route ends its search: the turn engine
// lands the search aircraft (record_hooks); without it the sectors are
// only cleared.
void scout_end(int side, int fleet) {
  if (record_hooks().fleet_scout_end != nullptr)
    record_hooks().fleet_scout_end(side, fleet);
  else
    scout_clear(side, 1, fleet);
}

// Names are fixed-width fields that need not end in a NUL.
template <int N>
int name_len(const char (&name)[N]) {
  int n = 0;
  while (n < N && name[n] != '\0') ++n;
  return n;
}

void waypoints_clear(WAYPOINT* way) {
  for (int k = 0; k < WAYPOINT_MAX; ++k) way[k] = WAYPOINT{-1, -1};
}

// The side's next ship after `ship` in its list, read before the ship may
// be unlinked.
int next_of(int side, int ship) { return ship_link_get(side, ship).next; }

// Heavy oil and gasoline back to the base with the supply option; the ship
// keeps neither, nor any range.
void fuel_back(SHIP_DATA& s, BS_DATA& b) { fuel_to_base(s, b, supply_set()); }

void legs_clear(SHIP_DATA& s) {
  s.out_goods = GOODS_NONE;
  s.ret_goods = GOODS_NONE;
  s.out_amount = 0;
  s.ret_amount = 0;
}

// The ship leaves the list and lies in the base from now on.
void into_base(i16* head, int ship, int base, int side) {
  SHIP_DATA& s = ship_data_get(side, ship);
  s.set_BELONG(BEL_BASE);
  s.BEL_VAL = static_cast<u8>(base);
  list_unlink(head, ship, side);
  bs_ins(base, ship, side);
}

// Every ship of the fleet, fuel (and a merchant's cargo and legs) going to
// the base, into the base's lists.
void tf_ships_into_base(TF_DATA& f, int base, int side) {
  BS_DATA& b = bs_data_get(base);
  for (int k = 0; k < 3; ++k) {
    for (int guard = 0; guard < SHIP_MAX && valid_ship(f.list_head[k]); ++guard) {
      const int ship = f.list_head[k];
      SHIP_DATA& s = ship_data_get(side, ship);
      fuel_back(s, b);
      if (k == KIND_MERCHANT) {
        cargo_unload(s, b);
        legs_clear(s);
      }
      into_base(&f.list_head[k], ship, base, side);
    }
  }
}

// Without supply a fleet leaving port sails with full tanks: each ship of
// the list at `head` gets the full range of its class (`full_range` of the
// class number).
template <class FullRange>
void ranges_to_full(int head, int side, FullRange full_range) {
  int ship = head;
  for (int guard = 0; guard < SHIP_MAX && valid_ship(ship); ++guard) {
    SHIP_DATA& s = ship_data_get(side, ship);
    const i16 full = full_range(static_cast<int>(s.get_class()));
    s.range = static_cast<u16>(full < 0 ? 0 : full);
    ship = next_of(side, ship);
  }
}

// Every ship of the fleet is lost, then the slot is cleared.
void tf_lose_all(int fleet, int side) {
  TF_DATA& f = campaign().tf[side][fleet];
  for (int k = 0; k < 3; ++k) {
    for (int guard = 0; guard < SHIP_MAX && valid_ship(f.list_head[k]); ++guard) {
      const int ship = f.list_head[k];
      tf_ship_dispose(fleet, ship, side);
      // A ship the loss could not take out of the list is taken out here, so
      // that the walk always ends.
      if (f.list_head[k] == ship) list_unlink(&f.list_head[k], ship, side);
    }
  }
  tf_reset(fleet, side);
}

void tf_values_recompute(int fleet, int side) {
  TF_DATA& f = campaign().tf[side][fleet];
  tf_values_calc(fleet, side);
  int n = 0;
  for (int k = 0; k < 3; ++k) n += list_count(f.list_head[k], side);
  f.ships = static_cast<i16>(n);
}

void sf_values_recompute(int fleet, int side) {
  SF_DATA& f = campaign().sf[side][fleet];
  sf_values_calc(fleet, side);
  f.boats = static_cast<i16>(list_count(f.list_head, side));
}

bool held_by_enemy(int base, int side) { return bs_side(bs_data_get(base)) != side; }

// The base a fleet arrives at: its destination, or the base it lies in
// when it has none; -1 when neither names a base.
int arrival_base(u8 dest, i16 port) {
  if (dest != 255) return valid_base(dest) ? dest : -1;
  return valid_base(port) ? port : -1;
}

void narrate_name(int number, const char* name, int len, const char* text) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*s%s", len, name, text);
  narration(number, buf, nullptr);
}

// The leg's cargo of a ship: a kind outside 0-12 (none, -1 or 63) carries
// nothing.
int leg_kind(int kind) { return kind >= 0 && kind < NEEDS ? kind : GOODS_NONE; }

int base_has(const BS_DATA& b, int kind) {
  return kind < STOCK_KINDS ? b.stock[kind] : b.troops[kind - GOODS_COMBAT];
}

void base_take(BS_DATA& b, int kind, long long amount) {
  if (kind < STOCK_KINDS) {
    const long long v = b.stock[kind] - amount;
    b.stock[kind] = static_cast<i32>(v < 0 ? 0 : v);
  } else {
    const long long v = b.troops[kind - GOODS_COMBAT] - amount;
    b.troops[kind - GOODS_COMBAT] = static_cast<u8>(v < 0 ? 0 : v);
  }
}

// Checks and loads one leg's cargo and the fill of every tank at the base.
// False, with nothing changed, when the base lacks any of it.
// Without the supply option fuel costs the bases nothing, as everywhere
// else: the tanks are filled free, so that a base without oil does not hold
// a transport fleet for good.
bool load_leg(TF_DATA& f, BS_DATA& b, int side, bool outbound) {
  const bool pay_fuel = supply_set();
  long long need[NEEDS] = {};
  for (int k = 0; k < 3; ++k) {
    int ship = f.list_head[k];
    for (int guard = 0; guard < SHIP_MAX && valid_ship(ship); ++guard) {
      const SHIP_DATA& s = ship_data_get(side, ship);
      const SHIP_CLASS& c = ship_class_get(side, static_cast<int>(s.get_class()));
      const int kind = leg_kind(outbound ? s.out_goods : s.ret_goods);
      const long long amount = outbound ? s.out_amount : s.ret_amount;
      if (kind != GOODS_NONE && amount > 0) need[kind] += amount;
      if (pay_fuel) {
        need[GOODS_HEAVY_OIL] += c.oil_capacity / 1000 - s.heavy_oil / 1000;
        need[GOODS_GASOLINE] += c.gas_capacity - static_cast<int>(s.get_gasoline());
      }
      ship = next_of(side, ship);
    }
  }
  for (int kind = 0; kind < NEEDS; ++kind)
    if (base_has(b, kind) < need[kind]) return false;
  for (int k = 0; k < 3; ++k) {
    int ship = f.list_head[k];
    for (int guard = 0; guard < SHIP_MAX && valid_ship(ship); ++guard) {
      SHIP_DATA& s = ship_data_get(side, ship);
      const SHIP_CLASS& c = ship_class_get(side, static_cast<int>(s.get_class()));
      if (pay_fuel) {
        base_take(b, GOODS_HEAVY_OIL, c.oil_capacity / 1000 - s.heavy_oil / 1000);
        base_take(b, GOODS_GASOLINE, c.gas_capacity - static_cast<int>(s.get_gasoline()));
      }
      s.heavy_oil = c.oil_capacity;
      s.set_gasoline(c.gas_capacity < 0 ? 0 : c.gas_capacity);
      s.range = static_cast<u16>(c.full_range < 0 ? 0 : c.full_range);
      s.set_BELONG(BEL_TRANSPORT);
      const int kind = leg_kind(outbound ? s.out_goods : s.ret_goods);
      const i32 amount = outbound ? s.out_amount : s.ret_amount;
      if (kind == GOODS_NONE || amount <= 0) {
        s.set_cargo_kind(GOODS_NONE);
        s.cargo = 0;
      } else {
        s.set_cargo_kind(kind);
        s.cargo = amount;
        base_take(b, kind, amount);
      }
      ship = next_of(side, ship);
    }
  }
  return true;
}

// Under way again: orders and stance of a fleet that just sailed.
void sail(int fleet, int side, int dest) {
  TF_DATA& f = campaign().tf[side][fleet];
  f.dest = static_cast<u8>(dest);
  f.exists = 1;
  f.acted = 0;
  f.raid_reported = 0;
  f.stance = 255;
  f.target = 255;
  tf_values_recompute(fleet, side);
}

// The fleet meets a base the enemy took while it was away.
int lost_at_taken_base(int fleet, int base, int side) {
  TF_DATA& f = campaign().tf[side][fleet];
  if (side == 0) {
    map_center_on_hooked(f.x, f.y);
    const BS_DATA& b = bs_data_get(base);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.*sが連合軍に占領されました。%.*s輸送艦隊は失われます。",
                  name_len(b.name), b.name, name_len(f.name), f.name);
    narration(43, buf, nullptr);
  }
  tf_lose_all(fleet, side);
  return -1;
}

TRANS_ORDER* order_of(int fleet, int side) {
  if (fleet < TF_COMBAT_MAX || fleet >= TF_MAX) return nullptr;
  return &campaign().trans_order[side][fleet - TF_COMBAT_MAX];
}

}  // namespace

// ---- one-shot orders ---------------------------------------------------------

int trans_route_alloc(int from_base) {
  for (int r = 0; r < TRANS_ROUTE_MAX; ++r) {
    if (campaign().trans_route[r].in_use != 0) continue;
    trans_route_clear(r);
    campaign().trans_route[r].from = static_cast<u8>(from_base);
    return r;
  }
  return -1;
}

void trans_route_clear(int route) {
  if (route < 0 || route >= TRANS_ROUTE_MAX) {
    WindowMessage("輸送エラー", 0, 1, nullptr, nullptr);
    return;
  }
  TRANS_ROUTE& r = campaign().trans_route[route];
  r = TRANS_ROUTE{};
  r.from = r.to = r.at = 255;
}

// ---- task forces -----------------------------------------------------------------

namespace {

// The checks before a fleet of the side enters its destination port. It is
// refused, stopping where it is with no waypoints, when it has no valid
// destination, when the enemy holds the base, or when the base's port room
// left is less than the fleet's durability; the player is shown his own
// fleet and told why (the two kinds of fleet word the enemy-held text
// slightly differently).
template <class Fleet>
bool port_refused_at(Fleet& f, int sd, int dest, int durability, const char* held_text) {
  bool refused = !valid_base(dest);
  if (!refused) {
    const BS_DATA& b = bs_data_get(dest);
    if (held_by_enemy(dest, sd)) {
      refused = true;
      if (sd == 0) {
        map_center_on_hooked(f.x, f.y);
        narrate_name(15, b.name, name_len(b.name), held_text);
      }
    } else if (b.port_cap != -1 && b.port_cap - bs_durability_get(dest, sd) < durability) {
      refused = true;
      if (sd == 0) {
        map_center_on_hooked(f.x, f.y);
        narrate_name(23, f.name, name_len(f.name), "は港に入りきりません！");
      }
    }
  }
  if (refused) waypoints_clear(f.way);
  return refused;
}

template <class Fleet>
bool port_entry_refused(Fleet& f, int sd, int durability, const char* held_text) {
  return port_refused_at(f, sd, f.dest, durability, held_text);
}

}  // namespace

int tf_enter_port(int fleet, int side) {
  if (fleet < 0 || fleet >= TF_MAX) return -1;
  if (fleet >= TF_COMBAT_MAX) return trans_tf_enter_port(fleet, side);
  const int sd = side_of(side);
  TF_DATA& f = campaign().tf[sd][fleet];
  const int dest = f.dest;
  if (port_entry_refused(f, sd, tf_durability_get(fleet, sd), "は現在、連合軍の占領中！")) return -1;
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    if (f.scout[k].state != -1) {
      scout_end(sd, fleet);
      break;
    }
  }
  // Whoever follows this fleet loses it from sight once it is in port. The
  // pursuit target holds the followed fleet's side as 0 or 1 (any other
  // value counts as the Allied side, as everywhere in the tables).
  for (int s = 0; s < SIDES; ++s) {
    for (int i = 0; i < TF_MAX; ++i) {
      TF_DATA& p = campaign().tf[s][i];
      if (p.pursue_side >= 0 && side_of(p.pursue_side) == sd && p.pursue_index == fleet &&
          !(s == sd && i == fleet)) {
        p.pursue_side = p.pursue_index = -1;
        waypoints_clear(p.way);
      }
    }
    for (int i = 0; i < SF_MAX; ++i) {
      SF_DATA& p = campaign().sf[s][i];
      if (p.pursue_side >= 0 && side_of(p.pursue_side) == sd && p.pursue_index == fleet) {
        p.pursue_side = p.pursue_index = -1;
        waypoints_clear(p.way);
      }
    }
  }
  if (sd == 1) {
    tf_disband_in_port(fleet, sd);
    return 0;
  }
  f.port = static_cast<i16>(dest);
  return 0;
}

int tf_disband_in_port(int fleet, int side) {
  if (fleet < 0 || fleet >= TF_COMBAT_MAX) return -1;
  const int sd = side_of(side);
  TF_DATA& f = campaign().tf[sd][fleet];
  const int base = arrival_base(f.dest, f.port);
  if (base < 0) return -1;
  tf_ships_into_base(f, base, sd);
  tf_reset(fleet, sd);
  return 0;
}

void tf_leave_port(int fleet, int side) {
  if (fleet < 0 || fleet >= TF_MAX) return;
  const int sd = side_of(side);
  TF_DATA& f = campaign().tf[sd][fleet];
  f.port = -1;
  f.dest = 255;
  if (!supply_set())
    for (int k = 0; k < 3; ++k)
      ranges_to_full(f.list_head[k], sd, [sd](int c) { return ship_class_get(sd, c).full_range; });
  tf_values_recompute(fleet, sd);
}

// ---- submarine fleets ------------------------------------------------------------

int sf_enter_port(int fleet, int side) {
  if (fleet < 0 || fleet >= SF_MAX) return -1;
  const int sd = side_of(side);
  SF_DATA& f = campaign().sf[sd][fleet];
  const int dest = f.dest;
  if (port_entry_refused(f, sd, sf_durability_get(fleet, sd), "は現在、連合軍占領中！")) return -1;
  if (sd == 1) {
    sf_disband_in_port(fleet, sd);
    return 0;
  }
  f.port = static_cast<i16>(dest);
  return 0;
}

int sf_disband_in_port(int fleet, int side) {
  if (fleet < 0 || fleet >= SF_MAX) return -1;
  const int sd = side_of(side);
  SF_DATA& f = campaign().sf[sd][fleet];
  const int base = arrival_base(f.dest, f.port);
  if (base < 0) return -1;
  BS_DATA& b = bs_data_get(base);
  for (int guard = 0; guard < SHIP_MAX && valid_ship(f.list_head); ++guard) {
    const int ship = f.list_head;
    fuel_back(ship_data_get(sd, ship), b);
    into_base(&f.list_head, ship, base, sd);
  }
  sf_reset(fleet, sd);
  return 0;
}

void sf_leave_port(int fleet, int side) {
  if (fleet < 0 || fleet >= SF_MAX) return;
  const int sd = side_of(side);
  SF_DATA& f = campaign().sf[sd][fleet];
  f.port = -1;
  f.dest = 255;
  if (!supply_set()) ranges_to_full(f.list_head, sd, [sd](int c) { return subm_class_get(sd, c).full_range; });
  sf_values_recompute(fleet, sd);
}

// ---- the regular transport cycle ---------------------------------------------------

int trans_tf_enter_port(int fleet, int side) {
  const int sd = side_of(side);
  TRANS_ORDER* o = order_of(fleet, sd);
  if (o == nullptr) return -1;
  TF_DATA& f = campaign().tf[sd][fleet];
  const int base = arrival_base(f.dest, f.port);
  if (base < 0) return -1;
  BS_DATA& b = bs_data_get(base);
  if (held_by_enemy(base, sd)) {
    if (sd == 0) {
      map_center_on_hooked(f.x, f.y);
      char buf[128];
      std::snprintf(buf, sizeof buf, "%.*sは現在、連合軍が占領中。輸送艦隊は失われます。",
                    name_len(b.name), b.name);
      WindowMessage(buf, 0, 1, nullptr, nullptr);
    }
    tf_lose_all(fleet, sd);
    return -1;
  }
  const bool at_origin = static_cast<int>(o->get_origin()) == base;
  const bool at_dest = o->dest == base;
  const bool lay_up = o->get_stop() != 0 && at_origin;
  for (int k = 0; k < 3; ++k) {
    int ship = f.list_head[k];
    for (int guard = 0; guard < SHIP_MAX && valid_ship(ship); ++guard) {
      const int next = next_of(sd, ship);
      SHIP_DATA& s = ship_data_get(sd, ship);
      if (k == KIND_MERCHANT) cargo_unload(s, b);
      if (lay_up) {
        fuel_back(s, b);
        if (k == KIND_MERCHANT) legs_clear(s);
        into_base(&f.list_head[k], ship, base, sd);
      } else {
        s.set_BELONG(BEL_TRANSPORT);
      }
      ship = next;
    }
  }
  if (o->get_stop() == 0) {
    if (at_dest)
      o->set_wait_dest(1);
    else if (at_origin)
      o->set_wait_origin(1);
  } else if (at_origin) {
    o->set_active(0);
    tf_reset(fleet, sd);
  } else if (at_dest) {
    o->set_wait_dest(1);
  }
  return 0;
}

int trans_tf_load_return(int fleet, int base, int side) {
  const int sd = side_of(side);
  TRANS_ORDER* o = order_of(fleet, sd);
  if (o == nullptr || !valid_base(base)) return -1;
  if (held_by_enemy(base, sd)) return lost_at_taken_base(fleet, base, sd);
  TF_DATA& f = campaign().tf[sd][fleet];
  if (!load_leg(f, bs_data_get(base), sd, false)) {
    o->set_wait_dest(1);
    o->set_wait_origin(0);
    return -1;
  }
  // Home along the outbound route backwards: the last used point is the
  // destination itself, the points before it in reverse order, then the
  // origin. Waypoints past that are left as they are.
  int last = -1;
  for (int k = 0; k < WAYPOINT_MAX; ++k)
    if (o->route[k].x != -1) last = k;
  int n = 0;
  for (int k = last - 1; k >= 0; --k) f.way[n++] = o->route[k];
  const int origin = static_cast<int>(o->get_origin());
  if (n < WAYPOINT_MAX && valid_base(origin))
    f.way[n] = WAYPOINT{bs_data_get(origin).x, bs_data_get(origin).y};
  sail(fleet, sd, origin);
  o->set_wait_dest(0);
  o->set_wait_origin(0);
  return 0;
}

int trans_tf_load_outbound(int fleet, int base, int side) {
  const int sd = side_of(side);
  TRANS_ORDER* o = order_of(fleet, sd);
  if (o == nullptr || !valid_base(base)) return -1;
  if (held_by_enemy(base, sd)) return lost_at_taken_base(fleet, base, sd);
  TF_DATA& f = campaign().tf[sd][fleet];
  if (o->get_stop() != 0) {
    tf_ships_into_base(f, base, sd);
    o->set_active(0);
    tf_reset(fleet, sd);
    return -1;
  }
  if (!load_leg(f, bs_data_get(base), sd, true)) {
    o->set_wait_origin(1);
    o->set_wait_dest(0);
    return -1;
  }
  for (int k = 0; k < WAYPOINT_MAX; ++k) f.way[k] = o->route[k];
  sail(fleet, sd, o->dest);
  o->set_wait_dest(0);
  o->set_wait_origin(0);
  return 0;
}

// ---- the player dissolves a transport fleet -------------------------------------

int trans_tf_disband(int fleet, int base) {
  if (fleet < TF_COMBAT_MAX || fleet >= TF_MAX || !valid_base(base)) return -1;
  TF_DATA& f = campaign().tf[0][fleet];
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    if (f.scout[k].state != -1) {
      scout_end(0, fleet);
      break;
    }
  }
  // The same refusals as a fleet entering the port: the enemy holds the
  // base, or its port has no room left for the fleet.
  if (port_refused_at(f, 0, base, tf_durability_get(fleet, 0), "は現在、連合軍の占領中！")) return -1;
  tf_ships_into_base(f, base, 0);
  tf_reset(fleet, 0);
  return 0;
}
