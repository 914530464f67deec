// Saved games: one file in "save/" holds the whole campaign, block after
// block, little-endian, without padding: the head (version, time of saving,
// title, turn), every table of both sides, the member lists of search
// slots and formations, the land transports under way, the options, the
// map view, the sighted bits and the event fire counters.
//
// Version 253 is written; 251, 252 and 253 are read (252 has no start
// bonuses, 251 moreover one formation-sighted word per side).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records.h"

#pragma pack(push, 1)
struct SAVE_HEAD {
  u16 version;
  i16 f_time[9];  // second, minute, hour, day, month 0-11, years since 1900, weekday, day of year, DST
  char title_name[31];
  i16 turn;
};
#pragma pack(pop)
static_assert(sizeof(SAVE_HEAD) == 53);

constexpr u16 SAVE_VERSION = 253;
constexpr u16 SAVE_VERSION_OLDEST = 251;
// Where the calendar lies in every save file (the slot lists read it there).
constexpr long SAVE_DATE_OFFSET = 25408;

// Writes "save/<name>" and says "セーブしました。" or "セーブに失敗しました。".
// The file is written under a temporary name and put in place only when
// every block was written, so a failed or interrupted save leaves the old
// file as it was. The "save" folder is made when it is missing.
bool game_save(const char* name);
// Reads "save/<name>" into the campaign. Everything is read and checked
// first and the running campaign changes only when the whole file was
// good; otherwise "ロードに失敗しました。" (after "セーブバージョンが違います。"
// for a version before 251) and the campaign is as it was.
bool game_load(const char* name);
// Repairs the cargo fields of every ship: a kind outside 0-13 becomes 13
// (none) with amount 0.
void ship_rec_check();
// The ending file of the campaign (kept with the game): a new campaign
// names it, a load brings it back. At most 24 characters are kept.
void ending_file_set(const char* name);
const char* ending_file_get();
// The local time now as the head keeps it.
void save_time_stamp(i16 out[9]);

// The bytes of a save of the running campaign in the given version (253,
// 252 or 251), as game_save writes them, split at the block boundaries:
// element k is block k (0 the head). For tests and tools.
std::vector<std::vector<std::uint8_t>> save_blocks_build(int version);

// Test seam: called after each block is written to the temporary file.
void save_block_hook_set(std::function<void(int block)> hook);
