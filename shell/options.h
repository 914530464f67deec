// The campaign options that are not part of the tables: the two start
// bonuses chosen with the difficulty options, saved with the game.
#pragma once

// The two start bonuses (0, 50 or 100): 0 for the factory capability of
// base 129, 1 for that of base 82. Any other index gives 0.
int start_bonus_get(int which);
void start_bonus_set(int which, int value);
