// Aircraft production and the shipyards, run at the turn start.
#pragma once

// The plants' planned output, the Japanese plants' production, then the
// computer side's plant choice and deliveries.
void ac_production_step();
// The shipyards of both sides, then the computer side's new ships and
// home-base upkeep.
void ship_construction_step();
