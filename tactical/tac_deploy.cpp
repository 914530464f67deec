/*
 * Puts units on the hex map when a battle starts. For a campaign force it collects the side's
 * units of one kind, gathers that many cells in rings around a start cell, pairs the two lists in
 * order and sets the facing. Scenario units take the positions in their records instead. Both
 * paths work on the shared unit block, so it must be filled first.
 */
#include "tac_deploy.h"

#include "tac_data.h"
#include "tac_session.h"
#include "tac_unit.h"

std::uint16_t tac_start_cell(int code) {
  const TacMapView& v = tac_session().view;
  const int c = v.cols(), r = v.rows();
  switch (code) {
    case 1: return tac_pack(c - 1, r / 2);
    case 2: return tac_pack(c - 1, 0);
    case 3: return tac_pack(c / 2, 0);
    case 4: return tac_pack(0, 0);
    case 5: return tac_pack(0, r / 2);
    case 6: return tac_pack(0, r - 1);
    case 7: return tac_pack(c / 2, r - 1);
    case 8: return tac_pack(c - 1, r - 1);
    case 9: return tac_pack(c / 2, r / 2);
    default: return static_cast<std::uint16_t>(code);
  }
}

int tac_ring_fill(std::uint16_t start, int count, TAC_CELL_INFO* out) {
  if (count <= 0) return 0;
  TacMap& m = tac_session().map;
  int n = 0;
  m.cell_info(start, out[n++]);
  // Static and overwritten by each radius, so its cells are copied out before the next call.
  static TAC_CELL_INFO ring[TAC_CELLS];
  for (int r = 1; r <= 30 && n < count; ++r) {
    const int k = m.ring(tac_cx(start), tac_cy(start), r, ring, TAC_CELLS);
    for (int i = 0; i < k && n < count; ++i) out[n++] = ring[i];
  }
  return n;
}

int tac_units_of(int side, unsigned mask, int* out) {
  int n = 0;
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    const TAC_UNIT& u = *tac_unit(s);
    if (u.type && u.side() == side && (u.type & mask)) out[n++] = s;
  }
  return n;
}

int tac_entry_facing(int dir) {
  // Eight directions fold onto six facings: 2 and 3 both give 2, 6 and 7 both give 5.
  static constexpr int f[8] = {1, 2, 2, 3, 4, 5, 5, 6};
  return dir >= 1 && dir <= 8 ? f[dir - 1] : 1;
}

namespace {

void deploy(const TAC_LAUNCH_FORCE& f, unsigned mask, int code) {
  int slots[TAC_UNIT_PLAY];
  const int n = tac_units_of(f.side ? 1 : 0, mask, slots);
  static TAC_CELL_INFO cells[TAC_UNIT_PLAY];
  const int k = tac_ring_fill(tac_start_cell(code), n, cells);
  // Stops at the shorter list; units beyond the cells found are left unplaced.
  for (int i = 0; i < n && i < k; ++i) {
    TAC_UNIT& u = *tac_unit(slots[i]);
    tac_place_unit(u, tac_pack(cells[i].x, cells[i].y));
    u.set_facing(tac_entry_facing(f.entry_dir));
  }
}

}  // namespace

void tac_deploy_air(const TAC_LAUNCH_FORCE& f) { deploy(f, 0x200, f.entry_dir); }
void tac_deploy_subm(const TAC_LAUNCH_FORCE& f) { deploy(f, 0x800, f.entry_dir); }
void tac_deploy_ships(const TAC_LAUNCH_FORCE& f, int code) { deploy(f, 0x400, code == 10 ? f.entry_dir : code); }

void tac_place_scenario_units() {
  for (int s = 0; s < TAC_UNIT_PLAY; ++s) {
    TAC_UNIT& u = *tac_unit(s);
    if (!u.type) continue;
    // Side 1's air templates start at 100, so 105 becomes type 5; an empty slot's -1 is kept.
    if (u.kind() == TK_AIR && u.slot[0].index >= 0) u.slot[0].index = static_cast<i16>(u.slot[0].index % 100);
    tac_place_unit(u, tac_pack(u.x, u.y));
    u.set_facing((u.get_facing() + 1) & 7);
  }
}
