// Hex-grid arithmetic of the tactical map: rows of cells, odd rows shifted
// half a cell to the right.
#pragma once

#include <cstdint>

// Neighbour d (0-5: W, SW, SE, E, NE, NW) of (x, y) on a map of `cols` x
// `cols` cells: 1 and the cell when it lies on the map, else 0 and (-1, -1).
inline int tac_neighbour(int x, int y, int d, int cols, int* ox, int* oy) {
  static constexpr int dy[6] = {0, 1, 1, 0, -1, -1};
  static constexpr int dx_even[6] = {-1, -1, 0, 1, 0, -1};
  static constexpr int dx_odd[6] = {-1, 0, 1, 1, 1, 0};
  const int nx = x + ((y & 1) ? dx_odd[d] : dx_even[d]);
  const int ny = y + dy[d];
  if (d < 0 || d > 5 || nx < 0 || ny < 0 || nx >= cols || ny >= cols) {
    *ox = -1;
    *oy = -1;
    return 0;
  }
  *ox = nx;
  *oy = ny;
  return 1;
}

// The step count between two cells, the distance of every tactical rule.
inline std::uint16_t hex_distance(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
  const int dx = x1 > x2 ? x1 - x2 : x2 - x1;
  const int dy = y1 > y2 ? y1 - y2 : y2 - y1;
  int r;
  if (((y1 & 1) && x1 < x2) || (!(y1 & 1) && x1 > x2))
    r = dx < (dy + 1) / 2 ? dy : dx + dy / 2;
  else
    r = dx < dy / 2 ? dy : dx + (dy + 1) / 2;
  return static_cast<std::uint16_t>(r);
}

inline int tac_cols(int size_index) { return size_index == 1 ? 48 : 32; }
