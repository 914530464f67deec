// The main screen's state that the rest of the program reads without
// opening it: its window, its mode word, and its part of a new campaign.
#include "game_main.h"

#include "map_render.h"
#include "rute_set.h"

namespace {
HWND g_main_window = nullptr;
}

std::int32_t main_mode = 0;

HWND game_main_window() { return g_main_window; }
void game_main_window_set(HWND window) { g_main_window = window; }

void game_main_reset() {
  main_mode = 0;
  rute_set_game_reset();
  map_render_reset();
}
