/*
 * Keeps the officer pool and per-base counters within their limits, and moves them and the
 * scenario number through the save file. The block's writer and reader use the same order and
 * sizes, so they must change together.
 */
#include "officer.h"

#include <cstdio>

#include "campaign_state.h"
#include "kv_file.h"

namespace {

// One whole block through the library file; a failure or a short transfer
// is a false result, never a half-reported success.
bool write_block(kvCFile& file, const void* data, DWORD bytes) {
  // The library's error arrives as a pointer, so it is deleted here before the failure becomes a
  // plain false.
  try {
    return file.Write(data, bytes) == bytes;
  } catch (kvCError* e) {
    delete e;
    return false;
  }
}

bool read_block(kvCFile& file, void* data, DWORD bytes) {
  try {
    return file.Read(data, bytes) == bytes;
  } catch (kvCError* e) {
    delete e;
    return false;
  }
}

}  // namespace

void officer_pool_add(int amount) {
  // Summed in 64 bits so the clamp sees the true result: 99,998 plus 5 gives 100,003, stored as
  // 99,999.
  long long v = static_cast<long long>(campaign().officer.pool) + amount;
  if (v < 0) v = 0;
  if (v > OFFICER_POOL_MAX) v = OFFICER_POOL_MAX;
  campaign().officer.pool = static_cast<i32>(v);
}

int officer_counter_add(int base, int amount) {
  OFFICER_ENTRY& e = campaign().officer.entry[base];
  long long v = static_cast<long long>(e.value) + amount;
  if (v < 0) v = 0;
  if (v > e.maximum) v = e.maximum;
  e.value = static_cast<i32>(v);
  return e.value;
}

void officer_renewal() {
  // Turn 0 passes too, as its remainder is 0; turn 26 leaves 1 and stops here.
  if (campaign().date.turn % 25 != 0) return;
  officer_pool_add(5);
  for (int b = 0; b < campaign().base_count; ++b) {
    if (!base_in_scenario(b, -1)) continue;
    if (bs_data_get(b).nation == 0) continue;
    officer_counter_add(b, 1);
  }
}

bool officer_data_load(int scn_no) {
  char name[32];
  std::snprintf(name, sizeof name, "officer%02d.dat", scn_no);
  return true;
}

// The pool (4 bytes), then the 170 entries (1,700 bytes).
bool officer_data_write(kvCFile& file) {
  const char* bytes = reinterpret_cast<const char*>(&campaign().officer);
  // The block is packed, so the entries start right after the 4-byte pool.
  if (!write_block(file, bytes, 4)) return false;
  return write_block(file, bytes + 4, sizeof(OFFICER_BLOCK) - 4);
}

// Read into a copy first: a short file leaves the running block as it was.
bool officer_data_read(kvCFile& file) {
  OFFICER_BLOCK block;
  char* bytes = reinterpret_cast<char*>(&block);
  if (!read_block(file, bytes, 4)) return false;
  if (!read_block(file, bytes + 4, sizeof(OFFICER_BLOCK) - 4)) return false;
  campaign().officer = block;
  return true;
}

int scn_no_get() { return campaign().scn_no; }
void scn_no_set(int scn_no) { campaign().scn_no = static_cast<i16>(scn_no); }

bool scn_no_write(kvCFile& file) {
  return write_block(file, &campaign().scn_no, sizeof campaign().scn_no);
}

bool scn_no_read(kvCFile& file) {
  // Read into a local, so a failed read keeps the current number.
  i16 v;
  if (!read_block(file, &v, sizeof v)) return false;
  campaign().scn_no = v;
  return true;
}

void dbg_trace(int value, const char* function) {
  (void)value;
  (void)function;
}
