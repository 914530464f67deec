// The computer side's turn-start production: the Allied plants' choice of
// types and their aircraft deliveries, the Allied shipyards' new work and the
// upkeep of the Allied home ports. The turn start calls them after the
// matching Japanese steps (turn/production.h).
#pragma once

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
