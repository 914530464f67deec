#include "dev_refill.h"

#include <algorithm>

#include "campaign_state.h"

i16 jp_auto_recover = 0;

namespace {

// The aircraft types the refill puts into a base's first eight stacks.
constexpr u8 kDopingTypes[8] = {26, 25, 37, 76, 64, 6, 58, 12};

// The stocks are packed 32-bit fields: read and written by value, never
// bound to a reference.
i32 raised(i32 stock, i32 floor) { return std::max(stock, floor); }
void raise(BS_DATA& b, int goods, i32 floor) { b.stock[goods] = raised(b.stock[goods], floor); }
void raise(u8& troops, int floor) { troops = static_cast<u8>(std::max<int>(troops, floor)); }

// What both refills give every Japanese base besides aircraft, crews and
// stocks: full defences, the whole airfield and a minimum garrison.
void base_common(BS_DATA& b) {
  b.defences = 255;
  b.af_cap = b.af_cap_full;
  raise(b.troops[0], 30);  // combat
  raise(b.troops[1], 10);  // construction
  raise(b.troops[2], 10);  // maintenance
}

}  // namespace

void jp_bs_doping() {
  CampaignState& c = campaign();
  for (int t = 0; t < 6; ++t) {
    const i16 level = c.tech.level[0][t];
    c.tech.level[0][t] = std::max<i16>(level, 999);
  }
  for (int k = 0; k < BASE_MAX; ++k) {
    BS_DATA& b = c.base[k];
    if (b.nation != 0) continue;
    for (int s = 0; s < 8; ++s) {
      b.ac[s].type = kDopingTypes[s];
      b.ac[s].count[0] = 4000;
    }
    for (int i = 0; i < 4; ++i) b.fighter_crew[i] = b.bomber_crew[i] = 1000;
    raise(b, GOODS_FOOD, 20000);
    raise(b, GOODS_GASOLINE, 20000);
    raise(b, GOODS_AMMO, 10000);
    raise(b, GOODS_HEAVY_OIL, 200000);
    base_common(b);
  }
  if (c.date.turn == 1 && c.date.phase == 0) {
    for (int k = 0; k < BASE_MAX; ++k)
      if (c.base[k].nation != 0) c.base[k].af_sent = 1;
    c.base[100].raid_reported = 1;
  }
}

void jp_bs_recover() {
  if (jp_auto_recover != 1) return;
  CampaignState& c = campaign();
  for (int k = 0; k < BASE_MAX; ++k) {
    BS_DATA& b = c.base[k];
    if (b.nation != 0) continue;
    for (AC_STACK& s : b.ac)
      if (s.type != 255) s.count[0] = 4000;
    for (int i = 0; i < 4; ++i) b.fighter_crew[i] = b.bomber_crew[i] = 9999;
    raise(b, GOODS_FOOD, 10000);
    raise(b, GOODS_GASOLINE, 20000);
    raise(b, GOODS_AMMO, 10000);
    raise(b, GOODS_HEAVY_OIL, 20000);
    raise(b, GOODS_IRON, 5000);
    base_common(b);
  }
}
