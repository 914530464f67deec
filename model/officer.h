// Officer counters, the scenario number and the trace hook.
//
// The officer pool and the per-base counters grow every 25 turns and are
// only renewed, saved and loaded; the scenario number is chosen by the new
// campaign flow before the scenario load and saved with the game.
#pragma once

class kvCFile;

constexpr int OFFICER_POOL_MAX = 99999;

// pool := pool + amount, kept within 0..99,999.
void officer_pool_add(int amount);
// value := value + amount; below 0 it becomes 0, above the entry's maximum
// the maximum. Returns the new value.
int officer_counter_add(int base, int amount);
// Every turn whose counter is a multiple of 25: 5 more in the pool, and 1
// more for every in-scenario base held by a nation other than Japan.
void officer_renewal();
// Forms the block's file name for the scenario; the block itself comes from
// the save file, so nothing is read here.
bool officer_data_load(int scn_no);
bool officer_data_write(kvCFile& file);
bool officer_data_read(kvCFile& file);

int scn_no_get();
void scn_no_set(int scn_no);
bool scn_no_write(kvCFile& file);
bool scn_no_read(kvCFile& file);

// Marks the entry of a decision function for tracing; it has no effect.
void dbg_trace(int value, const char* function);
