// Landing of air formations: members landing on the ships they came from
// or at their home base (the stack and crew rules of a landing member are
// in model/ac_stack.h).
#pragma once

#include "records.h"

// A member's aircraft are lost: the side's loss statistics of the month and
// of the war count them by category and crew group.
void af_member_lost(int side, const AF_MEMBER& member);
// Lands the members on their own origin ships as far as each ship has room;
// 1 while aircraft remain in the formation, 0 when all landed.
int af_ship_land(int side, int formation);
// Lands the formation at its home base: members into the base's stacks
// (the player keeps at most 16 types through the merge dialog when more
// would arrive), crews and passenger crews into the base's pools.
int af_land_at_base(int side, int formation);
// The end of a flight: the formation lands at its home base or fleet (a
// formation whose fleet is gone loses every aircraft) and is cleared.
void af_return_home(int side, int formation);
