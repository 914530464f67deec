/*
 * Finds what lies under a point of the strategic map and whether a route leg may cross its
 * terrain. Screen points are matched by projecting each base through world_to_screen, so the hits
 * follow the current zoom and scroll origin. route_leg_check picks a leg, converts it to wide-view
 * pixels and hands it to leg_terrain_check, which ends in bs_units_at for the base at the end
 * point.
 */
#include "map_hit.h"

#include <cstdlib>

#include "campaign_state.h"
#include "land_mask.h"
#include "map_view.h"

bool click_unit_list_add(CLICK_UNIT_LIST* list, int side, int kind, int index) {
  if (!list || list->count < 0) return false;
  const std::size_t n = static_cast<std::size_t>(list->count) + 1;
  // The result goes to a separate pointer because a failed realloc leaves the old array allocated
  // and still owned by the list. For the first entry click_unit is null and realloc acts as
  // malloc.
  void* grown = std::realloc(list->click_unit, n * sizeof(CLICK_UNIT));
  if (!grown) return false;
  list->click_unit = static_cast<CLICK_UNIT*>(grown);
  list->click_unit[list->count] = CLICK_UNIT{side, kind, index};
  ++list->count;
  return true;
}

void click_unit_list_free(CLICK_UNIT_LIST* list) {
  if (!list) return;
  std::free(list->click_unit);
  list->click_unit = nullptr;
  list->count = 0;
}

void bs_hit_size_get(int* hx, int* hy) {
  // Bases are drawn larger, with their names, on the magnified map.
  const bool large = g_map_zoom == 1 && g_map_place_names == 1;
  *hx = large ? 8 : 4;
  *hy = large ? 6 : 4;
}

int bs_units_at(int x, int y, CLICK_UNIT_LIST* list) {
  int hx, hy;
  bs_hit_size_get(&hx, &hy);
  int hits = 0;
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    if (!base_in_scenario(b, -1)) continue;
    const BS_DATA& base = bs_data_get(b);
    int sx = base.x, sy = base.y;
    world_to_screen(&sx, &sy, g_map_zoom);
    // Only a distance above the half size misses, so the edges count: a half size of 4 accepts 9
    // pixel columns, sx - 4 to sx + 4.
    if (std::abs(x - (sx + MAP_AREA_X)) > hx || std::abs(y - (sy + MAP_AREA_Y)) > hy) continue;
    if (!list) return b;
    if (click_unit_list_add(list, bs_side(base), CLICK_BASE, b)) ++hits;
  }
  return list ? hits : -1;
}

int leg_terrain_check(int x1, int y1, int x2, int y2, int kind) {
  int w, h;
  view_size_get(VIEW_WIDE, &w, &h);
  auto inside = [w, h](int x, int y) { return 0 <= x && x < w && 0 <= y && y < h; };
  const int met = inside(x1, y1) && inside(x2, y2) ? land_line_chk(x1, y1, x2, y2) : (LAND_MET | SEA_MET);
  const bool ok = (kind == 0 && met == SEA_MET) || (kind == 1 && met == LAND_MET);
  if (!ok) return -1;
  const int base = bs_units_at(x2 + MAP_AREA_X, y2 + MAP_AREA_Y, nullptr);
  return base >= 0 ? base : 1;
}

int route_leg_check(const ROUTE_LEGS& legs, int kind) {
  int n = 9;
  while (n >= 0 && legs[n][2] == -1) --n;
  if (n < 0) return -1;
  int x1 = legs[n][0], y1 = legs[n][1], x2 = legs[n][2], y2 = legs[n][3];
  if (world_to_view(&x1, &y1, VIEW_WIDE) == -1) return -1;
  // Only the start is tested for lying outside the world. An end beyond the right or bottom edge
  // is clamped to the view's width or height, which leg_terrain_check counts as outside the view.
  world_to_view(&x2, &y2, VIEW_WIDE);
  return leg_terrain_check(x1, y1, x2, y2, kind);
}

int tf_pos_bs_get(int tf) {
  if (tf < 0 || tf >= TF_MAX) return -1;
  const TF_DATA& f = campaign().tf[0][tf];
  int found = -1;
  for (int b = 0; b < BASE_MAX; ++b) {
    const BS_DATA& base = bs_data_get(b);
    if (base.x == f.x && base.y == f.y) found = b;
  }
  return found;
}

void map_center_on_bs(int base) {
  if (base < 0 || base >= BASE_MAX) return;
  const BS_DATA& b = bs_data_get(base);
  map_center_on(b.x, b.y);
}

int map_center_on_fleet(int index, int sub) {
  if (sub) {
    if (index >= 0 && index < SF_MAX) map_center_on(campaign().sf[0][index].x, campaign().sf[0][index].y);
  } else {
    if (index >= 0 && index < TF_MAX) map_center_on(campaign().tf[0][index].x, campaign().tf[0][index].y);
  }
  return 1;
}
