// Stand-ins until the developer panels exist: no refill.
#include "stubs_shell.h"

void jp_bs_doping() {}
void jp_bs_recover() {}
