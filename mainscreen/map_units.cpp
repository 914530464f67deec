/*
 * Finds the units under a map click, lets the player choose one and opens the dialog that suits
 * it. map_units_at does the hit testing: it converts each fleet's world position at the current
 * zoom and tests the box of its sprite. map_unit_click and base_click_get pass the resulting list
 * to WindowCOM47 and must free it on every way out. fleet_menu_open does no hit testing; it runs
 * the command menu and goes on to the route input after a move order.
 */
#include "map_units.h"

#include "campaign_state.h"
#include "game_main.h"
#include "base_dialogs.h"
#include "map_render.h"
#include "map_view.h"
#include "route_dialogs.h"
#include "route_record.h"
#include "sighting.h"
#include "fleet_dialogs.h"
#include "unit_choice.h"

bool allied_fleet_visible(int fleet) {
  const int fog = campaign().level.fog;
  if (fog == 0) return true;
  if (fog != 1 || fleet < 0 || fleet >= TF_MAX) return false;
  // Each mask counts from bit 0: fleet 17 is a transport fleet and is tested as bit 2 of the
  // second mask.
  return fleet < 15 ? (tf_sight_mask[1] >> fleet) & 1u : (trans_sight_mask[1] >> (fleet - 15)) & 1u;
}

bool fleet_hit(int x, int y, int sx, int sy) {
  // All four comparisons are strict: sx = 100 accepts x from 125 to 139.
  return sx + 24 < x && x < sx + 40 && sy + 200 < y && y < sy + 216;
}

namespace {

bool fleet_under(int x, int y, int wx, int wy) {
  // wx and wy are copies, so converting them in place leaves the fleet's position alone.
  world_to_screen(&wx, &wy, g_map_zoom);
  return fleet_hit(x, y, wx, wy);
}

}  // namespace

int map_units_at(int x, int y, int flags, CLICK_UNIT_LIST* list, int routed_kind, int routed_index) {
  bs_units_at(x, y, list);
  if (routed_kind == CLICK_TF && routed_index >= 15) return list->count;
  if (flags & UNITS_OWN) {
    for (int f = 0; f < TF_MAX; ++f) {
      const TF_DATA& tf = campaign().tf[0][f];
      if (tf.exists != 1 || tf.port != -1) continue;
      if (routed_kind == CLICK_TF && routed_index == f) continue;
      if (fleet_under(x, y, tf.x, tf.y)) click_unit_list_add(list, 0, CLICK_TF, f);
    }
  }
  if (flags & UNITS_ALLIED) {
    // Allied transport fleets and submarine fleets are never offered.
    for (int f = 0; f < 15; ++f) {
      const TF_DATA& tf = campaign().tf[1][f];
      if (tf.exists != 1 || !allied_fleet_visible(f)) continue;
      if (fleet_under(x, y, tf.x, tf.y)) click_unit_list_add(list, 1, CLICK_TF, f);
    }
  }
  if (flags & UNITS_OWN) {
    for (int f = 0; f < SF_MAX; ++f) {
      const SF_DATA& sf = campaign().sf[0][f];
      if (sf.exists != 1 || sf.port != -1) continue;
      if (routed_kind == CLICK_SF && routed_index == f) continue;
      if (fleet_under(x, y, sf.x, sf.y)) click_unit_list_add(list, 0, CLICK_SF, f);
    }
  }
  return list->count;
}

int map_unit_click(int x, int y, rute_set_st* rs) {
  CLICK_UNIT_LIST list;
  if (map_units_at(x, y, UNITS_OWN | UNITS_ALLIED, &list, -1, -1) == 0) {
    click_unit_list_free(&list);
    return 0;
  }
  const int choice = WindowCOM47(&list);
  // Backing out of the choice still returns 1, because 0 tells the caller that no unit was there.
  if (choice < 0 || choice >= list.count) {
    click_unit_list_free(&list);
    return 1;
  }
  // Copied out first, as the list is freed before the dialog opens.
  const CLICK_UNIT unit = list.click_unit[choice];
  click_unit_list_free(&list);
  switch (unit.kind) {
    case CLICK_BASE:
      base_window_open(unit.index, bs_data_get(unit.index).nation, rs);
      break;
    case CLICK_TF:
      // Only fleets at sea are offered, so the move order of the menu never
      // comes back here.
      if (unit.side == 0)
        WindowComShip(game_main_window(), unit.index, 0, rs, 0);
      else
        WindowCOM45(unit.index);
      break;
    case CLICK_SF:
      WindowComShip(game_main_window(), unit.index, 1, rs, 0);
      break;
    default:
      break;
  }
  return 1;
}

int base_click_get(int x, int y) {
  CLICK_UNIT_LIST list;
  int base = -1;
  // With flags 0 both fleet passes are skipped, leaving only what bs_units_at adds.
  if (map_units_at(x, y, 0, &list, -1, -1) > 0) {
    const int choice = WindowCOM47(&list);
    if (choice >= 0 && choice < list.count && list.click_unit[choice].kind == CLICK_BASE)
      base = list.click_unit[choice].index;
  }
  click_unit_list_free(&list);
  return base;
}

int fleet_menu_open(HWND owner, int fleet, int sub, rute_set_st* rs) {
  const int result = WindowComShip(owner, fleet, sub, rs, 0);
  if (result == COM_SHIP_MOVE) {
    WindowCOM04(owner, rs);
    map_redraw(0);
  }
  return result;
}
