/*
 * Spreads a movement cost from a unit's cell over the shared work grid, then reads the reachable
 * cells, a route or an escape cell from the totals. PrepareTerrain has to fill the sea flags
 * beforehand, since Compute relies on them without setting them. Compute takes the unit, prices
 * the cells, marks occupied ones if asked and runs the search; ShowRange, ShowRoute and EscapeCell
 * call it and read the grid right after, because the next Compute overwrites it. A total of 0xFFFF
 * means not reached, 0 means the start.
 */
#include "tac_move.h"

#include <algorithm>

#include "tac_data.h"
#include "tac_hex.h"
#include "tac_map.h"
#include "tac_session.h"
#include "tac_unit.h"

namespace {
TAC_MOVE_CELL& grid(int x, int y) { return tac_move_grid()[y * TAC_GRID + x]; }
}  // namespace

const TAC_MOVE_CELL& TacMoveRange::at(int x, int y) const { return grid(x, y); }

void TacMoveRange::PrepareTerrain() {
  for (int y = 0; y < TAC_GRID; ++y)
    for (int x = 0; x < TAC_GRID; ++x) {
      TAC_CELL* c = map_->cell(x, y);
      if (!c) continue;
      TAC_MOVE_CELL& g = grid(x, y);
      g.sea = c->sea ? 5 : 0;
      g.cost = 255;
      g.state = 0;
      g.total = 0xFFFF;
    }
}

// Puts the cost limit and no_blocking_ back to defaults, so Compute has to store its own blocking
// choice after this call.
void TacMoveRange::SetUnit(const TAC_UNIT* unit) {
  unit_ = unit;
  unit_index_ = unit ? unit->self : 0xFFFF;
  side_ = unit ? unit->side() : 255;
  cost_limit_ = 3840;
  no_blocking_ = 1;
  // With no unit nothing can move: every cell is impassable.
  cost_per_cell_ = unit ? unit->move_interval : 0;
}

void TacMoveRange::prepare_costs() {
  const unsigned k = unit_ ? unit_->kind() : 0;
  const bool sea_bound = k == TK_SHIP || k == TK_SUBM || k == TK_TORPEDO;
  TAC_MOVE_CELL* grid_cells = tac_move_grid();
  for (int i = 0; i < TAC_CELLS; ++i) {
    TAC_MOVE_CELL& g = grid_cells[i];
    u8 c = (sea_bound && g.sea != 5) ? 0 : cost_per_cell_;
    // run does not enter a cell of cost 255. That stops a unit whose move interval is 0, and keeps
    // ships, submarines and torpedoes off cells that are not sea.
    if (c == 0) c = 255;
    g.cost = c;
    g.state = 0;
    g.total = 0xFFFF;
  }
  if (start_x_ >= 0 && start_y_ >= 0 && start_x_ < TAC_GRID && start_y_ < TAC_GRID) {
    // Cost 255 keeps the search from entering the start again, and its total of 0 is where
    // ExtractRoute stops.
    grid(start_x_, start_y_).cost = 255;
    grid(start_x_, start_y_).total = 0;
  }
}

void TacMoveRange::mark_occupied() {
  if (!unit_ || unit_->kind() == TK_TORPEDO) return;
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (&u == unit_ || !tac_alive(u)) continue;
    const std::uint16_t c = tac_unit_cell(u);
    if (c == TAC_NO_CELL) continue;
    // A non-zero state keeps run from queueing the cell: it still gets a total and can be the end
    // of a route, but no way leads on through it.
    grid(tac_cx(c), tac_cy(c)).state = u.side() == side_ ? 3 : 2;
  }
}

void TacMoveRange::run() {
  std::uint16_t* q = tac_move_queue();
  TAC_MOVE_CELL* g = tac_move_grid();
  int head = 0, tail = 0;
  q[tail++] = tac_pack(start_x_, start_y_);
  const int cols = map_->cols();
  while (head != tail) {
    const std::uint16_t c = q[head];
    const int cx = tac_cx(c), cy = tac_cy(c);
    if (cx < cols && cy < cols) {
      const int here = g[cy * TAC_GRID + cx].total;
      for (int d = 0; d < 6; ++d) {
        int nx, ny;
        if (!tac_neighbour(cx, cy, d, cols, &nx, &ny)) continue;
        TAC_MOVE_CELL& n = g[ny * TAC_GRID + nx];
        if (n.cost == 0 || n.cost == 255) continue;
        const int nw = here + n.cost;
        // With an interval of 100 the limit of 3840 allows 38 steps, 3800 in all; a 39th would
        // make 3900.
        if (nw > cost_limit_ || nw > n.total) continue;
        n.total = static_cast<u16>(nw);
        // A cell is queued at most once. That is enough because all passable cells cost a given
        // unit the same, so cells leave the queue in order of cost and the first total is already
        // the lowest.
        if (n.state == 0) {
          q[tail] = tac_pack(nx, ny);
          tail = (tail + 1) % TAC_QUEUE;
          n.state = 1;
        }
      }
    }
    head = (head + 1) % TAC_QUEUE;
  }
}

void TacMoveRange::Compute(const TAC_UNIT* unit, int x, int y, bool no_blocking) {
  SetUnit(unit);
  start_x_ = x;
  start_y_ = y;
  no_blocking_ = no_blocking ? 1 : 0;
  prepare_costs();
  if (!no_blocking_) mark_occupied();
  // A start outside the grid leaves the totals at 0xFFFF, so no cell counts as reached.
  if (x < 0 || y < 0 || x >= TAC_GRID || y >= TAC_GRID) return;
  run();
}

void TacMoveRange::ShowRange(const TAC_UNIT* unit, int x, int y) {
  // Blocking is off, so the range shown also runs onto and through cells held by other units.
  Compute(unit, x, y, true);
  const int cols = map_->cols();
  for (int cy = 0; cy < cols; ++cy)
    for (int cx = 0; cx < cols; ++cx) {
      TAC_OCC* o = map_->occ(cx, cy);
      if (grid(cx, cy).total != 0xFFFF) o->marks = static_cast<u16>(o->marks | 1);
      else o->marks = static_cast<u16>(o->marks & ~1u);
    }
  if (map_->on_map(x, y)) {
    grid(x, y).state = 1;
    map_->occ(x, y)->marks = static_cast<u16>(map_->occ(x, y)->marks | 1);
  }
}

// Walks back from the target, each time to the neighbour with the lowest total, until it meets 0;
// on a tie the first in the table wins. At a cost of 10 a target with total 30 leads over 20 and
// 10 to the start, three steps. The result is 0 when the target is the start, lies off the map or
// has no usable neighbour.
int TacMoveRange::ExtractRoute(TacStep* steps, int tx, int ty) const {
  static constexpr int even[6][2] = {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, 0}, {0, 1}};
  static constexpr int odd[6][2] = {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {0, 1}};
  const int cols = map_->cols();
  if (tx < 0 || ty < 0 || tx >= cols || ty >= cols) return 0;
  int x = tx, y = ty, n = 0;
  while (grid(x, y).total != 0 && n < TAC_ROUTE_MAX) {
    const auto& order = (y & 1) ? odd : even;
    int best = -1;
    unsigned best_cost = 0x10000;
    for (int k = 0; k < 6; ++k) {
      const int cx = x + order[k][0], cy = y + order[k][1];
      if (cx < 0 || cy < 0 || cx >= cols || cy >= cols) continue;
      const TAC_MOVE_CELL& g = grid(cx, cy);
      if (g.total == 0xFFFF) continue;
      // The start, with total 0, is exempt, so the walk can finish there even if another unit is
      // marked in that cell.
      if ((g.state == 2 || g.state == 3) && g.total != 0) continue;
      if (g.total < best_cost) {
        best_cost = g.total;
        best = k;
      }
    }
    if (best < 0) return 0;
    // The walk runs backwards, so the signs are turned here and the order is reversed at the end.
    steps[n++] = TacStep{-order[best][0], -order[best][1]};
    x += order[best][0];
    y += order[best][1];
  }
  steps[n] = TacStep{0, 0};
  std::reverse(steps, steps + n);
  return n;
}

int TacMoveRange::ShowRoute(const TAC_UNIT* unit) {
  const int cols = map_->cols();
  for (int y = 0; y < TAC_GRID; ++y)
    for (int x = 0; x < TAC_GRID; ++x)
      if (TAC_OCC* o = map_->occ(x, y)) o->marks = static_cast<u16>(o->marks & ~2u);
  if (!unit || !tac_alive(*unit)) return 0;
  int tx, ty;
  // A target of -1 reads as 0xFFFF in 16 bits and means none; the destination cell is used then.
  if (static_cast<u16>(unit->target) != 0xFFFF) {
    if (unit->target < 0 || unit->target >= TAC_UNIT_MAX) return 0;
    const TAC_UNIT& t = *tac_unit(unit->target);
    if (!tac_alive(t)) return 0;
    const std::uint16_t c = tac_unit_cell(t);
    tx = tac_cx(c);
    ty = tac_cy(c);
  } else {
    tx = unit->dest_x;
    ty = unit->dest_y;
  }
  if (tx == 255 || ty == 255) return 0;
  const std::uint16_t here = tac_unit_cell(*unit);
  Compute(unit, tac_cx(here), tac_cy(here), false);
  if (tx >= cols || ty >= cols) return 0;
  static TacStep steps[TAC_ROUTE_MAX + 1];
  const int n = ExtractRoute(steps, tx, ty);
  if (!n) return 0;
  int x = tac_cx(here), y = tac_cy(here);
  for (int k = 0; k < n; ++k) {
    // Stepping before marking leaves the unit's own cell unmarked and includes the last cell of
    // the route.
    x += steps[k].dx;
    y += steps[k].dy;
    if (map_->on_map(x, y)) map_->occ(x, y)->marks = static_cast<u16>(map_->occ(x, y)->marks | 2);
  }
  return 1;
}

std::uint16_t TacMoveRange::EscapeCell(const TAC_UNIT* unit) {
  if (!unit || !tac_alive(*unit)) return TAC_NO_CELL;
  const std::uint16_t here = tac_unit_cell(*unit);
  Compute(unit, tac_cx(here), tac_cy(here), false);
  const int w = map_->cols(), h = map_->cols();
  unsigned best_cost = 0xFFFF, best_dist = 100;
  std::uint16_t best = TAC_NO_CELL;
  for (int y = 0; y < TAC_GRID; ++y)
    for (int x = 0; x < TAC_GRID; ++x) {
      if (!(y == 0 || y == h - 1 || x == 0 || x == w - 1)) continue;
      const TAC_MOVE_CELL& g = grid(x, y);
      if (g.total == 0) continue;
      const unsigned d = hex_distance(static_cast<u16>(tac_cx(here)), static_cast<u16>(tac_cy(here)),
                                      static_cast<u16>(x), static_cast<u16>(y));
      // A cell must be no worse in both cost and hex distance: after cost 40 at distance 4, one
      // with cost 30 at distance 5 is passed over. When both are equal, the later cell of the scan
      // wins.
      if (g.total <= best_cost && d <= best_dist) {
        best_cost = g.total;
        best_dist = d;
        best = tac_pack(x, y);
      }
    }
  return best;
}
