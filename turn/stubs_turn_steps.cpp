// Stand-in for the turn step another part of the turn engine owns: the air
// inning. It does nothing until its module lands; the full version replaces
// this body.
#include "innings.h"

void air_inning(HWND) {}

