/*
 * Finds which bases or fleets are drawn under a screen point by testing the point against a box
 * around each one's place in the current view. Matches are appended as byte pairs to a fixed
 * buffer, and the searches stop once it is full. Successive searches add to the same list until
 * Clear.
 */
#include "hit_list.h"

#include <algorithm>

#include "campaign_state.h"
#include "map_hit.h"
#include "map_units.h"
#include "map_view.h"

// A capacity of 0 or less becomes 1, which takes two bytes.
ClsHitList::ClsHitList(int capacity)
    : capacity_(std::max(capacity, 1)), items_(new std::uint8_t[2 * static_cast<unsigned>(capacity_)]) {}

ClsHitList::~ClsHitList() { delete[] items_; }

// Does not check for room: the search loops test Full before each unit.
void ClsHitList::Add(int side, int index) {
  items_[2 * length_] = static_cast<std::uint8_t>(side);
  items_[2 * length_ + 1] = static_cast<std::uint8_t>(index);
  ++length_;
}

bool hit_list_base_box(int x, int y, int sx, int sy, int hx, int hy) {
  const int cx = sx + MAP_AREA_X, cy = sy + MAP_AREA_Y;
  // With cx 132 and hx 8 the box takes x from 124 to 139; a neighbour starting at 140 does not
  // overlap it.
  return cx - hx <= x && x < cx + hx && cy - hy <= y && y < cy + hy;
}

bool hit_list_fleet_box(int x, int y, int sx, int sy) {
  return sx + 24 <= x && x < sx + 40 && sy + 200 <= y && y < sy + 216;
}

void ClsHitList::Bases(int x, int y) {
  int hx, hy;
  bs_hit_size_get(&hx, &hy);
  for (int b = 0; b < BASE_ON_MAP && !Full(); ++b) {
    if (!base_in_scenario(b, -1)) continue;
    const BS_DATA& base = bs_data_get(b);
    int sx = base.x, sy = base.y;
    world_to_screen(&sx, &sy, g_map_zoom);
    if (hit_list_base_box(x, y, sx, sy, hx, hy)) Add(base.nation, b);
  }
}

void ClsHitList::Fleets(int x, int y, int flags) {
  for (int side = 0; side < SIDES; ++side) {
    if (!(flags & (1 << side))) continue;
    for (int f = 0; f < TF_MAX && !Full(); ++f) {
      const TF_DATA& tf = campaign().tf[side][f];
      if (tf.exists != 1) continue;
      // An own fleet counts only at sea (port -1), an Allied one only when visible.
      if (side == 0 ? tf.port != -1 : !allied_fleet_visible(f)) continue;
      int sx = tf.x, sy = tf.y;
      world_to_screen(&sx, &sy, g_map_zoom);
      if (hit_list_fleet_box(x, y, sx, sy)) Add(side, f);
    }
  }
}

void ClsHitList::Subs(int x, int y, int flags) {
  if (!(flags & 1)) return;
  for (int f = 0; f < SF_MAX && !Full(); ++f) {
    const SF_DATA& sf = campaign().sf[0][f];
    if (sf.exists != 1 || sf.port != -1) continue;
    int sx = sf.x, sy = sf.y;
    world_to_screen(&sx, &sy, g_map_zoom);
    if (hit_list_fleet_box(x, y, sx, sy)) Add(0, f);
  }
}
