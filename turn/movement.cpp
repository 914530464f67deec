/*
 * Works out where formations and fleets stand after one step, and charges ships the oil or range
 * an hour at sea costs. Sea positions all come from one helper, sea_step, and are only handed back
 * to the caller, while af_move_step writes air positions into the campaign records itself. The
 * fuel functions read class figures through engine_of, change the ship records in place and then
 * have the fleet values worked out again from them. supply_set() decides throughout whether oil or
 * bare range is the quantity spent and restored.
 */
#include "movement.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "formation_landing.h"
#include "air_formation.h"
#include "campaign_state.h"
#include "geometry.h"
#include "map_hooks.h"
#include "model_error.h"
#include "ship_list.h"
#include "ship_loss.h"
#include "strength.h"
#include "window_message.h"
#include "weather.h"

namespace {

constexpr long long METRES_PER_KNOT = 1852;
constexpr int ALLIED_SUB_ROUTE_K = 16668;  // 9 knots
constexpr int RANGE_NONE = 40000;
// Ship range is stored in 16 unsigned bits, so a submarine range above 65,535 is replaced by this
// value before the cast, which would otherwise wrap it to a small number.
constexpr long long SUB_RANGE_CAP = 65500;

// Saturates at the 16-bit limits, so a position far off the map cannot wrap to the opposite side.
i16 to_i16(long long v) { return static_cast<i16>(std::clamp<long long>(v, SHRT_MIN, SHRT_MAX)); }

// One hour towards Q at K metres per hour, the scaled sine and cosine cut
// by the divisor D first.
WAYPOINT sea_step(WAYPOINT p, WAYPOINT q, long long k, int divisor) {
  // A bearing of -1 means there is no direction left to take, so the target itself is the result.
  const int d = dir_get(p.x, p.y, q.x, q.y);
  if (d == -1) return q;
  // A quotient of 4096 stands for the full distance: at 18 knots k is 33,336 and the step is 33
  // km, the fraction being dropped. A larger divisor shortens the step. The step is not cut when Q
  // is nearer than an hour's sail, so the result can lie beyond it.
  const long long sx = isin(static_cast<i16>(d)) / divisor;
  const long long sy = -(icos(static_cast<i16>(d)) / divisor);
  return WAYPOINT{to_i16(p.x + sx * k / 4096 / 1000), to_i16(p.y + sy * k / 4096 / 1000)};
}

WAYPOINT tf_pos(const TF_DATA& f) { return WAYPOINT{f.x, f.y}; }
WAYPOINT sf_pos(const SF_DATA& f) { return WAYPOINT{f.x, f.y}; }

// The class figures fuel and range are reckoned by.
struct Engine {
  long long consumption;
  long long speed;
  long long oil_capacity;
  int gas_capacity;
  int full_range;
  int type;  // surface class type, -1 for a submarine
};

// Submarines and surface ships index different class tables, so the ship type must be tested
// before the class number is used.
Engine engine_of(int side, int ship) {
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE) {
    const SUBM_CLASS& k = subm_class_get(side, cls);
    return {k.consumption, k.knots, k.oil_capacity, k.gas_capacity, k.full_range, -1};
  }
  const SHIP_CLASS& k = ship_class_get(side, cls);
  return {k.consumption, k.knots, k.oil_capacity, k.gas_capacity, k.full_range,
          static_cast<int>(k.get_ship_type())};
}

// Range from the oil aboard: (oil / consumption) x speed x 1852 / 1000.
long long range_of_oil(long long oil, const Engine& e) {
  if (e.consumption <= 0) return 0;
  // The oil is first cut to whole hours, so a started hour counts for nothing: 10,000 oil at 3,000
  // an hour is 3 hours, and at 18 knots 100 km. Less than one hour's oil gives range 0.
  return oil / e.consumption * e.speed * METRES_PER_KNOT / 1000;
}

// Names may fill their array without a terminator, so the length is bounded by the array size and
// printed with an explicit precision.
template <int N>
int name_len(const char (&name)[N]) {
  int n = 0;
  while (n < N && name[n] != '\0') ++n;
  return n;
}

void sink_message(const char* fleet, int fleet_len, const SHIP_DATA& s, bool out_of_oil) {
  char text[128];
  std::snprintf(text, sizeof text, "%.*sの%.*s%s", fleet_len, fleet, name_len(s.name), s.name,
                out_of_oil ? "が燃料切れで沈没！" : "が航続切れで沈没！");
  WindowMessage(text, 0, 1, nullptr, nullptr);
}

// One hour of fuel for a ship at the fleet's speed; true when it has no
// range left. `consumption` is the class consumption, already known not 0.
bool spend_hour(int side, int ship, const Engine& e, int fleet_speed, bool submarine) {
  SHIP_DATA& s = ship_data_get(side, ship);
  long long c = e.consumption;
  // Consumption scales linearly with the fleet's speed: a class using 300 at 20 knots uses 180 in
  // a fleet making 12.
  if (e.speed != fleet_speed && e.speed > 0) c = c * fleet_speed / e.speed;
  if (supply_set()) {
    s.heavy_oil = static_cast<i32>(std::max<long long>(s.heavy_oil - c, 0));
    // Range is reckoned at the class speed and full class consumption, not the fleet's. A ship
    // with 250 oil left and a consumption of 300 therefore has range 0 and is lost with oil still
    // aboard.
    long long r = range_of_oil(s.heavy_oil, e);
    if (submarine && r > 65535) r = SUB_RANGE_CAP;
    s.range = static_cast<u16>(r);
  } else {
    const long long r = static_cast<long long>(s.range) - fleet_speed * METRES_PER_KNOT / 1000;
    s.range = static_cast<u16>(std::max<long long>(r, 0));
  }
  return s.range == 0;
}

}  // namespace

// ---- waypoints ---------------------------------------------------------------------

bool way_has_first(const WAYPOINT* way) { return !(way[0].x == -1 && way[0].y == -1); }

void way_clear(WAYPOINT* way) {
  for (int k = 0; k < WAYPOINT_MAX; ++k) way[k] = WAYPOINT{-1, -1};
}

void way_shift(WAYPOINT* way) {
  // Copying upwards from the front reads each point before it is overwritten.
  for (int k = 0; k + 1 < WAYPOINT_MAX; ++k) way[k] = way[k + 1];
  way[WAYPOINT_MAX - 1] = WAYPOINT{-1, -1};
}

// ---- positions ---------------------------------------------------------------------

void af_step_pos(int formation, WAYPOINT* out, int side) {
  if (!out || formation < 0 || formation >= AF_MAX) return;
  const AF_DATA& f = campaign().af[side_of(side)][formation];
  // One tenth of the step, in thousandths of a map unit: speed 300 gives 5,000, so ten legs cover
  // 50 km. Working in thousandths keeps the fractions that whole coordinates would lose on every
  // leg.
  const long long v = static_cast<long long>(af_speed_get(side, formation)) * 1000 / 60;
  long long x = static_cast<long long>(f.x) * 1000;
  long long y = static_cast<long long>(f.y) * 1000;
  const WAYPOINT w = f.way[0];
  for (int k = 0; k < 10; ++k) {
    const int d = dir_get(to_i16(x / 1000), to_i16(y / 1000), w.x, w.y);
    if (d == -1) break;
    x += isin(static_cast<i16>(d)) / 8 * v / 4096;
    y += -(icos(static_cast<i16>(d)) / 8) * v / 4096;
  }
  *out = WAYPOINT{to_i16(x / 1000), to_i16(y / 1000)};
}

void tf_step_pos(int tf, WAYPOINT* out, int side) {
  if (!out || tf < 0 || tf >= TF_MAX) return;
  const TF_DATA& f = campaign().tf[side_of(side)][tf];
  *out = sea_step(tf_pos(f), f.way[0], f.speed * METRES_PER_KNOT, 8);
}

void sf_step_pos(int sf, WAYPOINT* out, int side) {
  if (!out || sf < 0 || sf >= SF_MAX) return;
  const SF_DATA& f = campaign().sf[side_of(side)][sf];
  const long long k = side_of(side) == 0 ? f.speed * METRES_PER_KNOT : ALLIED_SUB_ROUTE_K;
  *out = sea_step(sf_pos(f), f.way[0], k, 8);
}

void tf_pursuit_pos(int tf, WAYPOINT target, WAYPOINT* out, int side) {
  if (!out || tf < 0 || tf >= TF_MAX) return;
  const TF_DATA& f = campaign().tf[side_of(side)][tf];
  *out = sea_step(tf_pos(f), target, f.speed * METRES_PER_KNOT, 8);
}

void sf_pursuit_pos(int sf, WAYPOINT target, WAYPOINT* out, int side) {
  if (!out || sf < 0 || sf >= SF_MAX) return;
  const SF_DATA& f = campaign().sf[side_of(side)][sf];
  *out = sea_step(sf_pos(f), target, f.speed * METRES_PER_KNOT, 9);
}

void af_move_step(const int intercept[SIDES][AF_MAX]) {
  for (int i = 0; i < AF_MAX; ++i) {
    for (int s = 0; s < SIDES; ++s) {
      AF_DATA& f = campaign().af[s][i];
      // A null table means no formation is held back by an interception.
      if (f.exists != 1 || (intercept && intercept[s][i] != -1)) continue;
      WAYPOINT p{};
      af_step_pos(i, &p, s);
      const WAYPOINT w = f.way[0];
      const int d0 = dist_get(f.x, f.y, w.x, w.y);
      const int d1 = dist_get(p.x, p.y, w.x, w.y);
      // Both distances are measured to the same waypoint, before it can be shifted away: with 300
      // left, closing from 120 to 70 leaves 250.
      f.range_left = to_i16(f.range_left + d1 - d0);
      // The computed position is kept only when it is nearer but not yet there. Otherwise the
      // formation is set exactly on the waypoint, so one that overshoots to no less a distance
      // cannot circle it for ever.
      if (d1 < d0 && d1 != 0) {
        f.x = p.x;
        f.y = p.y;
        continue;
      }
      f.x = w.x;
      f.y = w.y;
      way_shift(f.way);
      if (!way_has_first(f.way)) af_return_home(s, i);
    }
  }
}

// ---- fuel and range ----------------------------------------------------------------

void tf_fuel_use(int tf, int side) {
  if (tf < 0 || tf >= TF_MAX) return;
  TF_DATA& f = campaign().tf[side_of(side)][tf];
  if (f.exists != 1 || f.port != -1) return;
  for (int ship : tf_ships(tf, side)) {
    const Engine e = engine_of(side, ship);
    // With the supply rule on, range_of_oil would give such a ship range 0 and sink it, so it is
    // passed over.
    if (e.consumption == 0) continue;
    if (!spend_hour(side, ship, e, f.speed, false)) continue;
    if (side_of(side) == 0) {
      // The map is centred and the message built before the disposal, while the ship and fleet
      // names are still to be read from their records.
      map_center_on_hooked(f.x, f.y);
      sink_message(f.name, name_len(f.name), ship_data_get(side, ship), supply_set());
    }
    tf_ship_dispose(tf, ship, side);
  }
  tf_values_calc(tf, side);
}

void sf_fuel_use(int sf, int side) {
  if (sf < 0 || sf >= SF_MAX) return;
  SF_DATA& f = campaign().sf[side_of(side)][sf];
  if (f.exists != 1 || f.port != -1) return;
  for (int ship : sf_ships(sf, side)) {
    const Engine e = engine_of(side, ship);
    if (e.consumption == 0) {
      // Broken class data: the boat is left as it is rather than ending the
      // game.
      const SHIP_DATA& s = ship_data_get(side, ship);
      model_debug_out("%s(%d) : 燃費がゼロです[%.*s]\n", MODEL_SRC, __LINE__, name_len(s.name), s.name);
      continue;
    }
    if (!spend_hour(side, ship, e, f.speed, true)) continue;
    if (side_of(side) == 0) sink_message(f.name, name_len(f.name), ship_data_get(side, ship), true);
    sf_ship_dispose(sf, ship, side);
  }
  sf_values_calc(sf, side);
}

int tf_min_full_range(int tf, int side) {
  int r = RANGE_NONE;
  for (int ship : tf_ships(tf, side)) r = std::min(r, engine_of(side, ship).full_range);
  return r;
}

void tf_sea_supply(int tf, int side) {
  if (tf < 0 || tf >= TF_MAX) return;
  const TF_DATA& f = campaign().tf[side_of(side)][tf];
  const std::vector<int> all = tf_ships(tf, side);
  if (!supply_set()) {
    bool tanker = false;
    for (int m : list_ships(f.list_head[2], side)) tanker = tanker || engine_of(side, m).type == TYPE_TANKER;
    if (!tanker) return;
    for (int ship : all) ship_data_get(side, ship).range = static_cast<u16>(engine_of(side, ship).full_range);
    return;
  }
  // The smallest full range is the common target, so no oil goes into giving a ship more reach
  // than the fleet's shortest-ranged class.
  const long long r = tf_min_full_range(tf, side);
  for (int m : list_ships(f.list_head[2], side)) {
    SHIP_DATA& tanker = ship_data_get(side, m);
    // Emptying the tanker also clears its cargo kind. The loops below go by the kind read
    // beforehand and stop on the cargo amount.
    auto take = [&](long long n) {
      tanker.cargo = static_cast<i32>(tanker.cargo - n);
      if (tanker.cargo == 0) tanker.set_cargo_kind(GOODS_NONE);
    };
    const int kind = tanker.cargo_goods();
    if (kind == GOODS_HEAVY_OIL) {
      for (int ship : all) {
        if (tanker.cargo == 0) break;
        SHIP_DATA& s = ship_data_get(side, ship);
        const Engine e = engine_of(side, ship);
        // A class without consumption or speed needs no oil to sail.
        if (e.consumption <= 0 || e.speed <= 0) continue;
        if (s.range >= r || s.heavy_oil >= e.oil_capacity) continue;
        // Oil needed to cover r at class speed: consumption 500, r 10,000 and 20 knots give
        // 134,989.
        const long long want =
            static_cast<long long>(static_cast<double>(e.consumption) * static_cast<double>(r) * 1000.0 /
                                   static_cast<double>(e.speed * METRES_PER_KNOT));
        // One unit of cargo is 1,000 of ship's oil, and only whole units move. A ship holding
        // 100,000 and wanting 134,989 asks for 34; a capacity of 130,000 cuts that to 30, and a
        // tanker with 12 left gives 12.
        long long u = (want - s.heavy_oil) / 1000;
        if (s.heavy_oil + u * 1000 > e.oil_capacity) u = (e.oil_capacity - s.heavy_oil) / 1000;
        // A ship holding more than it needs gives nothing back.
        if (u <= 0) continue;
        u = std::min<long long>(u, tanker.cargo);
        take(u);
        s.heavy_oil = static_cast<i32>(s.heavy_oil + u * 1000);
        // Hourly distance is cut to whole kilometres before multiplying, unlike in range_of_oil:
        // 112,000 oil at 500 an hour and 20 knots gives 37 x 224 = 8,288 here, 8,296 there.
        s.range = static_cast<u16>(e.speed * METRES_PER_KNOT / 1000 * (s.heavy_oil / e.consumption));
      }
    } else if (kind == GOODS_GASOLINE) {
      for (int ship : all) {
        if (tanker.cargo == 0) break;
        SHIP_DATA& s = ship_data_get(side, ship);
        const long long gas = s.get_gasoline();
        const long long cap = engine_of(side, ship).gas_capacity;
        if (gas >= cap) continue;
        // Gasoline moves one for one, without the factor of 1,000: 20 aboard, a capacity of 50 and
        // 12 in the tanker make 32.
        const long long g = std::min<long long>(cap - gas, tanker.cargo);
        take(g);
        s.set_gasoline(gas + g);
      }
    }
  }
}

void fleet_range_set(int fleet, int kind, int side) {
  if (kind == 0) {
    if (fleet < 0 || fleet >= TF_MAX) return;
    for (int ship : tf_ships(fleet, side))
      ship_data_get(side, ship).range =
          static_cast<u16>(range_of_oil(ship_data_get(side, ship).heavy_oil, engine_of(side, ship)));
    // Comes after the loop because the fleet's range is derived from the ship ranges just set.
    tf_range_calc(fleet, side);
  } else {
    if (fleet < 0 || fleet >= SF_MAX) return;
    for (int ship : sf_ships(fleet, side)) {
      long long r = range_of_oil(ship_data_get(side, ship).heavy_oil, engine_of(side, ship));
      if (r > 65535) r = SUB_RANGE_CAP;
      ship_data_get(side, ship).range = static_cast<u16>(r);
    }
    sf_range_calc(fleet, side);
  }
}

// ---- weather -----------------------------------------------------------------------

void af_weather_crash(int formation, int side) {
  if (formation < 0 || formation >= AF_MAX) return;
  const AF_DATA& f = campaign().af[side_of(side)][formation];
  int level = weather_air_level(af_weather_get(side, formation));
  // No usable level means that all four skill classes are lost.
  if (level == -1) level = 4;
  AF_MEMBER* m = af_members(f);
  // Takes the smaller of the stated count and the size of the member block, so the loop stays
  // inside the block.
  const std::size_t n = std::min<std::size_t>(f.member_count, campaign().members.size(f.oad));
  for (std::size_t i = 0; m != nullptr && i < n; ++i) {
    if (m[i].type == -1) continue;
    const AC_TYPE& t = ac_type_get(side, m[i].type);
    // Level 2 removes classes 0 and 1 and leaves 2 and 3 flying.
    for (int c = 0; c < level && c < 4; ++c) {
      const i32 lost = m[i].by_class[c];
      m[i].total = m[i].total - lost;
      for (LOSS_STAT& st : campaign().loss[side_of(side)]) {
        const unsigned cat = t.get_category();
        // Categories outside the 13 counters are left out of the aircraft tally, but their crews
        // are still counted.
        if (cat < 13) st.aircraft[cat] = st.aircraft[cat] + lost;
        if (t.get_crew_group() == 0)
          st.fighter_crew[c] = st.fighter_crew[c] + lost;
        else
          st.bomber_crew[c] = st.bomber_crew[c] + lost;
      }
      m[i].by_class[c] = 0;
    }
    // Type -1 marks the entry unused, which the test at the top of the loop relies on.
    if (m[i].total == 0) m[i].type = -1;
  }
  af_empty_reset(formation, side);
}
