// Landing services of the combat rules that the air-formation rules call.
// The combat module will define them in full; these declarations and the
// bodies in stubs_combat_air.cpp are replaced by it.
#pragma once

#include "records.h"

// Adds a member's aircraft into count 0 of its type's entry of the list (a
// free entry when the type has none); 0 when the list is full, else 1.
int ac_stack_add_ready(int side, AC_STACK list[AC_STACK_MAX], AF_MEMBER* member);
// The member's crews back to the base's pools (aircrew option only).
void bs_pilot_return(int side, AF_MEMBER* member, int base);
