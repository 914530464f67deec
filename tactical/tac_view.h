// The geometry of the two map views: cells and map pixels, the point under
// the mouse, scrolling and centring, and the mini map's frame over the part
// of the map that the main view shows. Pictures and drawing come with the
// battle window; these rules need none.
#pragma once

#include <cstdint>

struct TacRect {
  int left, top, right, bottom;
};

class TacMapView {
 public:
  enum Kind { kMini = 0, kMain = 1 };

  // Kind, map size index, the view's screen position and size.
  void set_geometry(int kind, int size_index, int screen_x, int screen_y, int width, int height);

  int hex_w() const { return hex_w_; }
  int hex_h() const { return hex_h_; }
  int overlap() const { return overlap_; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int map_w() const { return map_w_; }
  int map_h() const { return map_h_; }
  int view_w() const { return view_w_; }
  int view_h() const { return view_h_; }
  int screen_x() const { return screen_x_; }
  int screen_y() const { return screen_y_; }
  int origin_x() const { return origin_x_; }
  int origin_y() const { return origin_y_; }

  // Top-left map pixel of a cell's hex; (255, 255) for a cell off the map.
  void cell_to_pixel(int cx, int cy, int* px, int* py) const;
  // The cell under a map pixel (it may lie off the map: -1 or cols).
  void pixel_to_cell(int x, int y, int* cx, int* cy) const;
  // The same, packed; 0xFFFF when the cell lies off the map.
  std::uint16_t pixel_cell(int x, int y) const;
  // Relative to the view: adds the origin first.
  std::uint16_t view_point_cell(int x, int y) const { return pixel_cell(x + origin_x_, y + origin_y_); }
  // d + 1 for the first direction d in which `other` neighbours `cell`, else 0.
  int direction_to(std::uint16_t cell, std::uint16_t other) const;

  void scroll_to(int x, int y);
  void centre_on(std::uint16_t cell);
  TacRect visible() const { return {origin_x_, origin_y_, origin_x_ + view_w_, origin_y_ + view_h_}; }
  void drag_start(int x, int y);
  void drag_to(int x, int y);

 private:
  int kind_ = kMain;
  int size_index_ = 0;
  int origin_x_ = 0, origin_y_ = 0;
  int map_w_ = 0, map_h_ = 0;
  int screen_x_ = 0, screen_y_ = 0;
  int view_w_ = 0, view_h_ = 0;
  int hex_w_ = 48, hex_h_ = 48, cols_ = 32, rows_ = 32;
  int overlap_ = 12;
  int drag_x_ = 0, drag_y_ = 0;
};

class TacMiniMap {
 public:
  TacMapView view;

  void set_frame(int l, int t, int r, int b) { frame_ = {l, t, r, b}; }
  TacRect frame() const { return frame_; }
  // Moves the frame so that its centre is (x, y), then back inside the map.
  void centre_frame(int x, int y);
  // The frame from the main view's visible part.
  void update_from(const TacMapView& main);
  // Scrolls the main view to the part under the frame.
  void scroll_main(TacMapView& main) const;

 private:
  TacRect frame_{0, 0, 0, 0};
};
