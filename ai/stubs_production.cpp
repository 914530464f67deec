// Stand-ins until the computer side's production rules exist: the Allied
// plants keep the types they have, no aircraft are delivered, the Allied
// yards get no new work and the home ports are left as they are.
#include "ai_production.h"

void ac_plant_think() {}
void ac_supply_think() {}
void ship_new_think() {}
void home_base_think() {}
