// The codecs of the tactical game's files, one per layout, each with its
// writer: map files, the three template files, TacOneShip.dat, the suspend
// file and the progress file. Every reader checks the whole file before the
// caller copies anything; a refusal names the file and the fault. The game,
// the tests and the content tools share these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tac_records.h"

struct TacFileError {
  std::string file;
  std::string fault;
  std::string text() const { return file + ": " + fault; }
};

constexpr std::size_t TAC_MAP_BYTES = sizeof(TAC_MAP_FILE);
constexpr std::size_t TAC_SUSPEND_BYTES = sizeof(TAC_SUSPEND_FILE);
constexpr std::size_t TAC_ONESHIP_BYTES = sizeof(TAC_ONESHIP) * SIDES * SHIP_MAX;

// Whole-file reading and writing under the program folder. A write goes to
// a temporary file that replaces the old one only when complete.
bool tac_file_read(const char* path, std::vector<std::uint8_t>& out, TacFileError* err);
bool tac_file_write(const char* path, const void* data, std::size_t n, TacFileError* err);

// Map file: exactly TAC_MAP_BYTES, format 100, size index 0-1, scenario
// number 0-15, units of slots 0-199 as tac_units_check with cells.
bool tac_map_check(const void* data, std::size_t n, const char* name, TacFileError* err);
void tac_map_encode(const TAC_MAP_FILE& map, std::vector<std::uint8_t>& out);
// A map image as a reset leaves it: format 100, scenario 200, every
// installation and unit slot free.
void tac_map_blank(TAC_MAP_FILE& map, int size_index);

// The units of slots 0-199 in use: a known kind, template and ship indices
// inside their tables, the classes of their ships (in the campaign's ship
// table) inside the class tables, a facing 0-5 (map file) or 1-6 (placed),
// and positions inside the map: cells of the map's size (or 255, removed at
// build) in a map file, map pixels of a cell of the map once placed.
bool tac_units_check(const TAC_UNIT* units, int size_index, bool placed, const char* name,
                     TacFileError* err);

// Template file of block 6, 7 or 8: exact size.
bool tac_templates_check(const void* data, std::size_t n, int block, const char* name, TacFileError* err);
void tac_templates_encode(const TAC_SLOT* records, int count, std::vector<std::uint8_t>& out);

// TacOneShip.dat: exact size, ship kinds 0-3 or 7, classes below 90 (30
// for submarines, kind 3).
bool tac_oneship_check(const void* data, std::size_t n, const char* name, TacFileError* err);
void tac_oneship_encode(const TAC_ONESHIP* records, std::vector<std::uint8_t>& out);

// Suspend file: exactly TAC_SUSPEND_BYTES, launch kind 0, a map header as a
// map file's, units placed on the map.
bool tac_suspend_check(const void* data, std::size_t n, const char* name, TacFileError* err);
void tac_suspend_encode(const TAC_SUSPEND_FILE& file, std::vector<std::uint8_t>& out);

// Progress file: exactly one byte.
bool tac_progress_check(const void* data, std::size_t n, const char* name, TacFileError* err);

// The last refusal of a loader that reports only true or false.
const std::string& tac_last_file_error();
void tac_set_file_error(const TacFileError& err);
