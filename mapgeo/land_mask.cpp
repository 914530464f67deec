#include "land_mask.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kv_error.h"
#include "kv_file.h"
#include "map_view.h"
#include "res_path.h"

ClsLandMap g_land_map;

ClsLandMap::ClsLandMap() { std::memset(grid_, 0, sizeof grid_); }

bool ClsLandMap::SetGrid(const std::uint8_t* bytes, long size) {
  if (!bytes || size != LANDMAP_BYTES) return false;
  std::memcpy(grid_, bytes, sizeof grid_);
  return true;
}

bool ClsLandMap::Load(int number) {
  char name[64];
  std::snprintf(name, sizeof name, "battle/landmap%d.dat", number);
  ClsResPath path(name);
  try {
    kvCFile file(path, kvCFile::kModeRead);
    // The grid has no header: any other size is not a land mask, and is
    // refused before a byte of it reaches the grid.
    if (file.GetSize() != static_cast<DWORD>(LANDMAP_BYTES)) throw new kvCFileError(kvCFileError::kRead, path);
    std::uint8_t bytes[LANDMAP_BYTES];
    if (file.Read(bytes, sizeof bytes) != sizeof bytes) throw new kvCFileError(kvCFileError::kRead, path);
    SetGrid(bytes, LANDMAP_BYTES);
  } catch (kvCError* e) {
    e->Report(GetActiveWindow(), nullptr);
    delete e;
    return false;
  }
  return true;
}

int ClsLandMap::Check(int x, int y) const {
  if (x < 0 || y < 0 || x >= LANDMAP_W || y >= LANDMAP_H) return 0;
  const int byte = x / 32 + (y / LANDMAP_CELL) * LANDMAP_ROW_BYTES;
  return (grid_[byte] >> ((x / LANDMAP_CELL) % 8)) & 1;
}

void ClsLandMap::SetCell(int x, int y, int land) {
  if (x < 0 || y < 0 || x >= LANDMAP_W || y >= LANDMAP_H) return;
  const int byte = x / 32 + (y / LANDMAP_CELL) * LANDMAP_ROW_BYTES;
  const auto bit = static_cast<std::uint8_t>(1u << ((x / LANDMAP_CELL) % 8));
  if (land) {
    grid_[byte] = static_cast<std::uint8_t>(grid_[byte] | bit);
  } else {
    grid_[byte] = static_cast<std::uint8_t>(grid_[byte] & ~bit);
  }
}

void ClsLandMap::PaintStart(unsigned flags, int x, int y) {
  if (x < MAP_AREA_X || x > MAP_AREA_X + MAP_AREA_W || y < MAP_AREA_Y || y > MAP_AREA_Y + MAP_AREA_H) return;
  last_x_ = last_y_ = -1;
  paint_flags_ = 0;
  if (flags & kMouseShift) paint_flags_ |= kPaintLand;
  if (flags & kMouseCtrl) paint_flags_ |= kPaintSea;
  PaintAt(x, y);
}

void ClsLandMap::PaintMove(unsigned flags, int x, int y) {
  if ((flags & kMouseLeft) && (flags & (kMouseShift | kMouseCtrl))) {
    PaintAt(x, y);
  } else {
    PaintEnd();
  }
}

void ClsLandMap::PaintAt(int x, int y) {
  // The grid lies over the wide view: a point of the magnified view goes
  // through the world to its cell.
  int px = x - MAP_AREA_X;
  int py = y - MAP_AREA_Y;
  if (g_map_zoom == VIEW_MAG) {
    view_to_world(&px, &py, VIEW_MAG);
    world_to_view(&px, &py, VIEW_WIDE);
  } else {
    px += g_map_org_x;
    py += g_map_org_y;
  }
  if (px == last_x_ && py == last_y_) return;
  // Land wins when both keys are held.
  if (paint_flags_ & kPaintLand) {
    SetCell(px, py, 1);
  } else if (paint_flags_ & kPaintSea) {
    SetCell(px, py, 0);
  }
  last_x_ = px;
  last_y_ = py;
}

bool landmap_load(int number) { return g_land_map.Load(number); }
int land_chk(int x, int y) { return g_land_map.Check(x, y); }
void landmap_paint_start(unsigned flags, int x, int y) { g_land_map.PaintStart(flags, x, y); }
void landmap_paint_move(unsigned flags, int x, int y) { g_land_map.PaintMove(flags, x, y); }
void landmap_paint_end() { g_land_map.PaintEnd(); }

namespace {

// The points of a line from (a1, b1) to (a2, b2) whose a changes at least
// as fast as its b, from the lower a to the higher, both ends included:
// one point for every a, b stepping by one where the error runs out.
template <class Visit>
void line_walk(int a1, int b1, int a2, int b2, Visit visit) {
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const int da = a2 - a1;
  const int adb = std::abs(b2 - b1);
  const int step = b2 < b1 ? -1 : 1;
  int err = da / 2;
  for (int a = a1, b = b1; a <= a2; ++a) {
    visit(a, b);
    err -= adb;
    if (err < 0) {
      b += step;
      err += da;
    }
  }
}

}  // namespace

int land_line_chk(int x1, int y1, int x2, int y2) {
  int result = 0;
  auto sample = [&result](int x, int y) { result |= land_chk(x, y) ? LAND_MET : SEA_MET; };
  if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
    line_walk(x1, y1, x2, y2, sample);
  } else {
    line_walk(y1, x1, y2, x2, [&sample](int y, int x) { sample(x, y); });
  }
  return result;
}

int pos_land_chk(int x, int y) {
  if (world_to_view(&x, &y, VIEW_WIDE) != 0) return -1;
  return land_chk(x, y) ? 1 : 0;
}

int land_between_chk(int x1, int y1, int x2, int y2) {
  const bool in1 = world_to_view(&x1, &y1, VIEW_WIDE) == 0;
  const bool in2 = world_to_view(&x2, &y2, VIEW_WIDE) == 0;
  if (in1 && in2) return land_line_chk(x1, y1, x2, y2);
  const bool same_cell = x1 / LANDMAP_CELL == x2 / LANDMAP_CELL && y1 / LANDMAP_CELL == y2 / LANDMAP_CELL;
  return same_cell ? 0 : -1;
}
