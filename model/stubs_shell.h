// Program-shell services the scenario loader calls. The shell's options
// dialog and developer panels declare and define them in full; these
// declarations and the stand-in bodies in stubs_shell.cpp are replaced.
#pragma once

// The two start bonuses chosen with the options (0, 50 or 100): 0 for the
// factory capability of base 129, 1 for that of base 82.
int start_bonus_get(int which);
// Raises the Japanese bases (the developer refill).
void jp_bs_doping();
// Main-screen switches a new campaign sets: the map's place names, the
// weather display and the map view origin.
void map_place_names_set(int on);
void map_weather_shown_set(int on);
void map_origin_set(int x, int y);
// Whether the main screen shows the weather on the map.
int map_weather_shown_get();
// The developer's automatic refill of the Japanese bases at every end of
// phase; nothing unless its switch is on.
void jp_bs_recover();
