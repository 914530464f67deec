// Strength sums the port rules weigh room by. The combat module's strength
// sums declare and define them in full; these declarations and the bodies
// in stubs_strength.cpp are replaced by them.
#pragma once

// Sum of the class sizes of the fleet's ships (all three lists).
int tf_durability_get(int fleet, int side);
// Sum of the submarine class sizes of the fleet's boats.
int sf_durability_get(int fleet, int side);
// Port occupancy: the class sizes over the base's four lists plus the sums
// of the side's fleets and submarine fleets lying in it.
int bs_durability_get(int base, int side);
