// Stand-ins for the battle screens the innings open: no screen, no change.
#include "battle_openers.h"

void WindowBAT17(int, int, int) {}
