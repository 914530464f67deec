#include "economy.h"

#include <algorithm>
#include <cstdio>

#include "ac_stack.h"
#include "campaign_state.h"
#include "fleet_ops.h"
#include "helpers.h"
#include "ship_list.h"
#include "window_message.h"
#include "turn_rules.h"

using turn_rules::base_end;
using turn_rules::jp_holds;

namespace {

// Stocks are read and written through 64-bit values, so no product of a
// capacity and a per-unit amount can wrap; additions stop at 999,999.
long long stock(const BS_DATA& b, int goods) { return b.stock[goods]; }
void stock_set(BS_DATA& b, int goods, long long v) {
  b.stock[goods] = static_cast<i32>(std::clamp<long long>(v, 0, STOCK_CAP));
}
void stock_add(BS_DATA& b, int goods, long long v) { bs_stock_add(b, goods, v); }
bool stock_full(const BS_DATA& b, int goods) { return b.stock[goods] >= STOCK_CAP; }

// Allied bases that receive ammunition every turn, and the amounts by
// period (before turn 60, from 60 to 419, from 420 on).
constexpr int AMMO_BASES[7] = {87, 100, 64, 119, 131, 8, 56};
constexpr int AMMO_AMOUNT[3][7] = {
    {2, 2, 2, 2, 100, 20, 100},
    {2, 2, 2, 2, 200, 20, 100},
    {4, 4, 4, 4, 1000, 1000, 200},
};

void run_factory(BS_DATA& b, long long speed) {
  const long long c = b.factory_cap;
  // A factory without capacity makes nothing (and a negative capacity must
  // not turn the consumption round into a gain).
  if (c <= 0) return;
  switch (b.factory) {
    case 1: {  // aluminium works: 20 bauxite per aluminium
      if (stock_full(b, GOODS_ALUMINIUM)) return;
      if (20 * c <= stock(b, GOODS_BAUXITE)) {
        stock_set(b, GOODS_BAUXITE, stock(b, GOODS_BAUXITE) - 20 * c);
        stock_add(b, GOODS_ALUMINIUM, c);
      } else {
        const long long q = stock(b, GOODS_BAUXITE) / 20;
        stock_set(b, GOODS_BAUXITE, stock(b, GOODS_BAUXITE) % 20);
        stock_add(b, GOODS_ALUMINIUM, q);
      }
      return;
    }
    case 2: {  // ironworks: 60 ore and 500 coal per 7 x speed iron
      if (stock_full(b, GOODS_IRON)) return;
      long long q = c;
      if (!(60 * c <= stock(b, GOODS_IRON_ORE) && 500 * c <= stock(b, GOODS_COAL)))
        q = std::min(stock(b, GOODS_IRON_ORE) / 60, stock(b, GOODS_COAL) / 500);
      stock_set(b, GOODS_IRON_ORE, stock(b, GOODS_IRON_ORE) - 60 * q);
      stock_set(b, GOODS_COAL, stock(b, GOODS_COAL) - 500 * q);
      stock_add(b, GOODS_IRON, 7 * q * speed);
      return;
    }
    case 3:    // refinery: 50 crude oil per 4 gasoline and 20 heavy oil
    case 4: {  // synthetic oil: 60 coal per 20 gasoline and 10 heavy oil
      if (stock_full(b, GOODS_HEAVY_OIL) && stock_full(b, GOODS_GASOLINE)) return;
      const bool refinery = b.factory == 3;
      const int input = refinery ? GOODS_CRUDE : GOODS_COAL;
      const long long per = refinery ? 50 : 60;
      const long long gas = refinery ? 4 : 20;
      const long long oil = refinery ? 20 : 10;
      long long q = c;
      if (per * c < stock(b, input)) {
        stock_set(b, input, stock(b, input) - per * c);
      } else {
        q = stock(b, input) / per;
        stock_set(b, input, stock(b, input) % per);
      }
      stock_add(b, GOODS_GASOLINE, gas * q);
      stock_add(b, GOODS_HEAVY_OIL, oil * q);
      return;
    }
    case 6: {  // ammunition works: one iron per round
      if (stock_full(b, GOODS_AMMO)) return;
      if (c < stock(b, GOODS_IRON)) {
        stock_set(b, GOODS_IRON, stock(b, GOODS_IRON) - c);
        stock_add(b, GOODS_AMMO, c);
      } else {
        stock_add(b, GOODS_AMMO, stock(b, GOODS_IRON));
        stock_set(b, GOODS_IRON, 0);
      }
      return;
    }
    default:  // none, aircraft and shipyards (their own steps), canal
      return;
  }
}

void message(const char* fmt, const char* a) {
  char text[256];
  std::snprintf(text, sizeof text, fmt, a);
  WindowMessage(text, 0, 1, nullptr, nullptr);
}

// Kwajalein's aircraft from one source base: every type's ready aircraft,
// as many as the island's stack of the type can take.
void kwajalein_aircraft_from(int source) {
  BS_DATA& from = bs_data_get(source);
  BS_DATA& to = bs_data_get(27);
  for (int i = 0; i < AC_STACK_MAX; ++i) {
    const int type = from.ac[i].type;
    if (type == 255 || type >= AC_TYPE_MAX) continue;
    int slot = ac_stack_find(type, to.ac);
    const int held = slot >= 0 ? ac_stack_count(to.ac[slot]) : 0;
    const int n = std::min<int>(from.ac[i].count[0], AC_STACK_CAP - held);
    if (n <= 0) continue;
    if (slot < 0) {
      slot = ac_stack_free_slot(to.ac);
      if (slot < 0) continue;
      ac_stack_clear(to.ac[slot]);
      to.ac[slot].type = static_cast<u8>(type);
    }
    const AC_TYPE& t = ac_type_get(0, type);
    const int column = 3 + static_cast<int>(t.get_ready_offset());
    to.ac[slot].count[column] = static_cast<i16>(to.ac[slot].count[column] + n);
    from.ac[i].count[0] = static_cast<i16>(from.ac[i].count[0] - n);
    char text[128];
    std::snprintf(text, sizeof text, "クェゼリンに%sが%d機到着しました。",
                  field_text(t.name).c_str(), n);
    WindowMessage(text, 0, 1, nullptr, nullptr);
  }
}

// The undamaged ships of a source base move to Kwajalein: carriers,
// warships, submarines, then merchant ships.
void kwajalein_ships_from(int source) {
  constexpr int LISTS[4] = {0, 1, 3, 2};
  for (const int list : LISTS) {
    int ship = bs_data_get(source).list_head[list];
    for (int steps = 0; ship >= 0 && ship < SHIP_MAX && steps < SHIP_MAX; ++steps) {
      const int next = ship_link_get(0, ship).next;
      SHIP_DATA& s = ship_data_get(0, ship);
      if (s.get_STATE() == ST_INTACT) {
        list_unlink(&bs_data_get(source).list_head[list], ship, 0);
        bs_ins(27, ship, 0);
        message("クェゼリンに %s が配備されました。", field_text(s.name).c_str());
      }
      ship = next;
    }
  }
}

}  // namespace

void resource_income() {
  CampaignState& c = campaign();
  if (!supply_set()) return;
  for (int b = 0; b < base_end(); ++b) {
    if (!base_in_scenario(b, -1)) continue;
    BS_DATA& base = c.base[b];
    // Only the ten stock codes produce; 13 is none, and anything else is not
    // a raw material a base can hold.
    if (base.raw_goods < STOCK_KINDS) stock_add(base, base.raw_goods, base.raw_output);
  }
  const int period = c.date.turn < 60 ? 0 : c.date.turn < 420 ? 1 : 2;
  for (int k = 0; k < 7; ++k) {
    BS_DATA& base = c.base[AMMO_BASES[k]];
    if (base.nation != 0) stock_add(base, GOODS_AMMO, AMMO_AMOUNT[period][k]);
  }
}

void factory_production() {
  CampaignState& c = campaign();
  if (!supply_set()) return;
  for (int b = 0; b < base_end(); ++b)
    if (base_in_scenario(b, -1)) run_factory(c.base[b], c.level.yard_passes);
}

void bs_repair_growth() {
  CampaignState& c = campaign();
  for (int b = 0; b < base_end(); ++b) {
    if (!base_in_scenario(b, -1)) continue;
    BS_DATA& base = c.base[b];
    const int builders = base.troops[1];
    base.defences = static_cast<u8>(std::min(base.defences + builders, TROOP_CAP));
    base.af_cap = static_cast<u16>(std::min(base.af_cap + 10 * builders, static_cast<int>(base.af_cap_full)));
  }
}

void factory_repair() {
  CampaignState& c = campaign();
  for (int b = 0; b < base_end(); ++b) {
    if (!base_in_scenario(b, -1)) continue;
    BS_DATA& base = c.base[b];
    if (base.factory == 0 || base.factory == 5 || base.factory == 7) continue;
    const int cap = base.factory_cap;
    const int max = base.factory_cap_max;
    if (cap >= max) continue;
    const int builders = base.troops[1];
    if (base.nation != 0) {
      base.factory_cap = static_cast<i16>(cap + std::min(builders, max - cap));
      continue;
    }
    if (builders == 0) {
      message("%sには設営部隊が存在しないので工場の修復ができません。",
              field_text(base.name).c_str());
      continue;
    }
    const long long iron = stock(base, GOODS_IRON);
    if (supply_set() && iron < 100) {
      message("%sには鉄が不足しているため工場の修復ができません。（能力１につき１００ｔの鉄が必要です）",
              field_text(base.name).c_str());
      continue;
    }
    long long p = builders;
    if (supply_set() && iron <= 100 * p) p = iron / 100;
    p = std::min<long long>(p, max - cap);
    base.factory_cap = static_cast<i16>(cap + p);
    if (supply_set()) stock_set(base, GOODS_IRON, iron - 100 * p);
  }
}

void plant_capacity_growth(int step) {
  CampaignState& c = campaign();
  if (step == 1) {
    BS_DATA& base = c.base[c.date.turn % 2 != 0 ? 82 : 129];
    // The option is read as a 16-bit number.
    const int growth = static_cast<i16>(c.level.factory_growth);
    const int cap = std::clamp(base.factory_cap + growth, -32768, 32767);
    base.factory_cap = static_cast<i16>(cap);
    if (cap > base.factory_cap_max) base.factory_cap_max = static_cast<i16>(cap);
    return;
  }
  if (step != 2 || c.date.scn_kind == 2) return;
  static constexpr i16 AT_180[5] = {300, 100, 10, 20, 200};
  static constexpr i16 AT_360[5] = {430, 200, 40, 40, 200};
  const i16* caps = c.date.turn == 180 ? AT_180 : c.date.turn == 360 ? AT_360 : nullptr;
  if (caps == nullptr) return;
  for (int k = 0; k < 5; ++k) c.base[165 + k].factory_cap = caps[k];
}

void kwajalein_supply() {
  CampaignState& c = campaign();
  if (c.date.scn_kind != 2 || !jp_holds(27)) return;
  kwajalein_aircraft_from(82);
  kwajalein_aircraft_from(129);
  if (c.date.turn % 5 == 0) {
    bs_goods_add(27, GOODS_FOOD, 20000);
    bs_goods_add(27, GOODS_AMMO, 1000);
    bs_goods_add(27, GOODS_GASOLINE, 18000);
    bs_goods_add(27, GOODS_HEAVY_OIL, 50000);
    bs_goods_add(27, GOODS_IRON, 1000);
    WindowMessage("クェゼリンに物資が到着しました。", 0, 1, nullptr, nullptr);
  }
  for (const int source : {141, 128, 28, 81}) kwajalein_ships_from(source);
}
