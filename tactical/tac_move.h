// Movement range and routes: one cost search over the shared work grid
// answers which cells a unit reaches, which cells lie on its way, and which
// border cell it runs to when it escapes.
#pragma once

#include <cstdint>

#include "tac_records.h"

class TacMap;

struct TacStep {
  std::int32_t dx, dy;
};
constexpr int TAC_ROUTE_MAX = TAC_CELLS - 1;  // steps, plus the (0, 0) terminator

class TacMoveRange {
 public:
  explicit TacMoveRange(TacMap* map = nullptr) : map_(map) {}
  void set_map(TacMap* map) { map_ = map; }

  void PrepareTerrain();
  void SetUnit(const TAC_UNIT* unit);
  void Compute(const TAC_UNIT* unit, int x, int y, bool no_blocking);
  void ShowRange(const TAC_UNIT* unit, int x, int y);
  int ShowRoute(const TAC_UNIT* unit);
  // Steps from the start to (tx, ty) after a search, (0, 0) behind the
  // last; `steps` holds TAC_ROUTE_MAX + 1 entries. The number of steps.
  int ExtractRoute(TacStep* steps, int tx, int ty) const;
  std::uint16_t EscapeCell(const TAC_UNIT* unit);

  const TAC_MOVE_CELL& at(int x, int y) const;
  int unit_index() const { return static_cast<int>(unit_index_); }
  int side() const { return side_; }

 private:
  TacMap* map_;
  std::uint8_t cost_per_cell_ = 0;
  std::uint32_t unit_index_ = 0xFFFF;
  int start_x_ = 0, start_y_ = 0;
  int cost_limit_ = 3840;
  int side_ = 255;
  int no_blocking_ = 1;
  const TAC_UNIT* unit_ = nullptr;
  void prepare_costs();
  void mark_occupied();
  void run();
};
