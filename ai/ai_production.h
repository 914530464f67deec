// The computer side's turn-start production: the Allied plants' choice of
// types and their aircraft deliveries, the Allied shipyards' new work and the
// upkeep of the Allied home ports. The turn start calls them after the
// matching Japanese steps (turn/production.h).
#pragma once

#include "records.h"

// The supply table of the Allied deliveries: per era, 20 rows of 27 values
// {receiving base (-1 = no row), the counts of the 26 delivery lines}.
constexpr int AC_SUPPLY_ERAS = 4;
constexpr int AC_SUPPLY_ROWS = 20;
constexpr int AC_SUPPLY_COLS = 27;

// The row of the current scenario kind's table (kinds 0 and 1 share one).
const i16* ac_supply_tbl_get(int era, int row);
// The delivery era of a turn: 0 below 80, 1 below 180, 2 below 360, else 3.
int ac_supply_era(int turn);

// Sets the type of every line of the Allied plants from their producible
// types.
void ac_plant_think();
// Puts the Allied plants' new aircraft into the receiving Allied bases;
// runs directly after ac_plant_think.
void ac_supply_think();
// Fills the Allied shipyards' free docks with repairs, planned ships and new
// builds, and writes off merchant ships left at minor bases.
void ship_new_think();
// Rearms the carriers of the Allied home ports and moves ships between the
// home ports and the forward bases.
void home_base_think();

struct SHIP_DATA;
// The Allied merchant ships afloat (states 0-3) of the tanker (type 12) and
// transport (type 11) classes.
int tanker_count_get();
int transport_count_get();
// Prepares a record for a new build in a dock: no cargo, state 5 (in dock),
// durability, gasoline, oil and range 0, belonging to the dock, every
// aircraft stack cleared, no transport legs, the counters cleared.
void ship_dock_init(SHIP_DATA& ship);
