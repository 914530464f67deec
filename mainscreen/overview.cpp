/*
 * Draws the small overview map and turns a left drag on it, or a right drag on the main map, into
 * a new scroll origin. overview_prepare loads and darkens the picture once; overview_draw then
 * copies it to the screen bitmap and frames the visible part. Both drags work out a world corner
 * and hand it to origin_from_world, which clamps it and sets g_map_org_x and g_map_org_y.
 * Conversions at overview scale run with that shared origin set to zero for the moment. Moves have
 * no effect until a press has set its flag in g_drag.
 */
#include "overview.h"

#include <algorithm>
#include <vector>

#include "kv_error.h"
#include "main_pictures.h"
#include "main_window.h"
#include "map_render.h"
#include "map_view.h"
#include "officer.h"
#include "res_path.h"

namespace {

constexpr int OV_X = 24, OV_Y = 8, OV_W = 400, OV_H = 156;

// press and origin stay fixed during a map drag while last follows the mouse; comparing last with
// press tells a drag from a click.
struct DragState {
  bool dragging = false;
  POINT press{0, 0};
  POINT last{0, 0};
  POINT origin{0, 0};
  bool overview_dragging = false;
};
DragState g_drag;
kvCBitmap g_overview;

// World size of the main map's window, and the cut of the origin's y.
void window_world(int* w, int* h, int* y_cut) {
  if (g_map_zoom == 1) {
    *w = 6240;
    *h = 4153;
    *y_cut = 1016;
  } else {
    *w = 13845;
    *h = 9230;
    *y_cut = 158;
  }
}

// The world corner clamped to the scenario's bounds (right edge first, then
// the left; the same for y), made the scroll origin.
void origin_from_world(int wx, int wy, bool cut) {
  int ww, wh, y_cut;
  window_world(&ww, &wh, &y_cut);
  const RECT b = scn_bounds_of(scn_no_get());
  world_window_clamp(&wx, &wy, ww, wh, b);
  world_to_view(&wx, &wy, g_map_zoom);
  g_map_org_x = wx;
  // The cut is in view pixels, after the conversion: at zoom 1 an overview drag cannot set y above
  // 1016. The map drag passes false and relies on the clamp alone.
  g_map_org_y = cut ? std::min(wy, y_cut) : wy;
}

void darken_outside() {
  HDC screen = GetDC(nullptr);
  const RECT b = scn_bounds_of(scn_no_get());
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = OV_W;
  // A negative height makes the rows run top down, so row i of px is row i of the picture.
  bi.bmiHeader.biHeight = -OV_H;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(OV_W * OV_H));
  GetDIBits(screen, g_overview, 0, OV_H, px.data(), &bi, DIB_RGB_COLORS);
  const int ox = g_map_org_x, oy = g_map_org_y;
  g_map_org_x = g_map_org_y = 0;
  for (int i = 0; i < OV_H; ++i) {
    for (int j = 0; j < OV_W; ++j) {
      int x = j, y = i;
      view_to_world(&x, &y, VIEW_OVERVIEW);
      if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) continue;
      std::uint32_t& c = px[static_cast<std::size_t>(i * OV_W + j)];
      // Each channel drops to three fifths, for example 200 to 120.
      const std::uint32_t r = ((c >> 16) & 0xFF) * 3 / 5, g = ((c >> 8) & 0xFF) * 3 / 5, bl = (c & 0xFF) * 3 / 5;
      c = (r << 16) | (g << 8) | bl;
    }
  }
  g_map_org_x = ox;
  g_map_org_y = oy;
  SetDIBits(screen, g_overview, 0, OV_H, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // GetDIBits requires a bitmap that is not selected into a DC, so this DC is made only after the
  // pixel work.
  BitmapDC dc(g_overview);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  const RECT frame{0, 0, OV_W, OV_H};
  FrameRect(dc, &frame, white);
  DeleteObject(white);
}

}  // namespace

void overview_prepare() {
  g_overview.Free();
  g_drag.dragging = g_drag.overview_dragging = false;
  try {
    g_overview.Load(ClsResPath("battle/map_hq.bmp"), 0);
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    delete e;
  }
  // darken_outside assumes the full 400 x 156 pixels, so a smaller picture is left as loaded.
  if (g_overview.IsValid() && g_overview.GetWidth() >= OV_W && g_overview.GetHeight() >= OV_H) darken_outside();
}

void overview_free() { g_overview.Free(); }

RECT overview_view_rect() {
  int x0 = 0, y0 = 0, x1 = MAP_AREA_W, y1 = MAP_AREA_H;
  view_to_world(&x0, &y0, g_map_zoom);
  view_to_world(&x1, &y1, g_map_zoom);
  const int ox = g_map_org_x, oy = g_map_org_y;
  // The corners above needed the real origin to find the visible world part; only their placing on
  // the overview uses zero.
  g_map_org_x = g_map_org_y = 0;
  world_to_view(&x0, &y0, VIEW_OVERVIEW);
  world_to_view(&x1, &y1, VIEW_OVERVIEW);
  g_map_org_x = ox;
  g_map_org_y = oy;
  return RECT{x0 + OV_X, y0 + OV_Y, x1 + OV_X, y1 + OV_Y};
}

void overview_draw() {
  MainPictures& p = main_pictures();
  if (!p.screen.IsValid() || !g_overview.IsValid()) return;
  {
    BitmapDC dc(p.screen);
    BitmapDC ov(g_overview);
    BitBlt(dc, OV_X, OV_Y, OV_W, OV_H, ov, 0, 0, SRCCOPY);
    const RECT v = overview_view_rect();
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT frame{v.left, v.top, v.right, v.bottom};
    FrameRect(dc, &frame, white);
    DeleteObject(white);
  }
  // The map's own redraw repaints only the map area: the overview and its
  // frame lie above it and must be shown after every move of the view.
  if (HWND main = game_main_window()) {
    const RECT shown{OV_X, OV_Y, OV_X + OV_W, OV_Y + OV_H};
    InvalidateRect(main, &shown, FALSE);
  }
}

bool overview_press(int x, int y) {
  // These limits are OV_X + 1 to OV_X + OV_W - 1, and the same for y, written out; they must
  // change along with the constants.
  if (x < 25 || x > 423 || y < 9 || y > 163) return false;
  g_drag.overview_dragging = true;
  // Treats the press as the first drag step, so a plain click already moves the view; the flag
  // must be set before this call.
  overview_drag(MK_LBUTTON, x, y);
  return true;
}

bool overview_drag(unsigned flags, int x, int y) {
  if (!(flags & MK_LBUTTON)) {
    g_drag.overview_dragging = false;
    return false;
  }
  if (!g_drag.overview_dragging) return false;
  const RECT v = overview_view_rect();
  const int w = v.right - v.left, h = v.bottom - v.top;
  // Centres the frame on the mouse: with a frame 100 wide, x = 224 gives 224 - 50 - 24 = 150.
  int cx = x - w / 2 - OV_X, cy = y - h / 2 - OV_Y;
  const int ox = g_map_org_x, oy = g_map_org_y;
  g_map_org_x = g_map_org_y = 0;
  view_to_world(&cx, &cy, VIEW_OVERVIEW);
  g_map_org_x = ox;
  g_map_org_y = oy;
  origin_from_world(cx, cy, true);
  return true;
}

void map_drag_start(int x, int y) {
  if (x < MAP_AREA_X || x > MAP_AREA_X + MAP_AREA_W || y < MAP_AREA_Y || y > MAP_AREA_Y + MAP_AREA_H) return;
  g_drag.press = g_drag.last = POINT{x, y};
  g_drag.origin = POINT{g_map_org_x, g_map_org_y};
  g_drag.dragging = true;
  SetCursor(LoadCursorA(nullptr, "IDC_CUR_HAND"));
}

bool map_drag_move(unsigned flags, int x, int y) {
  // A move without the button ends the drag even if the release itself was never seen.
  if (!(flags & MK_RBUTTON)) {
    map_drag_end();
    return false;
  }
  if (!g_drag.dragging) return false;
  SetCursor(LoadCursorA(nullptr, "IDC_CUR_HAND"));
  g_drag.last = POINT{x, y};
  // Measured from the press, not from the last move, so clamping cannot add up. Origin 500, press
  // 300 and mouse 260 give 540.
  int vx = g_drag.origin.x + g_drag.press.x - x, vy = g_drag.origin.y + g_drag.press.y - y;
  // vx and vy already contain the start origin, which view_to_world would otherwise add again;
  // origin_from_world then sets the new one.
  g_map_org_x = g_map_org_y = 0;
  view_to_world(&vx, &vy, g_map_zoom);
  origin_from_world(vx, vy, false);
  map_redraw(0);
  return true;
}

bool map_drag_end() {
  // A drag that ends exactly on its press point also counts as no drag.
  if (!g_drag.dragging || (g_drag.last.x == g_drag.press.x && g_drag.last.y == g_drag.press.y)) {
    g_drag.dragging = false;
    return false;
  }
  g_drag.dragging = false;
  return true;
}
