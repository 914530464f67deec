// Landing of air formations: putting a member's aircraft into a stack list
// and landing members on the ships they came from.
#pragma once

#include "records.h"

// Adds the member's total into count 3 + the type's readiness offset of its
// type's entry (a cleared free entry when the type has none). 0 when the
// list is full, else 1 (also 1 for an empty member).
int ac_stack_add_landed(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member);
// The same into count 0, the serviceable aircraft.
int ac_stack_add_ready(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member);
// The member's crews back to the base's pools: with the aircrew option on,
// each skill class into the bomber pool when the type carries bomber crews,
// else the fighter pool, each capped at 9,999.
void bs_pilot_return(int side, AF_MEMBER* member, int base);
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
