/*
 * Works out what ships lack in heavy oil and gasoline and moves it from a base's stock into their
 * tanks. The public fleet functions collect a ship list and hand it to shared routines, which read
 * the tank sizes through tank_of and so treat surface ships and submarines alike. Heavy oil is
 * counted in thousands at the base but singly aboard, while gasoline is exchanged one for one.
 * Since range depends on oil, an oil supply updates each filled ship's range and then the fleet's.
 */
#include "fuel.h"

#include <algorithm>
#include <vector>

#include "campaign_state.h"
#include "ship_list.h"
#include "narration.h"
#include "window_message.h"

namespace {

// The tank sizes and consumption of a ship's class, surface or submarine.
struct Tank {
  long long oil_capacity;
  int gas_capacity;
  int consumption;
  int speed;
};

Tank tank_of(int side, int ship) {
  const SHIP_DATA& s = ship_data_get(side, ship);
  const int cls = static_cast<int>(s.get_class());
  if (s.get_ship_type() == KIND_SUBMARINE) {
    const SUBM_CLASS& k = subm_class_get(side, cls);
    return {k.oil_capacity, k.gas_capacity, k.consumption, k.knots};
  }
  const SHIP_CLASS& k = ship_class_get(side, cls);
  return {k.oil_capacity, k.gas_capacity, k.consumption, k.knots};
}

// Units of heavy oil a ship lacks: every started thousand is a whole unit.
long long oil_lack(int side, int ship) {
  const long long cap = tank_of(side, ship).oil_capacity;
  const long long aboard = ship_data_get(side, ship).heavy_oil;
  // With a tank of 5000 and 3999 aboard, 1001 are missing: (1001 + 999) / 1000 = 2 units. A full
  // tank gives 0.
  return aboard < cap ? (cap - aboard + 999) / 1000 : 0;
}

int gas_lack(int side, int ship) {
  const int cap = tank_of(side, ship).gas_capacity;
  const int aboard = static_cast<int>(ship_data_get(side, ship).get_gasoline());
  // Never negative, so an overfull ship does not hide another ship's need in the fleet's sum.
  return aboard < cap ? cap - aboard : 0;
}

int oil_need(const std::vector<int>& list, int side) {
  if (!supply_on()) return 0;
  long long n = 0;
  // Rounded up ship by ship, just as oil_supply charges it: two ships lacking 100 each need 2
  // units, not 1.
  for (int s : list) n += oil_lack(side, s);
  return static_cast<int>(n);
}

int gas_need(const std::vector<int>& list, int side) {
  if (!supply_on()) return 0;
  int n = 0;
  for (int s : list) n += gas_lack(side, s);
  return n;
}

int oil_supply(const std::vector<int>& list, int side, int base) {
  if (!supply_on() || base < 0 || base >= BASE_MAX) return 1;
  BS_DATA& b = bs_data_get(base);
  bool shortage = false;
  for (int s : list) {
    const long long n = oil_lack(side, s);
    if (n == 0) continue;
    // A ship is filled completely or not at all, and the walk goes on. With 5 units in stock and
    // needs of 3, 4 and 2, the first ship leaves 2, the second is skipped, the third leaves 0, and
    // the result is 0.
    if (b.stock[GOODS_HEAVY_OIL] < n) {
      shortage = true;
      continue;
    }
    ship_data_get(side, s).heavy_oil = static_cast<i32>(tank_of(side, s).oil_capacity);
    b.stock[GOODS_HEAVY_OIL] = static_cast<i32>(b.stock[GOODS_HEAVY_OIL] - n);
    // Needs the new oil figure, so it follows the filling.
    ship_range_set(side, s);
  }
  // Told once after the walk, however many ships were skipped.
  if (shortage) narration(39, "根拠地の重油が足りません。", nullptr);
  return shortage ? 0 : 1;
}

int gas_supply(const std::vector<int>& list, int side, int base) {
  if (!supply_on() || base < 0 || base >= BASE_MAX) return 1;
  BS_DATA& b = bs_data_get(base);
  bool shortage = false;
  for (int s : list) {
    const int n = gas_lack(side, s);
    if (n == 0) continue;
    if (b.stock[GOODS_GASOLINE] < n) {
      shortage = true;
      continue;
    }
    ship_data_get(side, s).set_gasoline(static_cast<unsigned>(tank_of(side, s).gas_capacity));
    b.stock[GOODS_GASOLINE] = b.stock[GOODS_GASOLINE] - n;
  }
  if (shortage) {
    WindowMessage("根拠地のガソリンが足りません。", 0, 1, nullptr, nullptr);
    return 0;
  }
  return 1;
}

}  // namespace

int tf_oil_need(int tf, int side) { return oil_need(tf_ships(tf, side), side); }
int tf_gas_need(int tf, int side) { return gas_need(tf_ships(tf, side), side); }
int sf_oil_need(int sf, int side) { return oil_need(sf_ships(sf, side), side); }
int sf_gas_need(int sf, int side) { return gas_need(sf_ships(sf, side), side); }

int tf_oil_supply(int tf, int side, int base) {
  if (tf < 0 || tf >= TF_MAX) return 1;
  const int r = oil_supply(tf_ships(tf, side), side, base);
  // The fleet's range is worked out after the ships' own ranges have been renewed.
  tf_range_calc(tf, side);
  return r;
}

int sf_oil_supply(int sf, int side, int base) {
  if (sf < 0 || sf >= SF_MAX) return 1;
  const int r = oil_supply(sf_ships(sf, side), side, base);
  sf_range_calc(sf, side);
  return r;
}

int tf_gas_supply(int tf, int side, int base) { return gas_supply(tf_ships(tf, side), side, base); }
int sf_gas_supply(int sf, int side, int base) { return gas_supply(sf_ships(sf, side), side, base); }

void ship_range_set(int side, int ship) {
  if (ship < 0 || ship >= SHIP_MAX) return;
  const Tank t = tank_of(side, ship);
  SHIP_DATA& s = ship_data_get(side, ship);
  // A class without consumption data would divide by zero: it gets no range
  // rather than a crash.
  if (t.consumption <= 0) {
    s.range = 0;
    return;
  }
  const long long oil = supply_on() ? static_cast<long long>(s.heavy_oil) : t.oil_capacity;
  // Days and range are 16-bit figures: a larger one is held at 65,535
  // rather than wrapped to a short range.
  const long long d = std::min<long long>(oil / t.consumption, 65535);
  // Whole days count: 40,999 of oil at a consumption of 1000 gives 40 days, and at speed 15 a
  // range of 40 * 15 * 1852 / 1000 = 1111.
  s.range = static_cast<u16>(std::min<long long>(d * t.speed * 1852 / 1000, 65535));
}
