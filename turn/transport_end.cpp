#include "transport_end.h"

#include <algorithm>
#include <array>

#include "ac_stack.h"
#include "campaign_state.h"
#include "land_trans.h"
#include "platform/win32.h"
#include "ai_supply.h"

namespace {

// What a base holds of what an order can move, in the order's own layout.
TRANS_ROUTE snapshot_of(const BS_DATA& b) {
  TRANS_ROUTE r{};
  for (int k = 0; k < 3; ++k) r.troops[k] = b.troops[k];
  for (int g = 0; g < STOCK_KINDS; ++g) r.goods[g] = b.stock[g];
  for (int c = 0; c < 4; ++c) {
    r.fighter_crew[c] = b.fighter_crew[c];
    r.bomber_crew[c] = b.bomber_crew[c];
  }
  return r;
}

// The amount that moves: what the snapshot still holds of the order, within
// the room left at the destination; never negative.
long long moved(long long held, long long ordered, long long dest, long long cap) {
  const long long n = std::min({held, ordered, cap - dest});
  return n < 0 ? 0 : n;
}

void carry_out(const TRANS_ROUTE& order, TRANS_ROUTE& snap, BS_DATA& src, BS_DATA& dst) {
  for (int k = 0; k < 3; ++k) {
    const auto n = static_cast<u8>(moved(snap.troops[k], order.troops[k], dst.troops[k], TROOP_CAP));
    src.troops[k] = static_cast<u8>(src.troops[k] - n);
    snap.troops[k] = static_cast<u8>(snap.troops[k] - n);
    dst.troops[k] = static_cast<u8>(dst.troops[k] + n);
  }
  for (int g = 0; g < STOCK_KINDS; ++g) {
    const auto n = static_cast<i32>(moved(snap.goods[g], order.goods[g], dst.stock[g], STOCK_CAP));
    src.stock[g] = src.stock[g] - n;
    snap.goods[g] = snap.goods[g] - n;
    dst.stock[g] = dst.stock[g] + n;
  }
  for (int c = 0; c < 4; ++c) {
    const auto f = static_cast<i32>(moved(snap.fighter_crew[c], order.fighter_crew[c], dst.fighter_crew[c], CREW_CAP));
    src.fighter_crew[c] = src.fighter_crew[c] - f;
    snap.fighter_crew[c] = snap.fighter_crew[c] - f;
    dst.fighter_crew[c] = dst.fighter_crew[c] + f;
    const auto b = static_cast<i32>(moved(snap.bomber_crew[c], order.bomber_crew[c], dst.bomber_crew[c], CREW_CAP));
    src.bomber_crew[c] = src.bomber_crew[c] - b;
    snap.bomber_crew[c] = snap.bomber_crew[c] - b;
    dst.bomber_crew[c] = dst.bomber_crew[c] + b;
  }
}

// Tops up the four levels of one crew group to `aircraft`, q a quarter of
// them rounded up per level, from level 0 on.
void top_up(int crew[4], int aircraft) {
  const int held = crew[0] + crew[1] + crew[2] + crew[3];
  if (aircraft <= held) return;
  const int q = (aircraft + 3) / 4;
  int need = aircraft - held;
  for (int c = 0; c < 4; ++c) {
    if (aircraft > 4 * CREW_CAP) {
      crew[c] = CREW_CAP;
    } else if (crew[c] < q) {
      const int d = q - crew[c];
      if (need > d) {
        crew[c] = q;
        need -= d;
      } else {
        crew[c] += need;
        need = 0;
      }
    }
  }
}

void crew_check(int count) {
  if (count < 0 || count > CREW_CAP)
    MessageBoxA(GetActiveWindow(), "af_pilot_set():パイロット数異常！！", "DEBUG", MB_OK);
}

}  // namespace

void transe_main() {
  ground_trans_exec();

  CampaignState& cs = campaign();
  std::array<TRANS_ROUTE, BASE_MAX> snap;
  for (int b = 0; b < BASE_MAX; ++b) snap[static_cast<std::size_t>(b)] = snapshot_of(cs.base[b]);

  for (int r = 0; r < TRANS_ROUTE_MAX; ++r) {
    const TRANS_ROUTE order = cs.supply_route[r];
    if (order.in_use != 1) continue;
    // A base byte outside the table names no base: nothing moves.
    if (order.from < BASE_MAX && order.to < BASE_MAX && cs.base[order.from].nation != 0 &&
        cs.base[order.to].nation != 0)
      carry_out(order, snap[order.from], cs.base[order.from], cs.base[order.to]);
    trans_clear_af(r);
  }
}

void af_pilot_set() {
  CampaignState& cs = campaign();
  for (int i = 0; i < cs.base_count && i < BASE_MAX; ++i) {
    if (!base_in_scenario(i, -1)) continue;
    BS_DATA& b = cs.base[i];
    if (b.nation == 0) continue;
    b.stock[GOODS_GASOLINE] = STOCK_CAP;

    int fighters = 0;
    int bombers = 0;
    for (const AC_STACK& st : b.ac) {
      if (st.type == 255) continue;
      if (ac_type_get(1, st.type).get_crew_group() == 0)
        fighters += ac_stack_count(st);
      else
        bombers += ac_stack_count(st);
    }
    // Worked on copies: the crew fields of the packed record are never
    // bound to a reference.
    int fc[4], bc[4];
    for (int c = 0; c < 4; ++c) {
      fc[c] = b.fighter_crew[c];
      bc[c] = b.bomber_crew[c];
    }
    for (int c = 0; c < 4; ++c) crew_check(fc[c]);
    for (int c = 0; c < 4; ++c) crew_check(bc[c]);
    top_up(fc, fighters);
    top_up(bc, bombers);
    for (int c = 0; c < 4; ++c) {
      b.fighter_crew[c] = fc[c];
      b.bomber_crew[c] = bc[c];
    }
  }
}
