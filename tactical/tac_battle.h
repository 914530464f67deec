// A tactical battle without a window: set-up from a launch record, the step
// clock, the end test and the end evaluation, write-back into the campaign
// tables, the progress file and the suspend file. The battle window drives
// the same functions from its timer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"
#include "tac_launch.h"

// Ticks of waiting per step by speed index 0-2.
constexpr int tac_speed_limit[3] = {3, 2, 1};
// Music track by scenario number.
constexpr int tac_scn_music[16] = {12, 8, 8, 9, 9, 8, 13, 12, 13, 13, 9, 12, 8, 12, 9, 8};
// Loss thresholds t1, t2, t3 (per cent) by scenario number.
extern const int tac_result_threshold[16][3];

// Reads a map file into blocks 0, 2, 1 and 4 once the whole file passed its
// check; false (nothing changed, tac_last_file_error() says why) otherwise.
bool tac_map_load(HWND window, const char* path);
// The six fixed-name files of the tactical scenarios into the campaign's
// ship, class, aircraft-type and class-description tables; all six are read
// and checked before any table changes. 1 when loaded.
int tac_oneship_load();

// Set-up of a battle from its launch record: blocks, unit data for kinds 0
// and 6, progress, forces, map, units, controller, start strength. False
// for kind 4 and when a file is refused (tac_setup_error() names it).
bool tac_setup(const TAC_LAUNCH& launch);
const std::string& tac_setup_error();
// Entry directions 1-8 of the two forces from their strategic positions.
void tac_entry_dirs(int ax, int ay, int bx, int by, int* dir_a, int* dir_b);
int tac_force_ratio();
// The Allied strength: aircraft and ships afloat now, or at full.
int tac_strength_sum(bool at_full);
// One tick of the step clock: true when a step is due.
bool tac_clock_tick();
// After the steps of a tick: true when the battle has ended (end flags set).
bool tac_end_test();
// Starts the skip of a campaign battle: every step counts, every unit
// automatic without its target.
void tac_skip_start();
// The result code 0-4 of an ended battle (unlocking scenarios), and its text.
int tac_end_evaluate();
const char* tac_result_word(int code);
// Progress written, outcome written back, the suspend file of a finished
// scenario deleted.
void tac_battle_close();

// Write-back of a campaign battle's losses.
void tac_write_back();
void tac_air_losses(int side, int formation);
void tac_ship_losses(int side);

// The whole battle headless: set up, skipped at once when asked, stepped to
// its end (or max_steps), evaluated and closed. Returns 0 when the battle
// was refused, else 1; the result code goes to *code.
int tac_battle_headless(const TAC_LAUNCH& launch, bool skip, int* code, int max_steps = 100000);

// Progress file "tactics/system.dat" and suspend file "save/000.dat".
bool tac_system_load();
bool tac_system_save();
bool tac_suspend_save();
bool tac_suspend_load();
bool tac_suspend_delete();

#pragma pack(push, 1)
struct TAC_SCN_ENTRY {
  std::int32_t scn_no;
  char file[13];
  char title[25];
  char text[154];   // three lines of 50 bytes, the first two ending in CR LF
  char spare[2];
};
#pragma pack(pop)
static_assert(sizeof(TAC_SCN_ENTRY) == 198);
// The scenario maps of "tactics/scnmap/", sorted by scenario number, then
// by file name; null with count 0 when none (free with std::free).
TAC_SCN_ENTRY* set_rs_st(int* count);
