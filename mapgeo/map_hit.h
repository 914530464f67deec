// Hit-testing on the strategic map that needs no window: the bases under a
// point of the main screen, the terrain check of a route leg, the base a
// task force lies at, and centring the map on a unit.
#pragma once

#include <cstdint>

// One unit under the cursor.
struct CLICK_UNIT {
  std::int32_t side;   // a fleet's side; a base: 0 held by Japan, 1 otherwise
  std::int32_t kind;   // 0 base, 1 task force or transport fleet, 2 submarine fleet
  std::int32_t index;  // base number, fleet 0-29, submarine fleet 0-14
};
static_assert(sizeof(CLICK_UNIT) == 12);

enum { CLICK_BASE = 0, CLICK_TF = 1, CLICK_SF = 2 };

// The units under the cursor: it starts empty and grows by one entry per
// hit; an entry for which the array cannot grow is left out. The owner frees
// it with click_unit_list_free.
struct CLICK_UNIT_LIST {
  std::int32_t count = 0;
  CLICK_UNIT* click_unit = nullptr;
};

// Appends an entry; false (list unchanged) when the array cannot grow.
bool click_unit_list_add(CLICK_UNIT_LIST* list, int side, int kind, int index);
void click_unit_list_free(CLICK_UNIT_LIST* list);

// Half sizes of a base's hit box: 4 x 4, or 8 x 6 on the magnified map with
// place names.
void bs_hit_size_get(int* hx, int* hy);

// With a list: appends every map base of the scenario hit at screen point
// (x, y) and returns the number appended. Without: the number of the first
// base hit, -1 for none.
int bs_units_at(int x, int y, CLICK_UNIT_LIST* list);

// A route leg between two wide-view pixels. Kind 0 (sea travel) must meet
// sea and no land, kind 1 (land travel) land and no sea; a leg reaching
// outside the wide view counts as meeting both. -1 refused; otherwise the
// base at the end point, or 1 when there is none.
int leg_terrain_check(int x1, int y1, int x2, int y2, int kind);

// The display legs of the route input: 11 legs of (from x, from y, to x,
// to y) in world coordinates, -1 where unset; leg 0 starts at the unit.
using ROUTE_LEGS = std::int16_t[11][4];
// The newest leg (the last of legs 9 down to 0 whose end point is set) in
// wide-view pixels through leg_terrain_check; -1 when no leg is set, when
// its start lies outside the world, or when the terrain refuses it.
int route_leg_check(const ROUTE_LEGS& legs, int kind);

// The highest-numbered base at exactly the own task force's position, -1
// when there is none.
int tf_pos_bs_get(int tf);
// Centre the main map on a base, or on an own task force (sub 0) or
// submarine fleet (sub 1); the latter returns 1.
void map_center_on_bs(int base);
int map_center_on_fleet(int index, int sub);
