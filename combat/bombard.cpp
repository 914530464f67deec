/*
 * Works out a shore bombardment in two steps: the setup turns the fleet's guns and the base's
 * defences into a salvo count and a cover value, and the fight spends the salvoes against them.
 * The setup must run first, as the fight takes its inputs from the Bombardment. Both values stay
 * fixed, so damage done on the way does not change later odds.
 */
#include "bombard.h"

#include <algorithm>

#include "battle_log.h"
#include "campaign_state.h"
#include "ship_list.h"
#include "strength.h"
#include "unit_hit.h"

int tf_bombard_strength(int tf, int side) {
  if (tf < 0 || tf >= TF_MAX) return 0;
  int sum = 0;
  for (const int ship : list_ships(campaign().tf[side_of(side)][tf].list_head[KIND_WARSHIP], side)) {
    const SHIP_DATA& s = ship_data_get(side, ship);
    const SHIP_CLASS& k = ship_class_get(side, static_cast<int>(s.get_class()));
    const unsigned type = k.get_ship_type();
    if (type != TYPE_BATTLESHIP && type != TYPE_AVIATION_BATTLESHIP && type != TYPE_HEAVY_CRUISER &&
        type != TYPE_AVIATION_CRUISER)
      continue;
    sum += k.firepower * ship_state_factor(static_cast<int>(s.get_STATE())) / 100;
  }
  return sum;
}

void bombard_setup(Bombardment& b, int tf, int base, int side) {
  b = Bombardment{};
  b.tf = tf;
  b.base = base;
  b.side = side_of(side);
  b.strength = tf_bombard_strength(tf, b.side);
  // Strength 59 gives 2 salvoes; below 20 there are none, and the fight only logs and shows its
  // closing message.
  b.salvoes = b.strength / 20;
  // Defences of 40 give 20 + 50 = 70; the cap of 95 is reached at 90.
  b.cover = std::min(bs_data_get(base).defences / 2 + 50, 95);
}

void bombard_fight(Bombardment& b, BattleView& view) {
  BS_DATA& base = bs_data_get(b.base);
  const int target = campaign().tf[b.side][b.tf].target;
  btl_log("BOMBARD tf %d side %d base %d target %d strength %d salvoes %d cover %d", b.tf, b.side, b.base, target,
          b.strength, b.salvoes, b.cover);
  for (b.fired = 0; b.fired < b.salvoes;) {
    // Counted before the draw, so a salvo that misses or ends the loop is included.
    const int n = b.fired++;
    if (n == 0 && view.clips_on()) {
      const int best = tf_best_gun_ship(b.tf, b.side);
      const int pic = best < 0 ? -1 : ship_class_get(b.side, static_cast<int>(ship_data_get(b.side, best).get_class())).picture;
      view.clip(b.side == 0 ? 2 : 7, pic);
    }
    if (btl_draw("salvo", 100) <= b.cover) continue;
    ++b.hits;
    if (target == 1) {
      bs_unit_hit(b.base);
      btl_log("  hit troops: %d %d %d", base.troops[0], base.troops[1], base.troops[2]);
      view.panel();
      if (base.troops[0] == 0 && base.troops[1] <= 1 && base.troops[2] <= 1) break;
    } else if (target == 2) {
      // Subtracted as int, so a capacity of 4 becomes 0 instead of wrapping.
      base.af_cap = static_cast<u16>(std::max(0, base.af_cap - 10));
      const int stacks = bs_ac_hit(b.base);
      btl_log("  hit airfield: capacity %d stacks %d", base.af_cap, stacks);
      view.panel();
      if (base.af_cap == 0 && stacks == 0) break;
    }
  }
  btl_log("  outcome: %d salvoes, %d hits", b.fired, b.hits);
  view.message("艦砲射撃終了！");
}
