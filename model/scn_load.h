// Scenario files and the scenario loader.
//
// A scenario is a main file "scenario/SC_%02d.DAT" (its first 809,973
// bytes; a longer file loads, the rest ignored) that names seven side files:
// aircraft types, ship classes, submarine classes (program folder, then the
// second folder), the aircraft, ship-class and submarine-class data sheets,
// and the bases ("scenario/<name>"). The loader reads every file it needs
// in full before it writes the first table, so a missing or short file
// leaves the running campaign exactly as it was.
#pragma once

#include "records.h"

constexpr long SCN_MAIN_SIZE = 809973;
constexpr int SCN_NAME_LEN = 25;

// The head of a scenario main file: title, calendar, three description
// lines (203 bytes).
#pragma pack(push, 1)
struct SCN_HEADER {
  char title[31];
  GAME_DATE date;
  char desc[3][51];
};

// One row of the scenario list.
struct SCN_LIST_ENTRY {
  i16 turns;           // last turn - first turn + 1
  char file[SCN_NAME_LEN];
  char title[31];
  char desc[3][52];    // 51 bytes read; lines 0 and 1 end in CR LF
  i32 first_turn;
};
#pragma pack(pop)
static_assert(sizeof(SCN_HEADER) == 203);
static_assert(sizeof(SCN_LIST_ENTRY) == 218);

// What a load keeps beside the tables, saved with the game: the names of
// the three data-sheet files and the number of used sheets per side.
struct SCN_KEPT {
  char ac_doc[SCN_NAME_LEN];
  char ship_doc[SCN_NAME_LEN];
  char subm_doc[SCN_NAME_LEN];
  int ship_doc_count[SIDES];
  int subm_doc_count[SIDES];
};
SCN_KEPT& scn_kept();

// The climate zones every scenario starts from (weather codes clear).
extern const u16 scn_weather_default[WEATHER_ROWS][WEATHER_COLS];

// Loads the scenario at `path` (a game path such as "scenario/SC_03.DAT")
// into the campaign tables; `mode` goes into the calendar's load mode. The
// scenario number must be set first. False when a file is missing (its box
// already shown by the file opener) or short (an "ERROR" box names it);
// the tables are then untouched.
bool scn_load(const char* path, int mode);

// Fills one list row from the head of "scenario/<name>": clears title and
// description, reads title, calendar and the three lines; a short head
// shows its read-error box and leaves the rest of the row empty. The file
// name of the row is not touched.
bool scn_header_read(SCN_LIST_ENTRY& row, const char* name);
