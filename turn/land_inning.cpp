/*
 * Carries out land orders: a bombardment goes straight to its own screen, while an attack or
 * landing is fought and then judged by who holds the target afterwards. The battle's outcome is
 * not returned but read back from the base table, so whatever the announcement needs about the old
 * garrison has to be sampled beforehand. Each order that is run is cleared on whichever path it
 * leaves. The withdrawal rule at the end keeps no state and is independent of this loop.
 */
#include "land_inning.h"

#include <cstdio>

#include "battle_openers.h"
#include "campaign_state.h"
#include "land_aftermath.h"
#include "phase_clock.h"
#include "window_message.h"

namespace {

bool held_by(int base, int side) { return bs_side(bs_data_get(base)) == side; }

}  // namespace

// Ending numbers count separately within each sentence, so ending 1 means different things for the
// two sides. An Allied landing has one wording whether or not it was fought.
LandWinText land_win_text(bool landing, int side, bool fought) {
  if (landing) {
    if (side != 0) return {"大本営発表、連合軍は、%sに上陸。", 1, 0};
    if (fought) return {"大本営発表、我が軍は、%sに交戦のすえ上陸に成功した。", 0, 1};
    return {"大本営発表、我が軍は、%sの上陸に成功した。", 0, 0};
  }
  if (side == 0) {
    if (fought) return {"大本営発表、我が軍は、%sを交戦のすえ占領した。", 0, 3};
    return {"大本営発表、我が軍は、%sを占領した。", 0, 2};
  }
  if (fought) return {"大本営発表、連合軍は、%sを占領。", 1, 1};
  return {"大本営発表、連合軍は、%sに進行。", 1, 2};
}

namespace {

void land_order_run(int slot, int side) {
  LAND_ORDER& order = campaign().land_order[side][slot];
  const int target = static_cast<int>(order.get_target());
  const int source = static_cast<int>(order.get_source());
  const bool landing = order.get_landing() != 0;
  if (order.get_bombard() != 0) {
    WindowBAT17(source, target, side);
    report_run_stop();
    land_order_clear(slot, side);
    return;
  }
  if (target >= BASE_MAX) {  // a target outside the table: nothing to fight for
    land_order_clear(slot, side);
    return;
  }
  // An order in an earlier slot may already have taken the target, so ownership is tested when the
  // order's turn comes, not when it was given.
  if (held_by(target, side)) {
    land_order_clear(slot, side);
    report_run_stop();
    return;
  }
  // Must be read before the battle, which can change the garrison.
  const bool fought = bs_data_get(target).troops[0] != 0;
  // The slot goes in the low 16 bits and the side above them: slot 3 of side 1 is 65536 + 3 =
  // 65539.
  land_order_battle(nullptr, WM_LAND_ORDER_BATTLE,
                    static_cast<LPARAM>(static_cast<unsigned long>(slot) |
                                        (static_cast<unsigned long>(side) << 16)));
  if (held_by(target, side)) {
    const LandWinText a = land_win_text(landing, side, fought);
    char text[256];
    // The announcement is itself the format string, so each text must hold exactly one %s.
    std::snprintf(text, sizeof text, a.text, bs_data_get(target).name);
    WindowWinMsg(text, a.sentence, target, a.ending, nullptr);
  }
  land_order_clear(slot, side);
  report_run_stop();
}

}  // namespace

void land_inning(int first_slot, int first_side) {
  if (first_slot < 0) first_slot = 0;
  if (first_side < 0) first_side = 0;
  // Every slot runs the sides from the first side on, Japan before the Allies.
  for (int slot = first_slot; slot < LAND_ORDER_MAX; ++slot) {
    for (int side = first_side; side < SIDES; ++side) {
      if (campaign().land_order[side][slot].get_in_use() == 0) continue;
      land_order_run(slot, side);
    }
  }
}

int enemy_retreat_chk(int strength, int garrison, int target, int side) {
  if (side == 0) {
    // The tenth truncates: a strength of 1009 gives 100, so a garrison of 100 stops the withdrawal
    // and 99 lets it go on to the road test.
    if (garrison >= strength / 10) return 0;
    if (target < 0 || target >= BASE_MAX) return 0;
    const BS_DATA& base = bs_data_get(target);
    for (int k = 0; k < 5; ++k) {
      const int next = base.road[k];
      // An empty link is skipped, not taken as the end of the list.
      if (next == 255 || next >= BASE_MAX) continue;
      if (bs_data_get(next).nation != 0) return 1;
    }
    return 0;
  }
  if (side == 1) return strength < garrison / 10 ? 1 : 0;
  return 0;
}
