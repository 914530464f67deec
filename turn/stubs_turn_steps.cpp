// Stand-ins for the turn steps other parts of the turn engine own: the
// economy, technology, production, innings and scout cycle. Each does
// nothing until its module lands; the full versions replace these bodies.
#include "economy.h"
#include "innings.h"
#include "production.h"
#include "scout.h"
#include "technology.h"

void resource_income() {}
void factory_production() {}
void bs_repair_growth() {}
void factory_repair() {}
void kwajalein_supply() {}

void tech_renewal() {}
void dev_renewal() {}
void german_tech_arrival() {}

void ac_production_step() {}
void ship_construction_step() {}


void air_inning(HWND) {}
void fleet_inning(HWND) {}
void land_inning(int, int) {}

void scout_cycle() {}
