// Stand-ins until the shell and the main screen exist: no start bonus, no
// refill, and the map switches are kept nowhere.
#include "stubs_shell.h"

int start_bonus_get(int) { return 0; }
void jp_bs_doping() {}
void map_place_names_set(int) {}
void map_weather_shown_set(int) {}
void map_origin_set(int, int) {}
int map_weather_shown_get() { return 0; }
void jp_bs_recover() {}
