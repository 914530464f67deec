// The map model over the data blocks: the header, installations, terrain
// and occupancy cells, cell information, hex neighbours, and the
// breadth-first search that rings, range marks and deployment use. One
// model serves the views, the controller and the commands.
#pragma once

#include <cstdint>

#include "tac_records.h"

class TacMap {
 public:
  int size_index() const;
  int cols() const;  // also the number of rows: maps are square

  // Header, terrain, installations and units back to a blank map, then build.
  void reset();
  // Occupancy from installations and units, installations filled, units
  // refreshed from their templates (after a map file was read).
  void build();
  // Occupancy from the live units of slots 0-199 (torpedoes take no cell).
  void rebuild_occupancy();

  bool on_map(int x, int y) const { return x >= 0 && y >= 0 && x < cols() && y < cols(); }
  // Cells of the 48 x 48 arrays (not of the map's own size).
  TAC_CELL* cell(int x, int y) const;
  TAC_OCC* occ(int x, int y) const;
  TAC_CELL* cell(std::uint16_t c) const { return cell(c & 0xFF, c >> 8); }
  TAC_OCC* occ(std::uint16_t c) const { return occ(c & 0xFF, c >> 8); }
  // The occupant only while it is alive, else -1.
  int occupant(int x, int y) const;
  void set_occupant(int x, int y, int slot);

  void cell_info(std::uint16_t c, TAC_CELL_INFO& out) const;
  static void empty_info(TAC_CELL_INFO& out);
  int neighbour(int x, int y, int d, int* ox, int* oy) const;
  void six_neighbours(std::uint16_t c, TAC_CELL_INFO out[6]) const;

  // Breadth-first search from (x, y): every cell closer than `radius` (hex
  // distance) is reached, its stored distance one less than the hex
  // distance; with `sea_only` only through sea cells.
  void search(int x, int y, int radius, bool sea_only);
  int reached() const { return reached_n_; }
  std::uint16_t reached_cell(int i) const { return reached_[i]; }
  std::uint16_t distance(int x, int y) const {
    const int i = y * TAC_GRID + x;
    return stamp_[i] == gen_ ? dist_[i] : 0xFFFF;
  }
  // The cells at exactly hex distance r from (x, y), in search order; the
  // number written (at most `max`).
  int ring(int x, int y, int r, TAC_CELL_INFO* out, int max) const;
  void mark_range(std::uint16_t start, int radius, bool sea_only);
  void clear_marks(std::uint16_t bits);

 private:
  // A search clears its work entries by a new stamp: an entry of an older
  // stamp reads as not queued, distance -1 and no sea steps.
  mutable std::uint32_t stamp_[TAC_CELLS] = {};
  mutable std::uint32_t gen_ = 0;
  mutable std::uint8_t queued_[TAC_CELLS];
  mutable std::uint16_t dist_[TAC_CELLS];
  mutable std::uint16_t sea_steps_[TAC_CELLS];
  void touch(int i) const {
    if (stamp_[i] != gen_) {
      stamp_[i] = gen_;
      queued_[i] = 0;
      dist_[i] = 0xFFFF;
      sea_steps_[i] = 0;
    }
  }
  mutable std::uint16_t reached_[TAC_CELLS];
  mutable int reached_n_ = 0;
  void search_impl(int x, int y, int radius, bool sea_only) const;
};
