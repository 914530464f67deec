/*
 * Removes one garrison unit or one parked aircraft from a base by random draws and books the loss
 * to the side holding it. Both functions write to the base record directly and ignore a base
 * number out of range.
 */
#include "unit_hit.h"

#include "campaign_state.h"
#include "ac_stack.h"
#include "battle_log.h"
#include "random.h"
#include "strength.h"

void bs_unit_hit(int base) {
  if (base < 0 || base >= BASE_MAX) return;
  BS_DATA& b = bs_data_get(base);
  const int combat = b.troops[0];
  const bool builders = b.troops[1] > 1;
  const bool crews = b.troops[2] > 1;

  // Thresholds by the kinds present: below p1 a combat unit is lost, below
  // p2 a construction unit, else a maintenance unit.
  int p1 = 0;
  int p2 = 0;
  // With all three kinds present p1 is 80 and p2 is 90, so a roll of 79 costs a combat unit, 85 a
  // construction unit and 95 a maintenance unit.
  if (combat > 0) {
    p1 = builders ? (crews ? 80 : 90) : (crews ? 90 : 100);
    p2 = builders ? (crews ? 90 : 100) : 0;
  } else if (builders) {
    p2 = crews ? 50 : 100;
  }

  const int r = btl_draw("unit", 100);
  LOSS_STAT* stats = campaign().loss[bs_side(b)];
  if (r < p1 && combat > 0) {
    b.troops[0] = static_cast<u8>(combat - 1);
    for (int k = 0; k < 2; ++k) stats[k].combat += 1;
  } else if (r < p2 && builders) {
    b.troops[1] = static_cast<u8>(b.troops[1] - 1);
    for (int k = 0; k < 2; ++k) stats[k].construction += 1;
  } else if (crews) {
    b.troops[2] = static_cast<u8>(b.troops[2] - 1);
    for (int k = 0; k < 2; ++k) stats[k].maintenance += 1;
  }
}

int bs_ac_hit(int base) {
  if (base < 0 || base >= BASE_MAX) return 0;
  BS_DATA& b = bs_data_get(base);
  const int n = bs_ac_stack_count(base);
  if (n <= 0) return 0;
  int pick = btl_draw("stack", n);
  int i = 0;
  // Free stacks don't use up the pick: with stacks 0 and 2 occupied, a pick of 1 ends at index 2.
  for (; i < AC_STACK_MAX; ++i) {
    if (b.ac[i].type == 255) continue;
    if (pick-- == 0) break;
  }
  if (i >= AC_STACK_MAX) return n;
  AC_STACK& st = b.ac[i];
  int total = 0;
  for (int k = 0; k < 7; ++k) total += st.count[k] > 0 ? st.count[k] : 0;
  // The redraw loop below ends only because at least one count is positive.
  if (total > 0) {
    int k = btl_draw("count", 7);
    while (st.count[k] <= 0) k = btl_draw("count", 7);
    st.count[k] = static_cast<i16>(st.count[k] - 1);
    --total;
    const int side = bs_side(b);
    const unsigned category = ac_type_get(side, st.type).get_category();
    if (category < 13)
      for (int r = 0; r < 2; ++r) campaign().loss[side][r].aircraft[category] += 1;
    btl_log("  aircraft lost: stack %d type %d count %d", i, st.type, k);
  }
  if (total == 0) {
    st.type = 255;
    bs_ac_stack_pack(base);
  }
  // This is the number of stacks before the hit, even if one was just freed.
  return n;
}
