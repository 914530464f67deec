// Stand-ins for the turn steps other parts of the turn engine own: the
// air and fleet innings. Each does nothing until its module lands; the
// full versions replace these bodies.
#include "innings.h"

void air_inning(HWND) {}
void fleet_inning(HWND) {}

