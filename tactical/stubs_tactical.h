// What the stand-in tac_game_run records, for tests of the battle openers.
#pragma once

#include "tac_game.h"

const TAC_LAUNCH& tac_last_launch();
int tac_launch_calls();
void tac_launch_record_reset();
