// Deployment: a campaign force enters from the edge its entry direction
// names (a defending fleet may stand at the centre), a scenario's units
// stand where the map puts them, and a force fills the cells around its
// start cell in widening rings.
#pragma once

#include <cstdint>

#include "tac_records.h"

// The start cell of a code: 1-8 the edges and corners by entry direction,
// 9 the centre, any other value a cell itself.
std::uint16_t tac_start_cell(int code);
// The start cell's information, then the rings of radius 1-30 around it;
// the number written, at most `count`.
int tac_ring_fill(std::uint16_t start, int count, TAC_CELL_INFO* out);
// The slots 0-199 in use of a side whose kind bits meet the mask (0x100
// markers, 0x200 air, 0x400 ships, 0x800 submarines), in slot order.
int tac_units_of(int side, unsigned mask, int* out);
// The facing of a unit entering from direction 1-8.
int tac_entry_facing(int dir);
void tac_deploy_air(const TAC_LAUNCH_FORCE& f);
void tac_deploy_ships(const TAC_LAUNCH_FORCE& f, int code);
void tac_deploy_subm(const TAC_LAUNCH_FORCE& f);
// Kind 0: the map's units on their cells, facings raised from the file's
// 0-5 to 1-6, air templates back to aircraft types.
void tac_place_scenario_units();
