/*
 * Puts fleet records back to the empty-slot state, with -1 or 255 for no place or target. Only the
 * fleet's list heads are emptied; ship records and links stay as they are, so ships must be moved
 * out first or this fleet's lists no longer reach them.
 */
#include "fleet_reset.h"

#include "campaign_state.h"

namespace {

void scout_slots_free(SCOUT_SLOT* slots) {
  for (int k = 0; k < SCOUT_SLOT_MAX; ++k) {
    SCOUT_SLOT& s = slots[k];
    // Released while oad still refers to the member array; the next line drops that reference.
    campaign().members.release(s.oad);
    s.oad = 0;
    s.state = -1;
    s.radius = -1;
    s.count = 0;
  }
}

}  // namespace

void tf_reset(int fleet, int side) {
  const int sd = side_of(side);
  TF_DATA& f = campaign().tf[sd][fleet];
  f.exists = f.acted = f.raid_reported = f.carried3 = 0;
  f.stance = 255;
  f.target = 255;
  f.x = f.y = -1;
  for (auto& w : f.way) w = WAYPOINT{-1, -1};
  f.dest = 255;
  f.ships = 0;
  scout_slots_free(f.scout);
  f.range = 0;
  f.aircraft = 0;
  f.speed = 0;
  for (int k = 0; k < 3; ++k) f.list_head[k] = -1;
  f.port = -1;
  f.pursue_side = f.pursue_index = -1;
  // Transport orders are numbered from the first transport fleet, so fleet 17 has order 2.
  if (fleet >= TF_COMBAT_MAX && fleet < TF_MAX) {
    TRANS_ORDER& o = campaign().trans_order[sd][fleet - TF_COMBAT_MAX];
    o.flags = static_cast<u16>(o.flags & ~0xFu);
    o.set_origin(255);
    o.dest = 255;
    for (auto& p : o.route) p = WAYPOINT{-1, -1};
  }
}

void sf_reset(int fleet, int side) {
  SF_DATA& f = campaign().sf[side_of(side)][fleet];
  f.exists = f.acted = 0;
  f.target_prio = 255;
  f.x = f.y = -1;
  for (auto& w : f.way) w = WAYPOINT{-1, -1};
  f.boats = 0;
  f.range = 0;
  f.speed = 0;
  f.aircraft = 0;
  f.dest = 255;
  f.list_head = -1;
  f.pursue_side = f.pursue_index = -1;
}
