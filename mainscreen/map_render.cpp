/*
 * Draws the main screen's map in layers and shows it in the window. map_redraw copies the visible
 * part of the map picture onto the surface, lays overlays and sprites over it, then lets compose
 * copy the result into the screen bitmap and invalidate repaint the window. The date line, the
 * inning line and the marching flag go straight into the screen bitmap and leave the surface
 * untouched. World positions become pixels through screen_of at the current zoom. GDI lets a
 * bitmap be selected into only one device context at a time, so a context on the surface or the
 * screen must be closed before another is opened.
 */
#include "map_render.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "campaign_state.h"
#include "dev_panel.h"
#include "dlg_back.h"
#include "game_main.h"
#include "land_mask.h"
#include "main_pictures.h"
#include "map_view.h"
#include "overview.h"
#include "phase_clock.h"
#include "route_record.h"
#include "sighting.h"
#include "weather.h"

// Kind 1 marks campaign().tf[0][index], kind 2 marks sf[0][index]; with another kind, such as -1,
// or an index out of range, fleets() draws no mark.
MAP_MARK_FLEET map_mark_fleet = {-1, -1};
// Index of the marked base; outside 0 to BASE_MAX - 1 map_redraw draws no mark.
std::int32_t map_mark_base = -1;

// Only clears the two marks; they stay in the picture until the next map_redraw rebuilds the
// surface.
void map_render_reset() {
  map_mark_fleet = MAP_MARK_FLEET{-1, -1};
  map_mark_base = -1;
}

namespace {

// Marker strip pixels of exactly this colour are left out by sprite_draw.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// First column right of the map: the drawable columns are 32 to 991, and kMapBottom bounds the
// rows in the same way.
constexpr int kMapRight = MAP_AREA_X + MAP_AREA_W;   // 992
constexpr int kMapBottom = MAP_AREA_Y + MAP_AREA_H;  // 752

// Not cleared by map_render_reset, so the message of base_icons appears at most once while the
// program runs.
bool g_flag_reported = false;

// A world point on the screen: its map-view pixel plus the map area's corner.
POINT screen_of(int x, int y) {
  world_to_screen(&x, &y, g_map_zoom);
  return POINT{x + MAP_AREA_X, y + MAP_AREA_Y};
}

// A world distance in view pixels, across and down.
int view_dx(int d) {
  int w, h;
  view_size_get(g_map_zoom, &w, &h);
  // Multiplied before the division: d / WORLD_W first would give 0 for each distance shorter than
  // the world. view_dy does the same with the height, as the two scales need not be equal.
  return d * w / WORLD_W;
}
int view_dy(int d) {
  int w, h;
  view_size_get(g_map_zoom, &w, &h);
  return d * h / WORLD_H;
}

// IntersectClipRect can only narrow the region, so callers drawing on a context they were handed
// put SaveDC and RestoreDC around it; those with a BitmapDC of their own just let it end.
void clip_to_map(HDC dc) { IntersectClipRect(dc, MAP_AREA_X, MAP_AREA_Y, kMapRight, kMapBottom); }

// Selects a solid pen together with the null brush, so that Ellipse draws an outline and leaves
// the map inside it visible. The context must outlive the object.
class Pen {
 public:
  Pen(HDC dc, int width, COLORREF colour) : dc_(dc), pen_(CreatePen(PS_SOLID, width, colour)) {
    old_ = SelectObject(dc_, pen_);
    old_brush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  }
  ~Pen() {
    // The old objects go back first, because a pen must not be deleted while it is selected into a
    // context.
    SelectObject(dc_, old_brush_);
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  // A copy would delete the same pen twice.
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_, old_brush_;
};

void ellipse_around(HDC dc, POINT c, int rx, int ry) { Ellipse(dc, c.x - rx, c.y - ry, c.x + rx, c.y + ry); }

// Each leg holds start x, y and end x, y in world units, with -1 for a point not set. Drawing
// stops at the first incomplete leg, and the remaining range is drawn around the last point
// reached.
void route_overlay(HDC dc) {
  const rute_set_st& rs = g_rute_set;
  SaveDC(dc);
  clip_to_map(dc);
  Pen pen(dc, 1, kWhite);
  POINT last{-1, -1};
  // With a start but no finished leg yet, the range is drawn around the start itself.
  if (rs.leg[0][0] != -1) last = screen_of(rs.leg[0][0], rs.leg[0][1]);
  for (const auto& leg : rs.leg) {
    if (leg[2] == -1 || leg[0] == -1) break;
    const POINT a = screen_of(leg[0], leg[1]);
    const POINT b = screen_of(leg[2], leg[3]);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    last = b;
  }
  if (rs.range_left > 0 && last.x != -1) ellipse_around(dc, last, view_dx(rs.range_left), view_dy(rs.range_left));
  RestoreDC(dc, -1);
}

void marker_rings(HDC dc) {
  // An x of -1 means that no marker is set.
  if (g_rute_marker.x == -1) return;
  SaveDC(dc);
  clip_to_map(dc);
  Pen pen(dc, 1, kWhite);
  const POINT c = screen_of(g_rute_marker.x, g_rute_marker.y);
  // Ring radii in world units; the magnified map has room for steps of 500, the wide map only for
  // steps of 1000.
  static const int kMag[] = {500, 1000, 1500, 2000};
  static const int kWide[] = {1000, 2000};
  if (g_map_zoom == 1) {
    for (int r : kMag) ellipse_around(dc, c, view_dx(r), view_dy(r));
  } else {
    for (int r : kWide) ellipse_around(dc, c, view_dx(r), view_dy(r));
  }
  RestoreDC(dc, -1);
}

// The slot number is also the sector: slot i covers the bearings from 30 * i to 30 * (i + 1)
// degrees, so slot 2 lies between 60 and 90. A slot with state -1 or without a radius is skipped.
void sectors_of(HDC dc, int x, int y, const SCOUT_SLOT (&slots)[SCOUT_SLOT_MAX]) {
  const POINT c = screen_of(x, y);
  for (int i = 0; i < SCOUT_SLOT_MAX; ++i) {
    if (slots[i].state == -1 || slots[i].radius <= 0) continue;
    const int rx = view_dx(slots[i].radius), ry = view_dy(slots[i].radius);
    sc_fan_draw(dc, RECT{c.x - rx, c.y - ry, c.x + rx, c.y + ry}, i);
  }
}

void search_sectors(HDC dc) {
  SaveDC(dc);
  clip_to_map(dc);
  Pen pen(dc, 2, RGB(128, 64, 0));
  // The count is capped at BASE_MAX to keep the index passed to bs_data_get below that limit.
  const int count = campaign().base_count < BASE_MAX ? campaign().base_count : BASE_MAX;
  for (int b = 0; b < count; ++b) {
    const BS_DATA& base = bs_data_get(b);
    // Only side 0 shows its search: bases of nation 0 here, and the fleets of tf[0] below.
    if (base.nation == 0) sectors_of(dc, base.x, base.y, base.scout);
  }
  for (const TF_DATA& tf : campaign().tf[0])
    if (tf.exists == 1) sectors_of(dc, tf.x, tf.y, tf.scout);
  RestoreDC(dc, -1);
}

void base_icons(HDC dc, HDC flags) {
  // The flag picture holds 16 x 12 flags in its top row and 6 x 6 ones from y = 12. The large ones
  // need both the magnified map and the place names. Nation 4 has index 2, so its source corner is
  // (32, 0) large or (12, 12) small.
  const bool large = g_map_zoom == 1 && g_map_place_names == 1;
  const int w = large ? 16 : 6, h = large ? 12 : 6;
  SaveDC(dc);
  clip_to_map(dc);
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    if (!base_in_scenario(b, -1)) continue;
    const BS_DATA& base = bs_data_get(b);
    const int index = bs_flag_index(base.nation);
    if (index < 0) {
      // Reported once: a redraw runs many times a phase.
      if (!g_flag_reported) {
        // Set before the box opens: a message box runs its own message loop, and a redraw started
        // from there must not open a second one.
        g_flag_reported = true;
        MessageBoxA(game_main_window(), "根拠地勢力フラグ異常", "ERROR", MB_OK);
      }
      continue;
    }
    const POINT c = screen_of(base.x, base.y);
    BitBlt(dc, c.x - w / 2, c.y - h / 2, w, h, flags, large ? 16 * index : 6 * index, large ? 0 : 12, SRCCOPY);
  }
  RestoreDC(dc, -1);
}

void weather_grid(HDC dc, HDC icons) {
  SaveDC(dc);
  clip_to_map(dc);
  {
    Pen pen(dc, 1, kWhite);
    // Runs up to and including WORLD_W, so the world's far edge gets a line too; the icon loops
    // below stop before it, since no cell starts there.
    for (int wx = 0; wx <= WORLD_W; wx += 2000) {
      const POINT p = screen_of(wx, 0);
      if (p.x < MAP_AREA_X || p.x >= kMapRight) continue;
      MoveToEx(dc, p.x, MAP_AREA_Y, nullptr);
      LineTo(dc, p.x, kMapBottom);
    }
    for (int wy = 0; wy <= WORLD_H; wy += 2000) {
      const POINT p = screen_of(0, wy);
      if (p.y < MAP_AREA_Y || p.y >= kMapBottom) continue;
      MoveToEx(dc, MAP_AREA_X, p.y, nullptr);
      LineTo(dc, kMapRight, p.y);
    }
  }
  for (int wy = 0; wy < WORLD_H; wy += 2000) {
    for (int wx = 0; wx < WORLD_W; wx += 2000) {
      const POINT p = screen_of(wx, wy);
      // The icon ends 36 pixels after the cell's corner, so a cell starting left of or above the
      // map is kept while its icon still reaches in. With p.x = 0 the icon covers columns 4 to 35,
      // and the clip leaves 32 to 35.
      if (p.x >= kMapRight || p.y >= kMapBottom || p.x + 36 < MAP_AREA_X || p.y + 36 < MAP_AREA_Y) continue;
      const int code = weather_at(wx, wy);
      // The code picks a 32 pixel column of the strip; a value outside 0 to 8 leaves the cell
      // without an icon.
      if (code < 0 || code > 8) continue;
      BitBlt(dc, p.x + 4, p.y + 4, 32, 32, icons, 32 * code, 0, SRCCOPY);
    }
  }
  RestoreDC(dc, -1);
}

// Shifts in pixels from the corner 8 left and 6 above the base. For a base at (500, 400) that
// corner is (492, 394): the default puts the label at (492, 406), base 12 gets (492, 414). The
// cases are base indices, so reordering the base table would hand the shifts to other bases.
POINT name_offset(int b) {
  switch (b) {
    case 11: case 18: case 19: case 28: case 35: case 37: case 45: case 55: case 60: case 70:
    case 91: case 105: case 110: case 120: case 122: case 123: case 126: case 130: case 142:
      return {0, -18};
    case 12: return {0, 20};
    case 13: case 16: case 38: case 51: case 128: return {-24, -18};
    case 40: case 77: return {-16, 12};
    case 78: return {16, 0};
    case 85: case 129: return {-30, -1};
    case 87: return {8, -18};
    case 141: return {16, 12};
    default: return {0, 12};
  }
}

COLORREF name_colour(const BS_DATA& b) {
  const bool jp = b.nation == 0;
  // Kind 2 is tested first and gets one colour for every nation; the other kinds differ between
  // nation 0 and the rest.
  if (b.kind == 2) return RGB(0, 255, 255);
  if (b.kind == 1) return jp ? RGB(255, 128, 64) : RGB(128, 255, 128);
  return jp ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

// The ring round a name: black round a light colour, white round a dark
// one (by the colour's luma).
COLORREF name_halo(COLORREF ink) {
  // The weights add up to 1000, which keeps the sum in whole numbers. Red gives 299 * 255 = 76245,
  // below 128000, so its ring is white; cyan gives 701 * 255 = 178755, so its ring is black.
  const int luma = 299 * GetRValue(ink) + 587 * GetGValue(ink) + 114 * GetBValue(ink);
  return luma >= 128 * 1000 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

bool in_map(int x, int y) { return MAP_AREA_X <= x && x < kMapRight && MAP_AREA_Y <= y && y < kMapBottom; }

void place_names(HDC dc) {
  HGDIOBJ old = SelectObject(dc, font_12.GetFont());
  SetBkMode(dc, TRANSPARENT);
  for (int b = 0; b < BASE_ON_MAP; ++b) {
    if (!base_in_scenario(b, -1)) continue;
    const BS_DATA& base = bs_data_get(b);
    POINT p = screen_of(base.x, base.y);
    p.x -= 8;
    p.y -= 6;
    // The 16 x 12 box around the base must lie wholly inside the map; a base closer to the edge
    // gets no name, even if the shifted label would fit.
    if (!in_map(p.x, p.y) || !in_map(p.x + 16, p.y + 12)) continue;
    // strnlen stops at the end of the array, so a name that fills it without a terminating zero is
    // still read correctly.
    const int len = static_cast<int>(strnlen(base.name, sizeof base.name));
    const POINT off = name_offset(b);
    const int x = p.x + off.x, y = p.y + off.y;
    // A label fits when its 8 x 8 cells lie inside the map area.
    if (!in_map(x, y) || !in_map(x + 8 * len, y + 8)) continue;
    // A name is ringed one pixel round in the opposite lightness of its
    // colour: the blue and red names stand on the sea and the dark land in
    // white, the cyan, green and orange ones on the light land in black.
    const COLORREF ink = name_colour(base);
    SetTextColor(dc, name_halo(ink));
    // Four copies, each one pixel off, form the ring; the name itself must come last or they would
    // cover it.
    for (const POINT d : {POINT{-1, 0}, POINT{1, 0}, POINT{0, -1}, POINT{0, 1}})
      TextOutA(dc, x + d.x, y + d.y, base.name, len);
    SetTextColor(dc, ink);
    TextOutA(dc, x, y, base.name, len);
  }
  SelectObject(dc, old);
}

// show_allied_fleets set to 1 overrides the sighting mask; otherwise the fleet's own bit decides.
bool allied_seen(u16 mask, int bit) { return show_allied_fleets == 1 || ((mask >> bit) & 1u); }

void fleets() {
  const CampaignState& c = campaign();
  for (int side = 0; side < SIDES; ++side) {
    // The marker strip has side 0 in row 1 and side 1 in row 0.
    const int row = side == 0 ? 1 : 0;
    for (int f = 0; f < TF_MAX; ++f) {
      const TF_DATA& tf = c.tf[side][f];
      if (tf.exists != 1) continue;
      const bool transport = f >= TF_COMBAT_MAX;
      if (side == 1) {
        // Allied fleets in port are never drawn.
        if (tf.port != -1) continue;
        // Transports follow the combat fleets in the same table but have their own mask counted
        // from 0: fleet TF_COMBAT_MAX reads bit 0 of trans_sight_mask[1].
        if (!allied_seen(transport ? trans_sight_mask[1] : tf_sight_mask[1], transport ? f - TF_COMBAT_MAX : f)) continue;
      }
      // Tested before the port, so a transport of side 0 keeps its own sprite in port, where a
      // combat fleet changes to column 4 of row 0.
      if (transport) sprite_draw(row, 3, tf.x, tf.y);
      else if (tf.port == -1) sprite_draw(row, 0, tf.x, tf.y);
      else sprite_draw(0, 4, tf.x, tf.y);
    }
    for (int f = 0; f < SF_MAX; ++f) {
      const SF_DATA& sf = c.sf[side][f];
      if (sf.exists != 1) continue;
      if (side == 0) {
        if (sf.port == -1) sprite_draw(1, 2, sf.x, sf.y);
        else sprite_draw(0, 4, sf.x, sf.y);
      } else if (sf.port == -1 && allied_seen(sf_sight_mask[1], f)) {
        sprite_draw(0, 2, sf.x, sf.y);
      }
    }
  }
  // Drawn after both sides, so that no fleet sprite covers the mark. Only side 0 can be marked.
  if (map_mark_fleet.kind == 1 && map_mark_fleet.index >= 0 && map_mark_fleet.index < TF_MAX)
    sprite_draw(0, 5, c.tf[0][map_mark_fleet.index].x, c.tf[0][map_mark_fleet.index].y);
  if (map_mark_fleet.kind == 2 && map_mark_fleet.index >= 0 && map_mark_fleet.index < SF_MAX)
    sprite_draw(0, 5, c.sf[0][map_mark_fleet.index].x, c.sf[0][map_mark_fleet.index].y);
}

void formations(bool draw, bool erase) {
  for (int side = 0; side < SIDES; ++side) {
    for (int k = 0; k < AF_MAX; ++k) {
      const AF_DATA& af = campaign().af[side][k];
      if (erase) sprite_erase(af.x, af.y);
      if (!draw || af.exists != 1) continue;
      // Formations of side 1 appear only when sighted; show_allied_fleets is not consulted here.
      if (side == 1 && !af_sighted(1, k)) continue;
      sprite_draw(side == 0 ? 1 : 0, 1, af.x, af.y);
    }
  }
}

// Copies the bands around the map from the clean layout and the map area
// from the surface into the screen bitmap.
void compose(MainPictures& p) {
  // All three bitmaps use the window's coordinates, so each copy has the same corner as source and
  // destination.
  BitmapDC screen(p.screen);
  BitmapDC clean(p.clean ? p.clean->GetHandle() : nullptr);
  BitmapDC surface(p.surface);
  BitBlt(screen, 31, 197, 960, 11, clean, 31, 197, SRCCOPY);
  BitBlt(screen, 197, 165, 335, 35, clean, 197, 165, SRCCOPY);
  BitBlt(screen, MAP_AREA_X, MAP_AREA_Y, MAP_AREA_W, MAP_AREA_H, surface, MAP_AREA_X, MAP_AREA_Y, SRCCOPY);
}

void invalidate(int whole) {
  HWND main = game_main_window();
  if (!main) return;
  if (whole == 1) {
    InvalidateRect(main, nullptr, FALSE);
  } else {
    const RECT r{MAP_AREA_X, MAP_AREA_Y, kMapRight, kMapBottom};
    InvalidateRect(main, &r, FALSE);
  }
  // UpdateWindow paints at once instead of leaving it to the message loop, so the change is
  // visible when the call returns.
  UpdateWindow(main);
}

// Restores a panel of the screen bitmap and writes a text on it.
void panel_text(const RECT& r, const char* text, COLORREF colour) {
  MainPictures& p = main_pictures();
  if (!p.screen.IsValid() || !p.clean) return;
  BitmapDC screen(p.screen);
  BitmapDC clean(p.clean->GetHandle());
  // The text is drawn with a transparent background, so the old text must be wiped with the clean
  // layout first or the two would overlap. Only the bitmap changes here: the caller has to
  // invalidate the rectangle.
  BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, clean, r.left, r.top, SRCCOPY);
  HGDIOBJ old = SelectObject(screen, font_14.GetFont());
  SetBkMode(screen, TRANSPARENT);
  SetTextColor(screen, colour);
  TextOutA(screen, r.left, r.top, text, static_cast<int>(std::strlen(text)));
  SelectObject(screen, old);
}

}  // namespace

// Gives the flag's position in the strip, not a pixel: callers multiply by the flag width. Nations
// 1 to 3 share a flag, and -1 reports an unknown nation.
int bs_flag_index(int nation) {
  switch (nation) {
    case 0: return 0;
    case 1: case 2: case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return -1;
  }
}

// Already a pixel offset into the row of large flags. Nation 7 shares column 16 with nations 1 to
// 3 here, while bs_flag_index gives it a flag of its own.
int march_marker_column(int nation) {
  switch (nation) {
    case 0: return 0;
    case 1: case 2: case 3: case 7: return 16;
    case 4: return 32;
    case 5: return 48;
    case 6: return 64;
    default: return -1;
  }
}

// Moves a flag from source to target three times, in 11 positions of at least 100 ms each, so the
// call blocks for over three seconds. The flag is drawn only into the screen bitmap, and the
// untouched surface supplies the pixels to remove it again.
void map_march_anim(int source, int target) {
  MainPictures& p = main_pictures();
  HWND main = game_main_window();
  if (!main || !p.screen.IsValid() || !p.surface.IsValid() || !p.flag.IsValid()) return;
  if (source < 0 || source >= BASE_MAX || target < 0 || target >= BASE_MAX) return;
  const BS_DATA& from = bs_data_get(source);
  const BS_DATA& to = bs_data_get(target);
  const bool large = g_map_zoom == 1;
  const int w = large ? 16 : 6, h = large ? 12 : 6;
  // The small flags distinguish only nation 0, at column 0, from the others, at column 6; the
  // large ones replace this with the nation's own column.
  int column = from.nation != 0 ? 6 : 0;
  if (large) {
    column = march_marker_column(from.nation);
    if (column < 0) {
      MessageBoxA(main, "根拠地勢力フラグ異常", "ERROR", MB_OK);
      column = 0;
    }
  }
  for (int run = 0; run < 3; ++run) {
    for (int i = 0; i <= 10; ++i) {
      // Tenths of the way, multiplied before dividing: from 100 to 250, step 3 gives 100 + 3 * 150
      // / 10 = 145.
      const POINT c = screen_of(from.x + i * (to.x - from.x) / 10, from.y + i * (to.y - from.y) / 10);
      const RECT r{c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h};
      {
        // The inner block closes both contexts before UpdateWindow, because the paint handler
        // needs the screen bitmap for itself.
        BitmapDC screen(p.screen);
        BitmapDC flags(p.flag);
        clip_to_map(screen);
        BitBlt(screen, r.left, r.top, w, h, flags, column, large ? 0 : 12, SRCCOPY);
      }
      InvalidateRect(main, &r, FALSE);
      UpdateWindow(main);
      const DWORD start = GetTickCount();
      // Sleeps again if it woke early. The unsigned difference stays right when the tick counter
      // wraps, and the test against 100 keeps 100 - spent above zero.
      for (DWORD spent = 0; (spent = GetTickCount() - start) < 100;) Sleep(100 - spent);
      {
        BitmapDC screen(p.screen);
        BitmapDC surface(p.surface);
        clip_to_map(screen);
        BitBlt(screen, r.left, r.top, w, h, surface, r.left, r.top, SRCCOPY);
      }
      // Only invalidated: the next step's UpdateWindow paints the removal together with the new
      // position, and the call after the loops paints the last one.
      InvalidateRect(main, &r, FALSE);
    }
  }
  UpdateWindow(main);
}

// Rebuilds the map from the bottom layer up, so the order of the calls decides what covers what. A
// whole of 1 repaints the entire window, another value only the map area.
void map_redraw(int whole) {
  MainPictures& p = main_pictures();
  if (!game_main_window() || !p.surface.IsValid() || !p.screen.IsValid()) return;
  const kvCBitmap& map = g_map_zoom == 1 ? p.map_mag : p.map_wide;
  {
    // This block must end before fleets() and formations(), since sprite_draw selects the surface
    // into a context of its own on each call.
    BitmapDC surface(p.surface);
    if (map.IsValid()) {
      BitmapDC picture(map);
      BitBlt(surface, MAP_AREA_X, MAP_AREA_Y, MAP_AREA_W, MAP_AREA_H, picture, g_map_org_x, g_map_org_y, SRCCOPY);
    }
    if (main_mode & MAIN_MODE_ROUTE) route_overlay(surface);
    marker_rings(surface);
    const bool weather = map_weather_shown_get() == 1;
    if ((main_mode & MAIN_MODE_RECON) || weather) search_sectors(surface);
    if (map_base_icons == 1 && p.flag.IsValid()) {
      BitmapDC flags(p.flag);
      base_icons(surface, flags);
    }
    if (weather && p.weather.IsValid()) {
      BitmapDC icons(p.weather);
      weather_grid(surface, icons);
    }
    if (g_map_zoom == 1 && g_map_place_names == 1) place_names(surface);
  }
  // Writes to the screen bitmap outside the map area, so the later compose does not overwrite it.
  date_disp(campaign().date);
  fleets();
  formations(true, false);
  if (map_mark_base >= 0 && map_mark_base < BASE_MAX)
    sprite_draw(0, 5, bs_data_get(map_mark_base).x, bs_data_get(map_mark_base).y);
  overview_draw();
  landmap_overlay_draw();
  // Must follow the last drawing on the surface; what is added afterwards stays invisible until
  // another compose.
  compose(p);
  invalidate(whole);
}

void landmap_overlay_draw() {
  MainPictures& p = main_pictures();
  if (g_land_map.PaintFlags() == 0 || !p.surface.IsValid()) return;
  int ww, wh;
  view_size_get(VIEW_WIDE, &ww, &wh);
  // The wide cells under the map window.
  int x0 = 0, y0 = 0, x1 = MAP_AREA_W, y1 = MAP_AREA_H;
  // The mask is addressed in pixels of the wide view whatever the zoom, so the corners of the map
  // window go through world coordinates into that view.
  view_to_world(&x0, &y0, g_map_zoom);
  view_to_world(&x1, &y1, g_map_zoom);
  world_to_view(&x0, &y0, VIEW_WIDE);
  world_to_view(&x1, &y1, VIEW_WIDE);
  BitmapDC surface(p.surface);
  clip_to_map(surface);
  HBRUSH white = CreateSolidBrush(kWhite);
  // The last row and column are included because they may be partly visible; the clip cuts off
  // what sticks out.
  for (int cy = y0 / LANDMAP_CELL; cy <= y1 / LANDMAP_CELL; ++cy) {
    for (int cx = x0 / LANDMAP_CELL; cx <= x1 / LANDMAP_CELL; ++cx) {
      if (!g_land_map.Check(cx * LANDMAP_CELL, cy * LANDMAP_CELL)) continue;
      // The cell's world rectangle on the view shown.
      const POINT a = screen_of(cx * LANDMAP_CELL * WORLD_W / ww, cy * LANDMAP_CELL * WORLD_H / wh);
      // Computed as the next cell's own corner, so neighbours meet without a gap from rounding.
      const POINT b = screen_of((cx + 1) * LANDMAP_CELL * WORLD_W / ww, (cy + 1) * LANDMAP_CELL * WORLD_H / wh);
      // FillRect leaves out the right and bottom edges, so a cell that shrinks to nothing is
      // widened to one pixel.
      const RECT r{a.x, a.y, b.x > a.x ? b.x : a.x + 1, b.y > a.y ? b.y : a.y + 1};
      FillRect(surface, &r, white);
    }
  }
  DeleteObject(white);
}

// Mode 1 draws the formations, 2 runs sprite_erase at their positions, 3 does both for each in
// turn; another mode does nothing. The layers below are not rebuilt, and only the map area is
// repainted.
void af_mark_draw(int mode) {
  if (!game_main_window() || !main_pictures().surface.IsValid()) return;
  if (mode != 1 && mode != 2 && mode != 3) return;
  formations(mode != 2, mode != 1);
  compose(main_pictures());
  invalidate(0);
}

void sprite_draw(int row, int column, int x, int y) {
  MainPictures& p = main_pictures();
  if (!p.surface.IsValid() || !p.marker.IsValid()) return;
  const POINT s = screen_of(x, y);
  // Columns from 4 on stand one sprite height higher, so they do not cover a fleet at the same
  // point. For a point at row 400, column 0 fills rows 392 to 407 and column 5 rows 376 to 391.
  const int dy = column >= 4 ? -16 : 0;
  BitmapDC surface(p.surface);
  BitmapDC marker(p.marker);
  clip_to_map(surface);
  TransparentBlt(surface, s.x - 8, s.y - 8 + dy, 16, 16, marker, 16 * column, 16 * row, 16, 16, kMagenta);
}

void sprite_erase(int x, int y) {
  MainPictures& p = main_pictures();
  if (!p.surface.IsValid() || !p.screen.IsValid()) return;
  const POINT s = screen_of(x, y);
  BitmapDC surface(p.surface);
  BitmapDC screen(p.screen);
  clip_to_map(surface);
  BitBlt(surface, s.x - 8, s.y - 8, 16, 16, screen, s.x - 8, s.y - 8, SRCCOPY);
}

// Bearings run clockwise from the top; start is the later one, end the earlier. For sector 2 and
// radius 100 around (500, 400), end at 60 degrees is (586, 350) and start at 90 degrees is (599,
// 400), not 600, because the cast cuts towards zero.
void sc_fan_points(const RECT& box, int sector, POINT* start, POINT* end) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // The radius comes from the height alone; the width of the box only helps to fix the centre.
  const int r = (box.bottom - box.top) / 2;
  auto at = [&](int bearing) {
    // The factor is slightly rounded, so 360 degrees would come out a pixel short of the top;
    // folding it to 0 makes sector 11 start exactly where sector 0 ends.
    if (bearing == 360) bearing = 0;
    const double rad = bearing * 0.017453289;
    return POINT{cx + static_cast<int>(r * std::sin(rad)), cy + static_cast<int>(-r * std::cos(rad))};
  };
  *start = at(30 * (sector + 1));
  *end = at(30 * sector);
}

void sc_fan_draw(HDC dc, const RECT& box, int sector) {
  POINT start, end;
  sc_fan_points(box, sector, &start, &end);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const int r = (box.bottom - box.top) / 2;
  // The arc from the start bearing back to the end one, in 3-degree steps.
  POINT arc[12];
  int n = 0;
  arc[n++] = start;
  // Nine points between the two ends, 87 down to 63 degrees for sector 2. With start and end that
  // makes 11, within the 12 of the array.
  for (int k = 1; k < 10; ++k) {
    const double rad = (30.0 * (sector + 1) - 3.0 * k) * 0.017453289;
    arc[n++] = POINT{cx + static_cast<int>(r * std::sin(rad)), cy + static_cast<int>(-r * std::cos(rad))};
  }
  arc[n++] = end;
  Polyline(dc, arc, n);
  // One line through the centre draws both radii, in the pen the caller has selected.
  const POINT radii[3] = {start, {cx, cy}, end};
  Polyline(dc, radii, 3);
}

// The remainders keep each field within its width: 1942 is shown as 42. The phase is stored from 0
// and shown from 1, and snprintf cuts the text if size is too small.
void date_text(const GAME_DATE& d, char* out, int size) {
  std::snprintf(out, static_cast<std::size_t>(size), "%2d年%2d月%2d日%3dﾀｰﾝ%1dﾌｪｲｽﾞ", d.year % 100, d.month % 100,
                d.day % 100, d.turn % 1000, d.phase % 10 + 1);
}

const char* inning_text(int inning) {
  switch (inning) {
    case 0: return "航空機イニング";
    case 1: return "艦隊イニング";
    case 2: return "部隊イニング";
    default: return "";
  }
}

void date_disp(const GAME_DATE& date) {
  char text[64];
  date_text(date, text, sizeof text);
  const RECT r{640, 90, 830, 104};
  panel_text(r, text, RGB(0, 0, 0));
  // The line lies outside the map area that most redraws invalidate: it is
  // invalidated itself, so the date shown is always the date of the tables
  // (and of a save made now).
  if (HWND main = game_main_window()) InvalidateRect(main, &r, FALSE);
}

void inning_disp(int inning) {
  if (!game_main_window()) return;
  panel_text(RECT{640, 130, 830, 144}, inning_text(inning), RGB(0, 0, 0));
  const RECT r{640, 130, 830, 144};
  InvalidateRect(game_main_window(), &r, FALSE);
  // Painted at once, while date_disp leaves its line to the next paint.
  UpdateWindow(game_main_window());
}

// Gives the index into the button pictures and the half to show. Buttons 1119 to 1121 ignore
// selected and follow the map's state, so they stay right when that state changes without a click.
void toggle_button_state(int id, int selected, int* picture, int* half) {
  *picture = id - MAIN_BUTTON_FIRST;
  *half = selected ? 1 : 0;
  switch (id) {
    case 1111:
      // While the run is stopped, button 1111 borrows picture 18 in place of its own picture 6.
      if (run_stopped == 1) *picture = 1123 - MAIN_BUTTON_FIRST;
      break;
    // The same condition as for drawing the names, so the button shows as off on the wide map even
    // if names are switched on.
    case 1119: *half = g_map_zoom == 1 && g_map_place_names == 1 ? 1 : 0; break;
    case 1120: *half = map_weather_shown_get() == 1 ? 1 : 0; break;
    case 1121: *half = g_map_zoom == 0 ? 1 : 0; break;
    default: break;
  }
}

void toggle_button_draw(const DRAWITEMSTRUCT* item, int selected) {
  if (!item) return;
  int picture, half;
  toggle_button_state(static_cast<int>(item->CtlID), selected, &picture, &half);
  // A control id outside 1105 to 1123 would index past the array.
  if (picture < 0 || picture >= MAIN_BUTTON_PICTURES) return;
  const kvCBitmap& b = main_pictures().button[picture];
  if (!b.IsValid()) return;
  // The two states lie side by side in one picture. Button 1120 with the weather shown takes
  // picture 15 and its right half, starting at x = w.
  const int w = b.GetWidth() / 2, h = b.GetHeight();
  BitmapDC src(b);
  BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, w, h, src, half * w, 0, SRCCOPY);
}
