/*
 * Answers questions about map cells from the shared data blocks and keeps the occupancy cells in
 * step with units and installations. build prepares units and occupancy from loaded data, while
 * rebuild_occupancy renews only the occupants. One breadth-first search serves search, ring and
 * mark_range; it leaves its result in the reached list and the distance table, so a new search,
 * even through a const method such as ring, replaces the last one. A packed cell has x in its low
 * byte and y in its high byte.
 */
#include "tac_map.h"

#include <cstring>

#include "campaign_state.h"
#include "tac_data.h"
#include "tac_hex.h"
#include "tac_unit.h"

int TacMap::size_index() const { return tac_header()->size_index == 1 ? 1 : 0; }
int TacMap::cols() const { return tac_cols(size_index()); }

TAC_CELL* TacMap::cell(int x, int y) const {
  if (x < 0 || y < 0 || x >= TAC_GRID || y >= TAC_GRID) return nullptr;
  return tac_cells() + y * TAC_GRID + x;
}

TAC_OCC* TacMap::occ(int x, int y) const {
  if (x < 0 || y < 0 || x >= TAC_GRID || y >= TAC_GRID) return nullptr;
  return tac_occ() + y * TAC_GRID + x;
}

// A dead unit may still be entered in the cell; it reads as -1 here, so the entry need not be
// cleared at the moment of death.
int TacMap::occupant(int x, int y) const {
  const TAC_OCC* o = occ(x, y);
  if (!o || o->occupant < 0 || o->occupant >= TAC_UNIT_MAX) return -1;
  return tac_alive(*tac_unit(o->occupant)) ? o->occupant : -1;
}

void TacMap::set_occupant(int x, int y, int slot) {
  if (TAC_OCC* o = occ(x, y)) o->occupant = static_cast<i16>(slot);
}

void TacMap::reset() {
  TAC_HEADER* h = tac_header();
  std::memset(h, 0, sizeof *h);
  h->scn_no = 200;
  for (int i = 0; i < TAC_CELLS; ++i) {
    TAC_CELL& c = tac_cells()[i];
    c.kind = 0;
    c.sea = 0;
    c.attr5 = c.attr6 = c.area = 255;
  }
  for (int i = 0; i < TAC_INSTALL_MAX; ++i) tac_install()[i] = TAC_INSTALL{255, 255, 0xFFFF, 0};
  tac_units_clear_all();
  build();
}

// Touches only the occupants; installations and marks stay. If two units share a cell, the higher
// slot is kept.
void TacMap::rebuild_occupancy() {
  for (int i = 0; i < TAC_CELLS; ++i) tac_occ()[i].occupant = -1;
  extern std::uint16_t tac_unit_cell(const TAC_UNIT&);
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (!tac_alive(u) || u.kind() == TK_TORPEDO) continue;
    const std::uint16_t c = tac_unit_cell(u);
    if (c != TAC_NO_CELL) set_occupant(tac_cx(c), tac_cy(c), s);
  }
}

// Expects freshly loaded units: an air slot's strength comes in as a count and goes out multiplied
// by the template's strength for one, so a second run on the same units would multiply it again.
void TacMap::build() {
  for (int i = 0; i < TAC_CELLS; ++i) {
    TAC_OCC& o = tac_occ()[i];
    o.install = -1;
    o.occupant = -1;
    o.marks = 0;
  }
  TAC_HEADER* h = tac_header();
  for (int i = 0; i < TAC_INSTALL_MAX; ++i) {
    TAC_INSTALL& in = tac_install()[i];
    if (in.kind == 255) continue;
    const int x = in.cell & 0xFF, y = in.cell >> 8;
    if (x >= TAC_GRID || y >= TAC_GRID) continue;
    occ(x, y)->install = static_cast<i16>(i);
    // An installation of kind 1 makes its cell count as sea, which opens it to sea_only searches.
    if (in.kind == 1 && cell(x, y)->sea == 0) cell(x, y)->sea = 1;
    if (h->fill && in.strength == 0) in.strength = 255;
  }
  for (int s = 0; s < TAC_UNIT_MAX; ++s) {
    TAC_UNIT& u = *tac_unit(s);
    if (!u.type) continue;
    if (s < TAC_UNIT_PLAY) {
      // A coordinate of 255 means the unit has no place on the map, and clearing its type frees
      // the slot.
      if (u.x == 255 || u.y == 255) {
        u.type = 0;
        continue;
      }
    }
    const int side = u.side();
    if (u.kind() != TK_MARKER) {
      for (auto& sl : u.slot) {
        if (!tac_slot_occupied(sl)) continue;
        const TAC_SLOT* t = nullptr;
        if (u.kind() == TK_AIR) {
          t = tac_template(TK_AIR, side, sl.index, true);
          if (!t) continue;
          const int one = t->strength ? t->strength : 1;
          const int n = sl.strength;
          // A count of 20 at 3 each becomes 60; a product above 65535 is capped to fit the 16-bit
          // field.
          sl.strength = sl.full = static_cast<u16>(n * one > 65535 ? 65535 : n * one);
          sl.one = static_cast<u16>(one);
        } else if (u.kind() == TK_SHIP || u.kind() == TK_SUBM) {
          // Side 1 numbers its ships from SHIP_MAX up, while the lookup below takes an index that
          // starts at 0 for either side.
          const int ship = side ? sl.index - SHIP_MAX : sl.index;
          if (ship < 0 || ship >= SHIP_MAX) continue;
          t = tac_template(u.kind(), side, static_cast<int>(ship_data_get(side, ship).get_class()));
          if (!t) continue;
          sl.strength = sl.full = t->strength;
        } else {
          continue;
        }
        std::memcpy(sl.defence, t->defence, sizeof sl.defence);
        sl.move_interval = t->move_interval;
        std::memcpy(sl.weapon, t->weapon, sizeof sl.weapon);
        std::memcpy(sl.sound, t->sound, sizeof sl.sound);
      }
      tac_reset_reloads(u);
      u.set_move_type(1);
    }
    // Has to follow the refresh above, so that the starting strength is the multiplied or template
    // value and not the one that was loaded.
    for (int j = 0; j < TAC_SUB_MAX; ++j) u.start_strength[j] = u.slot[j].strength;
    tac_move_interval_calc(u);
    u.order_state = OS_IDLE;
    u.dest_x = u.dest_y = 255;
    u.target = -1;
    if (s < TAC_UNIT_PLAY && u.kind() != TK_TORPEDO && on_map(u.x, u.y)) set_occupant(u.x, u.y, s);
  }
}

void TacMap::empty_info(TAC_CELL_INFO& out) {
  out = TAC_CELL_INFO{255, 255, 0, 255, 255, 255, 255, -1, -1, 255};
}

void TacMap::cell_info(std::uint16_t c, TAC_CELL_INFO& out) const {
  // Emptied first, so a cell outside the arrays gives an empty record, and a cell without
  // installation or occupant keeps the empty values in those fields.
  empty_info(out);
  const int x = c & 0xFF, y = c >> 8;
  if (x >= TAC_GRID || y >= TAC_GRID) return;
  const TAC_CELL& t = *cell(x, y);
  const TAC_OCC& o = *occ(x, y);
  out.kind = t.kind;
  out.attr5 = t.attr5;
  out.attr6 = t.attr6;
  if (o.install >= 0 && o.install < TAC_INSTALL_MAX) {
    const TAC_INSTALL& in = tac_install()[o.install];
    out.install_kind = in.kind;
    out.install_owner = in.owner;
    out.install = o.install;
  }
  const int who = occupant(x, y);
  if (who >= 0) {
    out.occupant = static_cast<i16>(who);
    out.occupant_side = static_cast<u8>(tac_unit(who)->side());
  }
  out.x = static_cast<u8>(x);
  out.y = static_cast<u8>(y);
}

int TacMap::neighbour(int x, int y, int d, int* ox, int* oy) const { return tac_neighbour(x, y, d, cols(), ox, oy); }

void TacMap::six_neighbours(std::uint16_t c, TAC_CELL_INFO out[6]) const {
  for (int d = 0; d < 6; ++d) {
    int nx, ny;
    if (neighbour(c & 0xFF, c >> 8, d, &nx, &ny)) cell_info(tac_pack(nx, ny), out[d]);
    else empty_info(out[d]);
  }
}

void TacMap::search(int x, int y, int radius, bool sea_only) { search_impl(x, y, radius, sea_only); }

void TacMap::search_impl(int x, int y, int radius, bool sea_only) const {
  // Unused entries hold stamp 0. When the counter wraps to 0 the stamps are cleared and it
  // restarts at 1; otherwise entries of a long past search would read as current.
  if (++gen_ == 0) {
    std::memset(stamp_, 0, sizeof stamp_);
    gen_ = 1;
  }
  reached_n_ = 0;
  if (x < 0 || y < 0 || x >= TAC_GRID || y >= TAC_GRID) return;
  // The queue is the reached list itself plus the start: every cell is
  // queued at most once, so 2,304 entries never overrun.
  std::uint16_t queue[TAC_CELLS + 1];
  int head = 0, tail = 0;
  queue[tail++] = tac_pack(x, y);
  touch(y * TAC_GRID + x);
  while (head != tail) {
    const std::uint16_t c = queue[head++];
    const int cx = c & 0xFF, cy = c >> 8;
    const int ci = cy * TAC_GRID + cx;
    for (int d = 0; d < 6; ++d) {
      int nx, ny;
      if (!neighbour(cx, cy, d, &nx, &ny)) continue;
      const int ni = ny * TAC_GRID + nx;
      touch(ni);
      // The start holds 0xFFFF, and adding 1 in 16 bits gives 0 for its neighbours, so a stored
      // distance is the hex distance less one. Radius 1 reaches just the adjacent cells, radius 2
      // also the ring behind them. From radius 2 on, the start itself can be reached again from a
      // neighbour and then holds distance 1.
      const std::uint16_t i = static_cast<std::uint16_t>(dist_[ci] + 1);
      if (i >= radius || i > dist_[ni]) continue;
      if (sea_only) {
        if (!cell(nx, ny)->sea) continue;
        sea_steps_[ni] = static_cast<std::uint16_t>(sea_steps_[ci] + 1);
      }
      dist_[ni] = i;
      if (!queued_[ni] && tail <= TAC_CELLS) {
        queue[tail++] = tac_pack(nx, ny);
        reached_[reached_n_++] = tac_pack(nx, ny);
        queued_[ni] = 1;
      }
    }
  }
}

int TacMap::ring(int x, int y, int r, TAC_CELL_INFO* out, int max) const {
  if (r < 1) return 0;
  search_impl(x, y, r, false);
  int n = 0;
  for (int k = 0; k < reached_n_ && n < max; ++k) {
    const std::uint16_t c = reached_[k];
    // The start can hold distance 1, the same as a cell two steps away, and would otherwise turn
    // up in ring 2.
    if ((c & 0xFF) == x && (c >> 8) == y) continue;
    if (distance(c & 0xFF, c >> 8) != r - 1) continue;
    cell_info(c, out[n++]);
  }
  return n;
}

// Uses mark bit 1, the same bit as TacMoveRange::ShowRange, so either display replaces the
// other's; the route bit 2 is kept.
void TacMap::mark_range(std::uint16_t start, int radius, bool sea_only) {
  clear_marks(1);
  search_impl(start & 0xFF, start >> 8, radius, sea_only);
  for (int k = 0; k < reached_n_; ++k) {
    TAC_OCC* o = occ(reached_[k]);
    o->marks = static_cast<u16>(o->marks | 1);
  }
}

void TacMap::clear_marks(std::uint16_t b) {
  for (int i = 0; i < TAC_CELLS; ++i) tac_occ()[i].marks = static_cast<u16>(tac_occ()[i].marks & ~b);
}
