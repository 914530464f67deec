// Aircraft production and the shipyards.
//
// Once a turn the aircraft plants plan each production line's output from
// its work rate and the home base's materials, the Japanese plants turn the
// plan into aircraft in their home base and run down the model changes of
// their lines, and the shipyards advance the building, refitting and repair
// of the ships in their docks and launch what is finished into the yard's
// base. The Allied deliveries and new Allied ships are the computer side's
// (ai/ai_production.h).
#pragma once

#include "records.h"

// The turn start's aircraft step: the plan of every line, the production of
// the Japanese navy and army plants, then the computer side's plant choice
// and deliveries.
void ac_production_step();

// The planned output of every line of the Japanese plants and Allied plants
// 1-4 (Allied plant 5 keeps its stored plan). The home base's iron and
// aluminium are shared out line by line in a copy; the stocks themselves
// are not touched.
void ac_plant_calc_all();

// Production of one plant (index into the plant table) for its side: model
// changes run down, and each line's planned output goes into the home base's
// stack of its type, within the stack's 4,000 and, under the supply rule,
// the base's iron and aluminium. Nothing is made while the other side holds
// the home base.
void ac_plant_produce(int plant, int side);

// The free capacity of a Japanese plant (0 navy, 1 army): the home base's
// factory capacity less the work rates of all the plant's lines. The turn
// advance opens the plant screen when either is above 0, and the plant
// screen itself shows it.
int ac_plant_cap_left(int plant);

// The turn start's ship step: the Japanese yards as many times as the
// production-speed option says, the Allied yards once, then the computer
// side's new ships and home-port upkeep.
void ship_construction_step();

// One pass over `count` yards of a side: each docked ship gains work by its
// kind (under the supply rule a Japanese yard pays for it in iron), and a
// ship whose work reaches its class size is launched into the yard's base
// once the port has room.
void dock_step(DOCK_DATA* yards, int count, int side);
