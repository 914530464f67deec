/*
 * Converts between the campaign world and its pixel views and keeps the main view's zoom and
 * scroll origin. view_to_world adds the global origin while world_to_view does not subtract it, so
 * code working with absolute view positions clears the origin first. Zooming in depends on
 * map_zoom_in saving the wide origin before map_view_set converts it. The zoom and centring moves
 * end in a redraw through hooks that the screen installs, while map_view_set and the origin
 * setters only change state.
 */
#include "map_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "campaign_state.h"
#include "officer.h"

unsigned char g_map_zoom = 0;
unsigned char g_map_place_names = 1;
int g_map_org_x = 0;
int g_map_org_y = 0;
int g_map_zoom_org_x = 0;
int g_map_zoom_org_y = 0;
short g_map_weather_shown = 0;

void map_place_names_set(int on) { g_map_place_names = on ? 1 : 0; }
void map_weather_shown_set(int on) { g_map_weather_shown = static_cast<short>(on ? 1 : 0); }
int map_weather_shown_get() { return g_map_weather_shown; }
void map_origin_set(int x, int y) {
  g_map_org_x = x;
  g_map_org_y = y;
}
void map_scenario_start() {
  map_place_names_set(1);
  // The flag is only switched on here; with the option at 0 it keeps the value it had.
  if (campaign().level.weather != 0) map_weather_shown_set(1);
  map_origin_set(0, 0);
}

namespace {

int g_view_w[3] = {VIEW_WIDE_W, VIEW_MAG_W, 400};
int g_view_h[3] = {VIEW_WIDE_H, VIEW_MAG_H, 156};

int kind_index(int kind) { return kind == VIEW_MAG || kind == VIEW_OVERVIEW ? kind : VIEW_WIDE; }

// v * num / den, truncating, clamped to 0..limit; `clamped` is set when
// the clamp was needed.
int scale_clamp(int v, int num, int den, int limit, bool& clamped) {
  // The product is taken in 64 bits and the division truncates toward zero: world x 13000 in the
  // 1803-pixel wide view gives 901, and a slightly negative v gives 0 without counting as clamped.
  const long long s = static_cast<long long>(v) * num / den;
  if (s < 0) {
    clamped = true;
    return 0;
  }
  if (s > limit) {
    clamped = true;
    return limit;
  }
  return static_cast<int>(s);
}

// The half and the whole of the 960 x 544 map window, in wide pixels.
constexpr int kHalfW = MAP_AREA_W / 2;
constexpr int kHalfH = MAP_AREA_H / 2;
// A quarter of the wide window: zooming in shows the middle of the window.
constexpr int kQuarterW = MAP_AREA_W / 4;
constexpr int kQuarterH = MAP_AREA_H / 4;

// Converts an absolute view position to world, with the origin out of the way.
void abs_view_to_world(int* x, int* y, int kind) {
  const int ox = g_map_org_x, oy = g_map_org_y;
  g_map_org_x = g_map_org_y = 0;
  view_to_world(x, y, kind);
  g_map_org_x = ox;
  g_map_org_y = oy;
}

// Wide-view pixels -> magnified-view pixels through the world.
void wide_to_mag(int* x, int* y) {
  // Only this half needs the origin cleared, as world_to_view never reads it. With the default
  // sizes, wide (240, 136) becomes world (3460, 2308) and then magnified (532, 302).
  abs_view_to_world(x, y, VIEW_WIDE);
  world_to_view(x, y, VIEW_MAG);
}

}  // namespace

void view_size_get(int kind, int* width, int* height) {
  const int k = kind_index(kind);
  if (width) *width = g_view_w[k];
  if (height) *height = g_view_h[k];
}

bool view_size_set(int kind, int width, int height) {
  // Sizes below 1 are refused because view_to_world divides by them.
  if ((kind != VIEW_WIDE && kind != VIEW_MAG) || width < 1 || height < 1) return false;
  g_view_w[kind] = width;
  g_view_h[kind] = height;
  return true;
}

void map_views_reset() {
  g_map_org_x = g_map_org_y = 0;
  g_map_zoom_org_x = g_map_zoom_org_y = 0;
}

int world_to_view(int* x, int* y, int kind) {
  int w, h;
  view_size_get(kind, &w, &h);
  // A point outside the world is reported even where truncation alone
  // would bring it back onto the border.
  bool clamped = *x < 0 || *x > WORLD_W || *y < 0 || *y > WORLD_H;
  *x = scale_clamp(*x, w, WORLD_W, w, clamped);
  *y = scale_clamp(*y, h, WORLD_H, h, clamped);
  return clamped ? -1 : 0;
}

int view_to_world(int* x, int* y, int kind) {
  int w, h;
  view_size_get(kind, &w, &h);
  bool clamped = false;
  *x = scale_clamp(*x + g_map_org_x, WORLD_W, w, WORLD_W, clamped);
  *y = scale_clamp(*y + g_map_org_y, WORLD_H, h, WORLD_H, clamped);
  return clamped ? -1 : 0;
}

POINT map_point_to_world(POINT p) {
  int x = p.x, y = p.y;
  view_to_world(&x, &y, g_map_zoom);
  return POINT{x, y};
}

int world_to_screen(int* x, int* y, int kind) {
  // The result is not limited to the map area: it is negative for a point left of or above the
  // window, and the return value speaks only of the world's bounds.
  const int r = world_to_view(x, y, kind);
  *x -= g_map_org_x;
  *y -= g_map_org_y;
  return r;
}

RECT scn_bounds_of(int scn_no) {
  switch (scn_no) {
    case 2: case 3: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
      return RECT{0, 0, 16000, WORLD_H};
    case 4:
      return RECT{10000, 0, WORLD_W, WORLD_H};
    default:  // 0, 1, 5 and anything unknown: the whole world
      return RECT{0, 0, WORLD_W, WORLD_H};
  }
}

int scn_left_get() { return scn_bounds_of(scn_no_get()).left; }
int scn_top_get() { return scn_bounds_of(scn_no_get()).top; }
int scn_right_get() { return scn_bounds_of(scn_no_get()).right; }
int scn_bottom_get() { return scn_bounds_of(scn_no_get()).bottom; }
void scn_bounds_get(RECT* bounds) {
  if (bounds) *bounds = scn_bounds_of(scn_no_get());
}

void world_window_clamp(int* x, int* y, int w, int h, const RECT& bounds) {
  if (*x + w > bounds.right) *x = bounds.right - w;
  if (*x < bounds.left) *x = bounds.left;
  if (*y + h > bounds.bottom) *y = bounds.bottom - h;
  if (*y < bounds.top) *y = bounds.top;
}

POINT map_area_corner_get(int layout, int zoom) {
  static const POINT wide[4] = {{640, 576}, {762, 650}, {992, 752}, {1248, 944}};
  static const POINT mag[4] = {{640, 576}, {792, 760}, {992, 752}, {1248, 1128}};
  // An unknown layout falls back to 2, whose corner (992, 752) is the map area's origin (32, 208)
  // plus its size of 960 x 544.
  const int l = layout >= 0 && layout < 4 ? layout : 2;
  return zoom == 1 ? mag[l] : wide[l];
}

void map_view_set(int zoom, int reset) {
  g_map_zoom = static_cast<unsigned char>(zoom);
  const RECT b = scn_bounds_of(scn_no_get());

  if (zoom == 1) {
    int x, y;
    if (reset) {
      x = b.left;
      y = b.top;
      world_to_view(&x, &y, VIEW_WIDE);
    } else {
      x = g_map_zoom_org_x;
      y = g_map_zoom_org_y;
    }
    // The start is an absolute wide position: the origin must not be added
    // to it a second time.
    wide_to_mag(&x, &y);
    g_map_org_x = x;
    g_map_org_y = y;
    return;
  }

  // Back to the wide view: the wide window whose middle the magnified view
  // showed, kept inside the scenario's bounds.
  const int mag_x = g_map_org_x, mag_y = g_map_org_y;
  // The positions below are absolute, so the origin has to be 0 for the view_to_world calls; the
  // old one is kept in mag_x and mag_y.
  g_map_org_x = g_map_org_y = 0;
  int qx = kQuarterW, qy = kQuarterH;
  wide_to_mag(&qx, &qy);
  int x = std::max(mag_x - qx, 0);
  int y = std::max(mag_y - qy, 0);
  view_to_world(&x, &y, VIEW_MAG);
  world_to_view(&x, &y, VIEW_WIDE);
  view_to_world(&x, &y, VIEW_WIDE);
  int ww = MAP_AREA_W, wh = MAP_AREA_H;
  // The window's size in world units: 960 x 544 wide pixels give 13843 x 9233 with the default
  // picture sizes. Where the bounds end at x 16000, the left edge therefore stops at 2157.
  view_to_world(&ww, &wh, VIEW_WIDE);
  world_window_clamp(&x, &y, ww, wh, b);
  world_to_view(&x, &y, VIEW_WIDE);
  g_map_org_x = x;
  g_map_org_y = y;
}

namespace {
MapScreenHooks g_screen;
void view_redraw() { map_screen_redraw(0); }
}  // namespace

void map_screen_hooks_set(const MapScreenHooks& hooks) { g_screen = hooks; }
void map_screen_redraw(int whole) {
  if (g_screen.redraw) g_screen.redraw(whole);
}
void map_screen_af_marks(int mode) {
  if (g_screen.af_marks) g_screen.af_marks(mode);
}
void map_screen_date(const GAME_DATE& date) {
  if (g_screen.date) g_screen.date(date);
}
void map_screen_inning(int inning) {
  if (g_screen.inning) g_screen.inning(inning);
}

void map_zoom_in() {
  g_map_zoom_org_x = g_map_org_x;
  g_map_zoom_org_y = g_map_org_y;
  map_view_set(1, 0);
  int qx = kQuarterW, qy = kQuarterH;
  wide_to_mag(&qx, &qy);
  // map_view_set has placed the view at the wide window's top-left corner; adding a quarter of
  // that window, in magnified pixels, moves it to the middle.
  g_map_org_x += qx;
  g_map_org_y += qy;
  view_redraw();
}

void map_zoom_out() {
  map_view_set(0, 0);
  view_redraw();
}

void map_center_on(int x, int y) {
  const int kind = g_map_zoom;
  const RECT b = scn_bounds_of(scn_no_get());
  int lx = b.left, ty = b.top, rx = b.right, by = b.bottom;
  world_to_view(&lx, &ty, kind);
  world_to_view(&rx, &by, kind);
  world_to_view(&x, &y, kind);

  // The bounds are in view pixels here, and the left and top tests win over the right and bottom
  // ones. In the wide view at default size, bounds ending at world x 16000 end at pixel 1109, so a
  // point from pixel 629 on gives origin 1109 - 960 = 149.
  int ox = x - kHalfW;
  if (ox < lx) {
    ox = lx;
  } else if (x + kHalfW >= rx) {
    ox = rx - MAP_AREA_W;
  }
  int oy = y - kHalfH;
  if (oy < ty) {
    oy = ty;
  } else if (y + kHalfH >= by) {
    oy = by - MAP_AREA_H;
  }
  g_map_org_x = ox;
  g_map_org_y = oy;
  view_redraw();
}

void game_caption_set(HWND window) {
  const char* title = campaign().scn_title;
  // The search stays within the field and yields its full size when no terminator is found; used
  // as the precision, it keeps snprintf from reading further. Longer captions are cut to 63 bytes.
  const int len = static_cast<int>(std::find(title, title + sizeof campaign().scn_title, '\0') - title);
  char caption[64];
  // The title field need not hold a terminator.
  std::snprintf(caption, sizeof caption, "モルベル４：%.*s", len, title);
  SetWindowTextA(window, caption);
}
