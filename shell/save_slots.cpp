/*
 * Turns the heads of the save files into list rows and draws a row as two lines of text. set_ls_st
 * lists the files a search finds, in slot order, while set_ls_st2 gives one row per slot number
 * and fills the gaps with placeholders. Both get their data from ls_header_read, which reads only
 * the head and the calendar, not the whole campaign. ls_line_draw takes its strings and positions
 * from ls_row_texts.
 */
#include "save_slots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dlg_back.h"
#include "file_func.h"
#include "helpers.h"
#include "save_game.h"

namespace {

// The slot number from the two characters after "SAVE", or -1 when they do
// not start with a digit.
int slot_of(const char* name) {
  const char* p = name;
  // Six characters are needed so that p[4] and p[5] both exist. "SAVE12.DAT" gives 1, then 1 * 10
  // + 2 = 12; a non-digit in second place leaves the first digit alone.
  if (std::strlen(p) < 6) return -1;
  p += 4;
  if (p[0] < '0' || p[0] > '9') return -1;
  int v = p[0] - '0';
  if (p[1] >= '0' && p[1] <= '9') v = v * 10 + (p[1] - '0');
  return v;
}

void name_put(LS_ST* row, const char* name) {
  std::memset(row->file, 0, sizeof row->file);
  std::strncpy(row->file, name, sizeof row->file - 1);
}

bool read_exact(HANDLE f, void* buffer, DWORD n) {
  // ReadFile also succeeds at the end of the file with fewer bytes, so the count must match too.
  DWORD got = 0;
  return ReadFile(f, buffer, n, &got, nullptr) && got == n;
}

// Finds "SAVE/SAVE??.DAT" and calls `each` for every match; false when the
// search ended with an error and the player chose to stop.
template <class F>
bool search(F each) {
  WIN32_FIND_DATAA data{};
  HANDLE h = FindFirstFileA("SAVE/SAVE??.DAT", &data);
  // No match, or no folder, counts as an empty result and not as an error.
  if (h == INVALID_HANDLE_VALUE) return true;
  do each(data.cFileName);
  while (FindNextFileA(h, &data));
  // Taken before FindClose, which may overwrite it.
  const DWORD error = GetLastError();
  FindClose(h);
  if (error != ERROR_NO_MORE_FILES &&
      MessageBoxA(GetActiveWindow(), "FindNextFile() == FALSE && GetLastError() != ERROR_NO_MORE_FILES",
                  "set_ls_st():CHECK", MB_OKCANCEL) == IDCANCEL)
    return false;
  return true;
}

}  // namespace

// The reads follow the order of SAVE_HEAD, so none may be moved. A failure can leave the row
// partly filled with used already 1; callers must drop or reset it.
bool ls_header_read(LS_ST* row, const char* name) {
  const std::string path = std::string("save/") + name;
  HANDLE f = file_open(path.c_str(), "r");
  if (f == INVALID_HANDLE_VALUE) return false;
  name_put(row, name);
  row->used = 1;
  u16 version = 0;
  bool ok = read_exact(f, &version, sizeof version) && version >= SAVE_VERSION_OLDEST;
  if (ok && !read_exact(f, row->f_time, sizeof row->f_time)) {
    MessageBoxA(GetActiveWindow(), "FileRead ERROR -> f_time", "ERROR", MB_OK | MB_ICONWARNING);
    ok = false;
  }
  if (ok && !read_exact(f, row->title, sizeof row->title)) {
    MessageBoxA(GetActiveWindow(), "FileRead ERROR -> title_name", "ERROR", MB_OK | MB_ICONWARNING);
    ok = false;
  }
  i16 head_turn = 0;
  ok = ok && read_exact(f, &head_turn, sizeof head_turn);
  if (ok) {
    row->title[sizeof row->title - 1] = 0;
    row->turn = head_turn;
    GAME_DATE date{};
    // The calendar replaces the head's turn. If it can't be read, the row still counts as good,
    // with the head's turn and the caller's phase.
    SetFilePointer(f, SAVE_DATE_OFFSET, nullptr, FILE_BEGIN);
    if (read_exact(f, &date, sizeof date)) {
      row->turn = date.turn;
      row->phase = static_cast<i8>(date.phase);
      row->date6 = static_cast<i8>(reinterpret_cast<const u8*>(&date)[6]);
    }
    row->slot = static_cast<i16>(slot_of(name));
  }
  CloseHandle(f);
  return ok;
}

void ls_empty_row(LS_ST* row, const char* name) {
  *row = LS_ST{};
  name_put(row, name);
  row->used = 0;
  std::strcpy(row->title, "未使用");
  row->slot = static_cast<i16>(slot_of(name));
}

std::vector<LS_ST> set_ls_st() {
  std::vector<std::string> names;
  if (!search([&names](const char* n) { names.emplace_back(n); })) return {};
  std::vector<LS_ST> rows;
  for (const std::string& n : names) {
    if (slot_of(n.c_str()) < 0) continue;
    LS_ST row{};
    if (ls_header_read(&row, n.c_str())) rows.push_back(row);
  }
  // Two names can give the same slot; stable sorting keeps them in the order found.
  std::stable_sort(rows.begin(), rows.end(), [](const LS_ST& a, const LS_ST& b) { return a.slot < b.slot; });
  return rows;
}

std::vector<LS_ST> set_ls_st2() {
  std::vector<LS_ST> rows(SAVE_SLOTS);
  for (int i = 0; i < SAVE_SLOTS; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "SAVE%02d.DAT", i);
    LS_ST& row = rows[static_cast<std::size_t>(i)];
    row = LS_ST{};
    const std::string path = std::string("save/") + name;
    bool read = false;
    if (file_exists(path.c_str())) read = ls_header_read(&row, name);
    // Also covers a file that exists but has a bad head, wiping what the failed read left.
    if (!read) ls_empty_row(&row, name);
  }
  return rows;
}

std::vector<LsText> ls_row_texts(const LS_ST& row) {
  char b[64];
  std::vector<LsText> out;
  std::snprintf(b, sizeof b, "%02d:", static_cast<int>(row.slot));
  out.push_back({7, 0, b});
  out.push_back({31, 0, field_text(row.title)});
  // An unused row has no time or turn to show.
  if (!row.used) return out;
  auto add = [&](int x, const char* fmt, int v) {
    std::snprintf(b, sizeof b, fmt, v);
    out.push_back({x, 1, b});
  };
  add(39, "%3d", row.turn);
  add(63, ":%d", row.phase + 1);
  // The year counts from 1900 and the month from 0: 95 and 11 show as 1995 and 12.
  add(111, "%4d", row.f_time[5] + 1900);
  add(151, "%2d", row.f_time[4] + 1);
  add(175, "%2d", row.f_time[3]);
  add(199, "%2d", row.f_time[2]);
  add(223, "%02d", row.f_time[1]);
  add(247, "%02d", row.f_time[0]);
  return out;
}

int ls_line_draw(HDC dc, const LS_ST& row, int x, int y, HBITMAP bitmap) {
  dc_draw_whole_bitmap(dc, x, y, bitmap);
  fonts_create();
  const COLORREF old_colour = SetTextColor(dc, RGB(255, 255, 255));
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  // The first font is kept to be put back at the end, as are the colour and mode.
  HGDIOBJ old_font = SelectObject(dc, font_16.GetFont());
  for (const LsText& t : ls_row_texts(row)) {
    SelectObject(dc, t.line == 0 ? font_16.GetFont() : font_14.GetFont());
    TextOutA(dc, x + t.x, y + (t.line == 0 ? 2 : 20), t.text.c_str(), static_cast<int>(t.text.size()));
  }
  SelectObject(dc, old_font);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  return 1;
}
