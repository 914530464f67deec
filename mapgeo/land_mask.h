// The land mask: which parts of the map are land, as a bit grid over the
// pixels of the wide map view. One bit covers 4 x 4 pixels; the cell of
// pixel (x, y) is bit (x / 4) % 8 (bit 0 the leftmost) of byte x / 32 +
// (y / 4) * 62, so the 300 rows of 62 bytes cover 1984 x 1200 pixels.
// 1 is land.
//
// Fleets may not sail over land, ground moves may not cross the sea, and a
// submarine lying on land cannot be found: all of these are answered here,
// by the line and point tests over the mask.
#pragma once

#include <cstdint>

constexpr int LANDMAP_ROW_BYTES = 62;
constexpr int LANDMAP_ROWS = 300;
constexpr int LANDMAP_BYTES = LANDMAP_ROW_BYTES * LANDMAP_ROWS;  // 18,600
constexpr int LANDMAP_CELL = 4;
constexpr int LANDMAP_W = LANDMAP_ROW_BYTES * 8 * LANDMAP_CELL;  // 1984 pixels
constexpr int LANDMAP_H = LANDMAP_ROWS * LANDMAP_CELL;           // 1200 pixels

// Results of the line test: bit 0 a land cell was met, bit 1 a sea cell.
enum { LAND_MET = 1, SEA_MET = 2 };

class ClsLandMap {
 public:
  // Paint flags: bit 0 setting land, bit 1 clearing it.
  enum { kPaintLand = 1, kPaintSea = 2 };
  // Mouse flags of the painter: left button, Shift, Ctrl.
  enum { kMouseLeft = 0x0001, kMouseShift = 0x0004, kMouseCtrl = 0x0008 };

  // The grid starts all sea.
  ClsLandMap();

  // Reads "battle/landmap%d.dat" from the program folder into the grid. The
  // file must be exactly 18,600 bytes; a missing, short, long or unreadable
  // file is reported through the file error's box on the active window,
  // leaves the grid as it was and gives false.
  bool Load(int number);
  // The grid from memory; false (grid unchanged) unless exactly 18,600 bytes.
  bool SetGrid(const std::uint8_t* bytes, long size);
  const std::uint8_t* Grid() const { return grid_; }

  // The cell of wide-view pixel (x, y): 1 land, 0 sea. Pixels outside the
  // grid are sea.
  int Check(int x, int y) const;
  // Sets (1) or clears (0) the cell of pixel (x, y); outside the grid nothing.
  void SetCell(int x, int y, int land);

  // The developer painter, driven by the left button on the main screen
  // while Shift (land) or Ctrl (sea) is held; both held paint land. Screen
  // points; the scroll origin of the main view places them on the grid.
  void PaintStart(unsigned flags, int x, int y);
  void PaintMove(unsigned flags, int x, int y);
  void PaintEnd() { paint_flags_ = 0; }
  int PaintFlags() const { return paint_flags_; }

 private:
  void PaintAt(int x, int y);

  std::uint8_t grid_[LANDMAP_BYTES];
  int paint_flags_ = 0;
  int last_x_ = -1;
  int last_y_ = -1;
};

// The one land mask of the program.
extern ClsLandMap g_land_map;

bool landmap_load(int number);
int land_chk(int x, int y);
void landmap_paint_start(unsigned flags, int x, int y);
void landmap_paint_move(unsigned flags, int x, int y);
void landmap_paint_end();
// Step of the map redraw (with the rendering): while the painter is active,
// every land cell of the visible map window is filled white on the map
// surface, each at its place in the view shown.
void landmap_overlay_draw();

// Walks the straight line between two wide-view pixels (both ends included)
// and collects LAND_MET and SEA_MET over the cells it visits: 3 means the
// line crosses a coast.
int land_line_chk(int x1, int y1, int x2, int y2);
// A world point on the wide view: -1 when it lies outside the view, 1 on
// land, 0 at sea.
int pos_land_chk(int x, int y);
// The line test between two world points: both inside the wide view, the
// result of land_line_chk; otherwise 0 when both fall into the same cell,
// -1 when they do not.
int land_between_chk(int x1, int y1, int x2, int y2);
