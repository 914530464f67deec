// Stand-in until the computer side's phase thinking exists: the Allies plan
// nothing, so their units keep the orders they have.
#include "think.h"

void think_phase() {}
