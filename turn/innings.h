// The three innings of a phase.
#pragma once

#include "platform/win32.h"

// Every airborne formation of both sides until none is left in the air.
void air_inning(HWND window);
// The twelve steps of the fleets.
void fleet_inning(HWND window);
// The land orders from `first_slot` (0-11) and, within it, `first_side`.
void land_inning(int first_slot, int first_side);
