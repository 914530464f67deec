// What must hold of the campaign tables between any two phases, whatever
// the rules did: a checker for tests that run turns (the long plays, the
// campaign digest) and for fixtures that show one fault.
//
//   for (const std::string& v : invariants::check(campaign())) ADD_FAILURE() << v;
//
// It looks at:
// - the ship lists (the four of every base, the three of every fleet slot,
//   each submarine fleet's): heads and links followed are -1 or a ship
//   index, no ship is reached twice (a loop, or a ship in two lists), a
//   reached ship is no empty slot and belongs to the list's owner (its
//   BELONG and BEL_VAL), and a base's lists hold its holding side's ships;
// - the indices the records carry: a ship's class, owner and aircraft
//   types, a base's roads, a fleet's port and destination, a formation's
//   home and its members' types, loadouts and ships;
// - the counts and stocks: no base stock, crew, aircraft stack, fleet
//   figure, ship's fuel or cargo, crew pool or merchant count below zero;
// - the member pool: every formation in the air and every search slot that
//   searches names an array of the pool that holds its members, and no two
//   name the same array.
#pragma once

#include <string>
#include <vector>

struct CampaignState;

namespace invariants {

// Every breach found, one line each ("tf[0][3].list_head[1]: ship 12 is
// reached twice"), at most `most` of them (a broken table breaks many
// things after it). Empty when all holds.
std::vector<std::string> check(const CampaignState& c, std::size_t most = 40);

}  // namespace invariants
