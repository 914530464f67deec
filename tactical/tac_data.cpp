/*
 * Holds the memory of a tactical battle: ten data blocks, a movement grid and its queue, kept in
 * file-local globals and reached through small accessors. Allocation first drops whatever was
 * held, then fills everything in one pass and raises the ready flag last. A refused template file
 * undoes the whole pass and leaves its message behind.
 */
#include "tac_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tac_files.h"

namespace {

// Row order must match TacBlockNo, because the enum values index this table. Each total is record
// size times count, as 825 * 1550 = 1278750 for the units.
TAC_BLOCK g_block[TB_COUNT] = {
    {nullptr, nullptr, "0000000", 186, 1, 186},
    {nullptr, nullptr, "0000000", 5, 32, 160},
    {nullptr, nullptr, "0000000", 16, 2304, 36864},
    {nullptr, nullptr, "0000000", 16, 2304, 36864},
    {nullptr, nullptr, "0000000", 825, 1550, 1278750},
    {nullptr, nullptr, "0000000", 24, 2400, 57600},
    {nullptr, "TacAir.dat", "0000000", 119, 200, 23800},
    {nullptr, "TacShipClas.dat", "0000000", 119, 180, 21420},
    {nullptr, "TacSubmClas.dat", "0000000", 119, 60, 7140},
    {nullptr, nullptr, "0000000", 1, 0, 0},
};
TAC_MOVE_CELL* g_grid = nullptr;
std::uint16_t* g_queue = nullptr;
bool g_ready = false;
int g_fail_in = -1;
std::string g_error;

constexpr const char* kNoMemory = "メモリ又はハードディスクの領域が足りません。終了します。";

}  // namespace

void tac_alloc_fail_inject(int n) { g_fail_in = n; }

void* tac_alloc(std::size_t size) {
  void* p = nullptr;
  if (g_fail_in == 0) {
    // The injected failure disarms itself. With n = 2 two allocations succeed and the third fails.
    g_fail_in = -1;
  } else {
    if (g_fail_in > 0) --g_fail_in;
    // A size of zero still asks for one byte, since a null result means failure below; the last
    // block, with total 0, depends on this.
    p = std::calloc(size ? size : 1, 1);
  }
  if (!p) {
    MessageBoxA(GetFocus(), kNoMemory, "", MB_OK);
    std::exit(1);
  }
  return p;
}

void tac_data_free() {
  for (auto& b : g_block) {
    std::free(b.buffer);
    b.buffer = nullptr;
  }
  std::free(g_grid);
  std::free(g_queue);
  g_grid = nullptr;
  g_queue = nullptr;
  g_ready = false;
}

int tac_data_alloc() {
  tac_data_free();
  g_error.clear();
  for (auto& b : g_block) {
    b.buffer = tac_alloc(b.total);
    if (!b.file) continue;
    const std::string path = std::string("tactics/") + b.file;
    std::vector<std::uint8_t> bytes;
    TacFileError err;
    if (!tac_file_read(path.c_str(), bytes, &err) ||
        !tac_templates_check(bytes.data(), bytes.size(), static_cast<int>(&b - g_block), path.c_str(), &err)) {
      g_error = err.text();
      tac_data_free();
      return 0;
    }
    std::memcpy(b.buffer, bytes.data(), b.total);
  }
  g_grid = static_cast<TAC_MOVE_CELL*>(tac_alloc(sizeof(TAC_MOVE_CELL) * TAC_CELLS));
  g_queue = static_cast<std::uint16_t*>(tac_alloc(sizeof(std::uint16_t) * TAC_QUEUE));
  g_ready = true;
  return 1;
}

bool tac_data_ready() { return g_ready; }
const char* tac_data_error() { return g_error.c_str(); }
void* tac_block_get(int n) { return n >= 0 && n < TB_COUNT ? g_block[n].buffer : nullptr; }
// An out-of-range number yields the TB_EMPTY row, so the reference stays valid.
const TAC_BLOCK& tac_block_info(int n) { return g_block[n < 0 || n >= TB_COUNT ? TB_EMPTY : n]; }
TAC_MOVE_CELL* tac_move_grid() { return g_grid; }
std::uint16_t* tac_move_queue() { return g_queue; }

const TAC_SLOT* tac_template(unsigned kind, int side, int index, bool absolute) {
  int block, add;
  if (kind & TK_AIR) block = TB_AIR, add = 100;
  else if (kind & TK_SHIP) block = TB_SHIP, add = 90;
  else if (kind & TK_SUBM) block = TB_SUBM, add = 30;
  else return nullptr;
  // The shift comes before the bounds test: ship index 90 of side 1 becomes 180, one past the
  // block, and gives null.
  if (!absolute && side) index += add;
  if (index < 0 || index >= g_block[block].count || !g_block[block].buffer) return nullptr;
  return static_cast<const TAC_SLOT*>(g_block[block].buffer) + index;
}
