// Map rendering of the main screen: the map picture with its overlays
// (route, rings, search sectors, bases, weather, names, fleets, formations,
// marks), the date and inning lines and the owner-drawn buttons.
#pragma once

#include <cstdint>

#include "platform/win32.h"

struct GAME_DATE;

// Composes the map into the map surface and shows it: whole = 1
// invalidates the whole window, anything else the map area. Nothing while
// no main screen is open.
void map_redraw(int whole);
// The air-formation markers of both sides on the map: mode 2 erases them,
// mode 3 erases and draws them again, mode 1 draws them.
void af_mark_draw(int mode);
// Loads the map pictures of the running scenario (after a game load); the
// main screen's layout (main_layout.h) owns it. True.
bool map_bmps_load();
// The date line of the main screen.
void date_disp(const GAME_DATE& date);
// The inning caption: 0 air, 1 fleet, 2 land, anything else empty.
void inning_disp(int inning);
// The texts of both.
void date_text(const GAME_DATE& date, char* out, int size);
const char* inning_text(int inning);

// An owner-drawn button of the main screen from its two-half picture.
void toggle_button_draw(const DRAWITEMSTRUCT* item, int selected);
// Which picture (0-18, button id - 1105; the run button shows picture 18
// while the game is stopped) and which half (0 off/normal, 1 on/pressed) a
// button shows.
void toggle_button_state(int id, int selected, int* picture, int* half);

// A 16 x 16 sprite of "battle/marker.bmp" (row 1 Japanese, 0 Allied;
// column 0 task force, 1 formation, 2 submarine fleet, 3 transport fleet,
// 4 in port, 5 marker) at a world point, onto the map surface; and the
// same area restored from the screen bitmap.
void sprite_draw(int row, int column, int x, int y);
void sprite_erase(int x, int y);

// One 30-degree search sector `sector` (0-11, clockwise from north) of the
// circle in `box`: the arc and the two radii.
void sc_fan_draw(HDC dc, const RECT& box, int sector);
// Its end points: the arc's start (bearing 30 (i + 1)) and end (30 i).
void sc_fan_points(const RECT& box, int sector, POINT* start, POINT* end);

// The icon of a base's holding nation in "battle/flag.bmp": Japan 0, the
// United States (and the Allies' common code) 1, Britain 2, the Soviet
// Union 3, China 4, the Netherlands 5; -1 for a code outside the table.
int bs_flag_index(int nation);

// The march of a land attack over the road from base `source` to base
// `target`: the source's flag marker of "battle/flag.bmp" steps from one to
// the other in eleven steps, three times over, 100 ms a step, on the
// screen picture (the map surface stays as it was). At the wide scale the
// 6 x 6 marker of Japan or of the Allies; magnified the 16 x 12 one of the
// source's nation (Dutch bases take the United States' marker). The main
// screen installs it as the land battle's march hook.
void map_march_anim(int source, int target);
// The column of the magnified marker for a holding nation; -1 outside the
// known nations.
int march_marker_column(int nation);

// The unit the open command dialog marks on the map.
struct MAP_MARK_FLEET {
  std::int32_t kind;   // 1 task force, 2 submarine fleet, -1 none
  std::int32_t index;
};
extern MAP_MARK_FLEET map_mark_fleet;
extern std::int32_t map_mark_base;  // -1 none

// The developer switches of the map, map_base_icons and
// show_allied_fleets, are the developer panels' (dev_panel.h).

// The main screen's part of a new campaign: marks cleared.
void map_render_reset();
