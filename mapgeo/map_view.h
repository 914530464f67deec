// The campaign map's views and coordinates.
//
// The 26000 x 12000 world is shown in the map area of the main screen, 960 x
// 544 pixels from (32, 208), through one of two pictures: the wide view and
// the magnified view. A third, fixed view is the 400 x 156 overview map. A
// view is a pixel grid over the whole world; the scroll origin is the pixel
// of the main view shown at the map area's top-left corner. Conversions
// truncate and clamp to the view or the world, and report the clamping.
#pragma once

#include "platform/win32.h"

constexpr int WORLD_W = 26000;
constexpr int WORLD_H = 12000;
constexpr int MAP_AREA_X = 32;
constexpr int MAP_AREA_Y = 208;
constexpr int MAP_AREA_W = 960;
constexpr int MAP_AREA_H = 544;

enum { VIEW_WIDE = 0, VIEW_MAG = 1, VIEW_OVERVIEW = 2 };

// Sizes of the two map pictures until they are loaded: the sizes the
// overview and the scrolling limits of the main screen were made for.
constexpr int VIEW_WIDE_W = 1803;
constexpr int VIEW_WIDE_H = 707;
constexpr int VIEW_MAG_W = 4000;
constexpr int VIEW_MAG_H = 1572;

// Zoom flag (saved with the game): 0 wide, 1 magnified; the main map shows
// the view kind of the same number.
extern unsigned char g_map_zoom;
// Place names on the magnified map (saved with the game): 1 shown.
extern unsigned char g_map_place_names;
// Scroll origin of the main view (the save keeps the low 16 bits).
extern int g_map_org_x;
extern int g_map_org_y;
// The wide origin at the moment the magnified view was entered.
extern int g_map_zoom_org_x;
extern int g_map_zoom_org_y;
// Weather shown on the map (saved with the game): 1 shown.
extern short g_map_weather_shown;

// The switches a new campaign sets: the place names, the weather display
// and the view origin.
void map_place_names_set(int on);
void map_weather_shown_set(int on);
int map_weather_shown_get();
void map_origin_set(int x, int y);
// A newly loaded scenario: place names shown, the weather shown where the
// scenario's option is on, the origin at (0, 0).
void map_scenario_start();

// Width and height of a view in pixels; any kind other than 1 and 2 is the
// wide view.
void view_size_get(int kind, int* width, int* height);
// The map picture loader gives the sizes of the two pictures (kinds 0 and
// 1); other kinds and sizes below 1 are refused (false).
bool view_size_set(int kind, int width, int height);
// Scroll origin and saved zoom origin back to (0, 0).
void map_views_reset();

// World -> view pixels: x * W / 26000, y * H / 12000, clamped to 0..W and
// 0..H. -1 when the point lies outside the world (it lands on the view's
// border), else 0.
int world_to_view(int* x, int* y, int kind);
// View pixels + scroll origin -> world, clamped to the world; -1 when
// clamped. The origin is added for every kind: callers converting absolute
// view positions set it to 0 around the call.
int view_to_world(int* x, int* y, int kind);
// A point of the main map view (relative to the map area's top-left
// corner) in world coordinates at the current magnification, clamped to the
// world.
POINT map_point_to_world(POINT p);
// World -> pixels relative to the map area's top-left corner.
int world_to_screen(int* x, int* y, int kind);

// Visible bounds of the current scenario, in world units.
int scn_left_get();
int scn_top_get();
int scn_right_get();
int scn_bottom_get();
void scn_bounds_get(RECT* bounds);
// The same for a given scenario number (numbers outside 0-12 see the
// whole world).
RECT scn_bounds_of(int scn_no);

// A window of w x h world units whose top-left corner is (*x, *y) moved
// inside `bounds`: its right edge in first, then its left, so a window
// wider than the bounds stands at their left; the same for y.
void world_window_clamp(int* x, int* y, int w, int h, const RECT& bounds);

// Bottom-right corner of the map area on the screen for a display layout
// (0-3; 2 is the 1024 x 768 screen) and zoom flag.
POINT map_area_corner_get(int layout, int zoom);

// Switches the main view to `zoom` and gives it a matching scroll origin;
// with `reset` the magnified view starts at the scenario's top-left corner.
void map_view_set(int zoom, int reset);
// The main screen's zoom in: the magnified view shows the middle of the
// wide window; and zoom out to the wide view. Both redraw.
void map_zoom_in();
void map_zoom_out();
// Centres the main view on a world point, keeping it inside the scenario's
// bounds, and redraws.
void map_center_on(int x, int y);
// The main screen's draws that these view moves and the running phase end
// with: the map (map_redraw), the formation marks (mode 1-3), the date and
// the inning panels. The screen installs them when it loads its pictures
// (before that there is nothing to draw on); an empty hook draws nothing.
struct GAME_DATE;
struct MapScreenHooks {
  void (*redraw)(int whole) = nullptr;
  void (*af_marks)(int mode) = nullptr;
  void (*date)(const GAME_DATE& date) = nullptr;
  void (*inning)(int inning) = nullptr;
};
void map_screen_hooks_set(const MapScreenHooks& hooks);
void map_screen_redraw(int whole);
void map_screen_af_marks(int mode);
void map_screen_date(const GAME_DATE& date);
void map_screen_inning(int inning);
// "モルベル４：" and the scenario title as the window's caption.
void game_caption_set(HWND window);
