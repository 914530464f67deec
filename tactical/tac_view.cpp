/*
 * Converts between map cells and map pixels for the main and mini views and keeps the scroll
 * origin and the mini map's frame in step. set_geometry must run first, since the conversions and
 * limits use its hex size, overlap and map size. Scrolling only changes the origin. The mini map
 * links the views both ways: update_from scales the main view's visible part down to a frame, and
 * scroll_main scales the frame back up to an origin.
 */
#include "tac_view.h"

#include <algorithm>

#include "tac_hex.h"

void TacMapView::set_geometry(int kind, int size_index, int screen_x, int screen_y, int width, int height) {
  kind_ = kind;
  size_index_ = size_index;
  screen_x_ = screen_x;
  screen_y_ = screen_y;
  view_w_ = width;
  view_h_ = height;
  cols_ = rows_ = tac_cols(size_index);
  if (kind == kMain) {
    hex_w_ = hex_h_ = 48;
    overlap_ = 12;
  } else {
    hex_w_ = hex_h_ = size_index == 1 ? 4 : 6;
    overlap_ = 0;
  }
  // In the main view odd rows sit half a hex to the right, so the map is 24 pixels wider than its
  // columns.
  map_w_ = cols_ * hex_w_ + (kind == kMain ? hex_w_ / 2 : 0);
  map_h_ = overlap_ + (hex_h_ - overlap_) * cols_;
  origin_x_ = origin_y_ = 0;
}

void TacMapView::cell_to_pixel(int cx, int cy, int* px, int* py) const {
  if (cx < 0 || cy < 0 || cx >= cols_ || cy >= rows_) {
    *px = *py = 255;
    return;
  }
  *px = cx * hex_w_ + ((kind_ == kMain && (cy & 1)) ? hex_w_ / 2 : 0);
  *py = cy * (hex_h_ - overlap_);
}

void TacMapView::pixel_to_cell(int x, int y, int* cx, int* cy) const {
  // Rows repeat every p pixels, 36 in the main view, and the top o pixels of a row hold slanted
  // edges of slope g = 2. A point outside the slant belongs to the row above. For (10, 40): row 1,
  // col -1, dx 34, dy 4; 8 is less than 10, so the result is cell (0, 0).
  const int w = hex_w_, o = overlap_, p = hex_h_ - overlap_;
  const int h = kind_ == kMain ? w / 2 : 0;
  const int g = o ? (w / 2) / o : 0;
  const int row = y / p;
  const bool odd = (row & 1) && kind_ == kMain;
  int col = (odd ? x - h : x);
  col = col < 0 ? -1 : col / w;
  const int dx = x - (col * w + (odd ? h : 0));
  const int dy = y - row * p;
  int rx = col, ry = row;
  if (dy < o) {
    const int half = w / 2;
    if (dx < half) {
      if (!(dy * g >= half - dx)) {
        rx = odd ? col : col - 1;
        ry = row - 1;
      }
    } else if (!(dy * g >= dx - half)) {
      rx = odd ? col + 1 : col;
      ry = row - 1;
    }
  }
  *cx = rx;
  *cy = ry;
}

std::uint16_t TacMapView::pixel_cell(int x, int y) const {
  int cx, cy;
  pixel_to_cell(x, y, &cx, &cy);
  if (cx < 0 || cy < 0 || cx >= cols_ || cy >= rows_) return 0xFFFF;
  return static_cast<std::uint16_t>(cx | cy << 8);
}

int TacMapView::direction_to(std::uint16_t cell, std::uint16_t other) const {
  for (int d = 0; d < 6; ++d) {
    int nx, ny;
    if (tac_neighbour(cell & 0xFF, cell >> 8, d, cols_, &nx, &ny) && nx == (other & 0xFF) &&
        ny == (other >> 8))
      return d + 1;
  }
  return 0;
}

void TacMapView::scroll_to(int x, int y) {
  origin_x_ = std::min(x, map_w_ - view_w_);
  origin_y_ = std::min(y, map_h_ - view_h_);
}

void TacMapView::centre_on(std::uint16_t cell) {
  int px, py;
  cell_to_pixel(cell & 0xFF, cell >> 8, &px, &py);
  // The inner max keeps clamp's limits in order when the map is smaller than the view.
  origin_x_ = std::clamp(px + hex_w_ / 2 - view_w_ / 2, 0, std::max(0, map_w_ - view_w_));
  origin_y_ = std::clamp(py + hex_h_ / 2 - view_h_ / 2, 0, std::max(0, map_h_ - view_h_));
}

void TacMapView::drag_start(int x, int y) {
  drag_x_ = x;
  drag_y_ = y;
}

void TacMapView::drag_to(int x, int y) {
  origin_y_ = std::clamp(origin_y_ + (drag_y_ - y), 0, std::max(0, map_h_ - view_h_));
  origin_x_ = std::clamp(origin_x_ + (drag_x_ - x), 0, std::max(0, map_w_ - view_w_));
  // The start point moves along, so the next call adds only the new movement.
  drag_x_ = x;
  drag_y_ = y;
}

void TacMiniMap::centre_frame(int x, int y) {
  const int w = frame_.right - frame_.left, h = frame_.bottom - frame_.top;
  frame_ = {x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h};
  if (frame_.right > view.map_w()) frame_.left = view.map_w() - w;
  else if (frame_.left < 0) frame_.left = 0;
  if (frame_.bottom > view.map_h()) frame_.top = view.map_h() - h;
  else if (frame_.top < 0) frame_.top = 0;
  // Rebuilt from the corrected corner, so the frame keeps its size.
  frame_.right = frame_.left + w;
  frame_.bottom = frame_.top + h;
}

void TacMiniMap::update_from(const TacMapView& main) {
  const TacRect r = main.visible();
  const int W = std::max(1, main.map_w()), H = std::max(1, main.map_h());
  const int w = view.map_w(), h = view.map_h();
  int right = w * r.right / W;
  if (right & 1) ++right;
  frame_ = {w * r.left / W, h * r.top / H, right, h * r.bottom / H};
}

void TacMiniMap::scroll_main(TacMapView& main) const {
  const int w = std::max(1, view.map_w()), h = std::max(1, view.map_h());
  main.scroll_to(main.map_w() * frame_.left / w, main.map_h() * frame_.top / h);
}
