// Weather where a unit stands, and which aircrews may fly in it.
//
// The turn start fills a coarse grid of 13 x 6 cells of 2,000 km; every
// lookup answers clear while the weather rule of the campaign options is off.
#pragma once

#include "records.h"

// The weather code (0 clear .. 8 storm) of the cell holding world point
// (x, y). A point off the map takes the nearest edge cell.
int weather_at(int x, int y);

// The weather code at a base, air formation, task force or submarine fleet;
// 0 with the weather rule off or for an index outside its table.
int bs_weather_get(int base);
int af_weather_get(int side, int formation);
int tf_weather_get(int side, int tf);
int sf_weather_get(int side, int sf);
// The weather code at a fleet: the submarine fleet's when `submarine`, else
// the task force's.
int fleet_weather_get(int side, int fleet, bool submarine);

// The lowest crew skill class (0-3) that may fly in the weather, -1 when
// nobody flies; 0 for every code unless the weather rule is exactly 1.
int weather_air_level(int code);

// The lowest skill class holding aircraft in a formation's member entries;
// -1 when the formation is not active, 3 when nothing flies below class 3.
int af_min_crew_skill(int side, int formation);
// The same over a search slot's entries; -1 for a free slot.
int scout_min_crew_skill(const SCOUT_SLOT& slot);
