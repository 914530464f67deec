// Battle tallies the scenario loader calls. The combat module declares and
// defines them in full; this declaration and the body in stubs_combat.cpp
// are replaced by it.
#pragma once

#include <vector>

struct SHIP_PAIR {
  int ship;
  int state;  // damage state
};

// The (ship, state) pairs of one of the base's four lists (carriers,
// warships, transports, submarines) in list order; for side 0 followed by
// the same list of every active Japanese task force anchored at the base
// (list 3: the boats of the Japanese submarine fleets anchored there), in
// fleet order. Returns the count; a list above 3 gives 0.
int bs_ship_list_build(int side, int base, int list, std::vector<SHIP_PAIR>& out);
