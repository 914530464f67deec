// Stand-ins for the turn steps other parts of the turn engine own: the
// innings and scout cycle. Each does nothing until its module lands; the
// full versions replace these bodies.
#include "innings.h"
#include "scout.h"


void air_inning(HWND) {}
void fleet_inning(HWND) {}
void land_inning(int, int) {}

void scout_cycle() {}
