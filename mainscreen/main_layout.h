// The main screen's layout, its pictures, and the map clicks of the route
// input; the cursor information line.
#pragma once

#include "map_hit.h"
#include "map_render.h"
#include "platform/win32.h"

struct rute_set_st;

// Places the screen and its buttons and loads every picture; true.
bool game_main_layout();
// Frees and reloads the 19 button pictures; true.
bool main_buttons_load();
// map_bmps_load (declared with the rendering): loads the wide and the
// magnified map where they are not loaded yet, sets the view sizes, loads
// the land mask and the world size; true.
// 0 inside the map area (32, 208)-(992, 752), edges included; else -1.
int map_area_hit(int x, int y);
// Map clicks while a route is entered for a fleet, or for a formation.
void click_rute_fleet(rute_set_st* rs, int x, int y);
void click_rute_af(rute_set_st* rs, int x, int y);
// "%sに着陸させますか？" for a base, "%sに着艦させますか？" for a fleet; 0 yes.
int af_land_question(HWND owner, const CLICK_UNIT& unit);
// The name under the cursor and its world coordinates under the overview.
void map_cursor_info(int x, int y);
