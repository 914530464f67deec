// Stand-ins until the computer side's thinking exists: the Allies plan
// nothing, so their units keep the orders they have.
#include "think.h"

void think_phase() {}
void trans_think_af() {}
void home_base_aircrew() {}
