// Map rendering of the main screen.
#pragma once

struct GAME_DATE;

// Composes the map into the map surface and shows it: whole = 1
// invalidates the whole window, anything else the map area.
void map_redraw(int whole);
// The air-formation markers of both sides on the map: mode 2 erases them,
// mode 3 erases and draws them again, mode 1 draws them.
void af_mark_draw(int mode);
// Loads the map pictures of the running scenario (after a game load).
void map_bmps_load();
// The date line of the main screen.
void date_disp(const GAME_DATE& date);
// The inning caption: 0 air, 1 fleet, 2 land, anything else empty.
void inning_disp(int inning);
