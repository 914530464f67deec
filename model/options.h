// The campaign options that are not part of the tables (the two start
// bonuses, saved with the game) and the difficulty presets.
#pragma once

#include "records.h"

// The two start bonuses (0, 50 or 100): 0 for the factory capability of
// base 129, 1 for that of base 82. Any other index gives 0.
int start_bonus_get(int which);
void start_bonus_set(int which, int value);

// The difficulty presets 0 初級, 1 中級, 2 上級 as the options record they
// give (the start bonuses of a preset are 0). Another preset is refused.
bool level_preset(int preset, LEVEL_DATA* out);
