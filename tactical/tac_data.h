// The ten data blocks of a tactical battle and the two work areas of the
// movement search, allocated together and freed together. The map file and
// the suspend file are these blocks as they lie in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tac_records.h"

struct TAC_BLOCK {
  void* buffer;         // null when not allocated
  const char* file;     // name under "tactics/" the block is filled from, or null
  char name[8];
  std::uint32_t record_size;
  std::uint16_t count;
  std::uint32_t total;
};

enum TacBlockNo : int {
  TB_HEADER = 0, TB_INSTALL = 1, TB_CELL = 2, TB_OCC = 3, TB_UNIT = 4, TB_SPARE = 5,
  TB_AIR = 6, TB_SHIP = 7, TB_SUBM = 8, TB_EMPTY = 9, TB_COUNT = 10
};

// 1 when the ten blocks (the template blocks read from their files, exact
// sizes) and the two movement work areas are ready; else everything is freed
// and the result is 0. The text of a refusal is tac_data_error().
int tac_data_alloc();
void tac_data_free();
bool tac_data_ready();
const char* tac_data_error();
void* tac_block_get(int n);
const TAC_BLOCK& tac_block_info(int n);

// The tactical game's allocation routine. A failure shows "メモリ又はハード
// ディスクの領域が足りません。終了します。" and ends the process with exit code 1.
void* tac_alloc(std::size_t size);
// Tests: the n-th allocation from now fails (0 the next one; -1 none).
void tac_alloc_fail_inject(int n);

// Typed views of the blocks (valid while tac_data_ready()).
inline TAC_HEADER* tac_header() { return static_cast<TAC_HEADER*>(tac_block_get(TB_HEADER)); }
inline TAC_INSTALL* tac_install() { return static_cast<TAC_INSTALL*>(tac_block_get(TB_INSTALL)); }
inline TAC_CELL* tac_cells() { return static_cast<TAC_CELL*>(tac_block_get(TB_CELL)); }
inline TAC_OCC* tac_occ() { return static_cast<TAC_OCC*>(tac_block_get(TB_OCC)); }
inline TAC_UNIT* tac_units() { return static_cast<TAC_UNIT*>(tac_block_get(TB_UNIT)); }
inline TAC_UNIT* tac_unit(int slot) { return tac_units() + slot; }
TAC_MOVE_CELL* tac_move_grid();
std::uint16_t* tac_move_queue();  // TAC_QUEUE entries, x then y

// The template of (kind bits, side, index): air units block 6, ships block
// 7, submarines block 8; side 1 adds 100, 90 or 30 unless `absolute`. Null
// for another kind or an index outside the block.
const TAC_SLOT* tac_template(unsigned kind, int side, int index, bool absolute = false);
