#include "map_render.h"

// The full version draws the map picture, the routes, bases, weather,
// names, fleets and formations into the map surface, copies it into the
// screen bitmap and invalidates the window. Until the main screen's
// pictures exist there is nothing to load or draw into; the same holds for
// the date line, the inning caption and
// the formation markers.
void map_redraw(int) {}
void map_bmps_load() {}
void af_mark_draw(int) {}
void date_disp(const GAME_DATE&) {}
void inning_disp(int) {}
