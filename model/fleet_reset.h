// Clearing a fleet record back to an empty slot.
#pragma once

// Task force or transport fleet (15-29, whose transport order is cleared
// too): inactive, unplaced, no ships, no route, search slots free.
void tf_reset(int fleet, int side);
// Submarine fleet: the same; its base in port and name are left as they are.
void sf_reset(int fleet, int side);
