// Durability tallies of the strength sums: the class sizes of a fleet's
// ships, and a port's occupancy. They live in the model because the port
// rules here weigh room by them; the combat strength sums include this
// header rather than repeat them.
#pragma once

// Sum of the class sizes of the fleet's ships (all three lists).
int tf_durability_get(int fleet, int side);
// Sum of the submarine class sizes of the fleet's boats.
int sf_durability_get(int fleet, int side);
// Port occupancy: the class sizes over the base's four lists plus the sums
// of the side's fleets and submarine fleets lying in it.
int bs_durability_get(int base, int side);
