// The rows of the save and load lists: one per slot, read from the head and
// the calendar of the save files.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"
#include "records.h"

#pragma pack(push, 1)
struct LS_ST {
  i16 used;        // 1 a readable save file, 0 an empty slot
  i16 slot;        // from the two digits after "SAVE"
  char file[13];   // "SAVE%02d.DAT"
  char title[31];  // the scenario title, "未使用" for an empty slot
  i16 turn;
  i16 phase;       // 0-5
  i16 date6;       // calendar byte 6, not shown
  i16 f_time[9];   // second, minute, hour, day, month 0-11, years since 1900, weekday, day of year, DST
};
#pragma pack(pop)
static_assert(sizeof(LS_ST) == 72);

constexpr int SAVE_SLOTS = 100;

// Fills a row from "save/<name>": false when the file cannot be opened, is
// of a version before 251 or its head cannot be read.
bool ls_header_read(LS_ST* row, const char* name);
// A row for an empty slot: "未使用", used 0, the slot from the name.
void ls_empty_row(LS_ST* row, const char* name);
// The load list: the rows of every readable save file, by slot number.
// Files whose name gives no slot number are left out. Empty: none.
std::vector<LS_ST> set_ls_st();
// The save list: exactly one row per slot 00-99.
std::vector<LS_ST> set_ls_st2();

// The texts a row shows: the first line ("%02d:" slot, the title) and, for
// a used row, the second (turn, phase + 1, year, month + 1, day, hour,
// minute, second), each with its x offset from the row's left edge.
struct LsText {
  int x;
  int line;  // 0 first, 1 second (20 pixels lower)
  std::string text;
};
std::vector<LsText> ls_row_texts(const LS_ST& row);
// Draws the row bitmap at (x, y) and the row's texts on it, white on a
// transparent background; the context's colours and mode are put back. 1.
int ls_line_draw(HDC dc, const LS_ST& row, int x, int y, HBITMAP bitmap);
