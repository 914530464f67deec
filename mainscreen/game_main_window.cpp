// The main screen's state that the rest of the program reads without
// opening it: its mode word, and its part of a new campaign. (Its window is
// the framework's, main_window.h.)
#include "game_main.h"

#include "map_render.h"
#include "route_record.h"

std::int32_t main_mode = 0;

void game_main_reset() {
  main_mode = 0;
  rute_set_game_reset();
  map_render_reset();
}
