// The units under a click on the strategic map, and what a click on one of
// them opens.
#pragma once

#include "map_hit.h"
#include "platform/win32.h"

struct rute_set_st;

// Flags of map_units_at: own fleets and submarine fleets, Allied task forces.
enum { UNITS_OWN = 1, UNITS_ALLIED = 2 };

// Allied fleet 0-29 shown on the map: always with fog of war off; under fog
// of war (option 1) while the Japanese side has sighted it.
bool allied_fleet_visible(int fleet);

// A fleet sprite drawn at map-view pixel (sx, sy) is hit strictly inside its
// 16 x 16 box from (sx + 24, sy + 200).
bool fleet_hit(int x, int y, int sx, int sy);

// Fills the list with every unit hit at screen point (x, y), in order: the
// bases, own task forces and transport fleets at sea (UNITS_OWN), visible
// Allied task forces 0-14 (UNITS_ALLIED), own submarine fleets at sea
// (UNITS_OWN). The routed unit (kind 1 or 2 and index) is left out; a
// transport fleet's route (kind 1, index 15 or more) offers bases only.
// Returns the list's count.
int map_units_at(int x, int y, int flags, CLICK_UNIT_LIST* list, int routed_kind, int routed_index);

// A left click on the map in normal mode: the unit under the cursor (the
// player chooses when there are several) gets its command dialog. 0 when
// nothing is there, else 1.
int map_unit_click(int x, int y, rute_set_st* rs);

// The base chosen under the cursor, -1 for none (target selection).
int base_click_get(int x, int y);

// The fleet command menu of an own task force (sub 0) or submarine fleet
// (sub 1). When the player gives the move order (1052) the menu has filled
// the record and the fleet has left port: the route input starts from it,
// and the map is redrawn. Returns the menu's result.
int fleet_menu_open(HWND owner, int fleet, int sub, rute_set_st* rs);
