/*
 * Maps goods codes onto a base's stock and troop fields, and counts the aircraft in a stack.
 */
#include "records.h"

bool bs_stock_add(BS_DATA& base, int goods, long long amount) {
  long long cap;
  long long now;
  if (goods >= 0 && goods < STOCK_KINDS) {
    cap = STOCK_CAP;
    now = base.stock[goods];
  } else if (goods >= GOODS_COMBAT && goods <= GOODS_MAINTENANCE) {
    cap = TROOP_CAP;
    now = base.troops[goods - GOODS_COMBAT];
  } else {
    return false;  // no field for this code: nothing is written
  }
  // With 250 troops, adding 10 gives 260, stored as 255 and reported true; a result raised to 0 is
  // not reported.
  long long v = now + amount;
  bool capped = false;
  if (v > cap) {
    v = cap;
    capped = true;
  }
  if (v < 0) v = 0;
  // Negative codes have already returned, so this test suffices; code 11 reaches troops[1].
  if (goods < STOCK_KINDS)
    base.stock[goods] = static_cast<i32>(v);
  else
    base.troops[goods - GOODS_COMBAT] = static_cast<u8>(v);
  return capped;
}

long long bs_stock_get(const BS_DATA& base, int goods) {
  if (goods >= 0 && goods < STOCK_KINDS) return base.stock[goods];
  if (goods >= GOODS_COMBAT && goods <= GOODS_MAINTENANCE) return base.troops[goods - GOODS_COMBAT];
  return 0;
}

int ac_stack_aircraft(const AC_STACK& stack) {
  if (stack.type == 255) return 0;
  int n = 0;
  for (int i = 0; i < 7; ++i) n += stack.count[i];
  return n;
}
