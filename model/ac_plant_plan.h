// The Japanese aircraft plants' plan for a turn and the development
// capacity of their idle lines.
//
// Planning: each line in order gets this turn's count, limited by the iron
// and aluminium of the plant's home base (what earlier lines claimed is gone
// for later ones; nothing is taken from the base here) and by the line's own
// capacity. Sharing: idle lines give a twentieth of their output to their
// maker's pool, which pays the development rows of that maker their bonus.
#pragma once

constexpr int PLANT_NAVY = 0;
constexpr int PLANT_ARMY = 1;

void ac_plant_calc_navy();
void ac_plant_calc_army();
void dev_capacity_calc_navy();
void dev_capacity_calc_army();
