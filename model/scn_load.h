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

// Places of the blocks in the main file.
namespace scn_ofs {
constexpr long TITLE = 0;
constexpr long DATE = 31;
constexpr long DESC = 50;
constexpr long NEWS = 203;
constexpr long NAMES = 2532;
constexpr long MERCHANT = 2707;
constexpr long FIRST_MERCHANT_CLASS = 2715;
constexpr long SHIPS = 2719;
constexpr long TF = 780319;
constexpr long SF = 795679;
constexpr long JP_DOCK = 798199;
constexpr long AL_DOCK = 798493;
constexpr long TECH = 798997;
constexpr long DEV = 799039;
constexpr long PLANT = 801666;
constexpr long CREW = 809835;
constexpr long TF_MISSION = 809883;
constexpr long SF_MISSION = 809928;
}  // namespace scn_ofs

// Side-file name slots of the main file, in their order.
enum ScnSideName {
  SCN_NAME_AC, SCN_NAME_SHIP_CLASS, SCN_NAME_SUBM_CLASS, SCN_NAME_AC_DOC, SCN_NAME_SHIP_DOC,
  SCN_NAME_SUBM_DOC, SCN_NAME_BASE, SCN_NAMES
};

// The aircraft data-sheet file holds 232 bytes per type, side 0 then side 1;
// the loader does not read it.
constexpr long SCN_AC_DOC_SIZE = 232;

// True when a side-file name from a scenario names a file inside the program
// folder: not empty, no leading '\' or '/', no drive, no ".." step.
inline bool scn_side_name_safe(const char* name) {
  if (name[0] == 0 || name[0] == '\\' || name[0] == '/' || name[1] == ':') return false;
  const char* part = name;
  for (const char* p = name;; ++p) {
    if (*p == '\\' || *p == '/' || *p == 0) {
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
      if (*p == 0) return true;
      part = p + 1;
    }
  }
}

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
// shows its read-error box and leaves the rest of the row empty. The title
// always ends inside its field. The file name of the row is not touched.
bool scn_header_read(SCN_LIST_ENTRY& row, const char* name);
