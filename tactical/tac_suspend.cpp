// The progress file "tactics/system.dat", the suspend file "save/000.dat"
// and the list of scenario maps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tac_battle.h"
#include "tac_data.h"
#include "tac_files.h"
#include "tac_game.h"
#include "tac_session.h"
#include "tac_unit.h"

namespace {
constexpr const char* kSystem = "tactics/system.dat";
constexpr const char* kSuspend = "save/000.dat";
}  // namespace

// A missing file counts as a fresh start: progress 0 and success. A file that can't be read or
// fails the check leaves the progress as it was and returns false with the error stored.
bool tac_system_load() {
  if (GetFileAttributesA(kSystem) == INVALID_FILE_ATTRIBUTES) {
    tac_program().progress = 0;
    return true;
  }
  std::vector<std::uint8_t> b;
  TacFileError err;
  if (!tac_file_read(kSystem, b, &err) || !tac_progress_check(b.data(), b.size(), kSystem, &err)) {
    tac_set_file_error(err);
    return false;
  }
  tac_program().progress = b[0];
  return true;
}

bool tac_system_save() {
  CreateDirectoryA("tactics", nullptr);
  TacFileError err;
  if (!tac_file_write(kSystem, &tac_program().progress, 1, &err)) {
    tac_set_file_error(err);
    return false;
  }
  return true;
}

// Saves only while launch.kind is 0, the same value tac_suspend_info_read demands of a file. The
// image is over 1.3 MB, so it is built on the heap rather than the stack.
bool tac_suspend_save() {
  TacSession& s = tac_session();
  if (s.launch.kind != 0 || !tac_data_ready()) return false;
  auto* f = static_cast<TAC_SUSPEND_FILE*>(std::calloc(1, sizeof(TAC_SUSPEND_FILE)));
  if (!f) return false;
  std::memcpy(f->option, tac_program().option, 4);
  f->clock = s.clock;
  f->launch = s.launch;
  std::memcpy(&f->header, tac_header(), sizeof f->header);
  std::memcpy(f->install, tac_install(), sizeof f->install);
  std::memcpy(f->cell, tac_cells(), sizeof f->cell);
  std::memcpy(f->occ, tac_occ(), sizeof f->occ);
  std::memcpy(f->unit, tac_units(), sizeof f->unit);
  CreateDirectoryA("save", nullptr);
  TacFileError err;
  const bool ok = tac_file_write(kSuspend, f, sizeof *f, &err);
  std::free(f);
  if (!ok) tac_set_file_error(err);
  return ok;
}

// Acts only on launch.kind 6. For other kinds it returns true without reading anything, so true
// alone does not mean that a battle was loaded.
bool tac_suspend_load() {
  TacSession& s = tac_session();
  if (s.launch.kind != 6) return true;
  std::vector<std::uint8_t> b;
  TacFileError err;
  if (!tac_file_read(kSuspend, b, &err) || !tac_suspend_check(b.data(), b.size(), kSuspend, &err)) {
    tac_set_file_error(err);
    return false;
  }
  // The session is changed only from here on, after the whole file has passed its check, so a
  // failed load leaves the current blocks alone.
  const std::uint8_t* p = b.data();
  std::memcpy(tac_program().option, p, 4);
  std::memcpy(&s.clock, p + offsetof(TAC_SUSPEND_FILE, clock), sizeof s.clock);
  std::memcpy(&s.launch, p + offsetof(TAC_SUSPEND_FILE, launch), sizeof s.launch);
  std::memcpy(tac_header(), p + offsetof(TAC_SUSPEND_FILE, header), sizeof(TAC_HEADER));
  std::memcpy(tac_install(), p + offsetof(TAC_SUSPEND_FILE, install), sizeof(TAC_INSTALL) * TAC_INSTALL_MAX);
  std::memcpy(tac_cells(), p + offsetof(TAC_SUSPEND_FILE, cell), sizeof(TAC_CELL) * TAC_CELLS);
  std::memcpy(tac_occ(), p + offsetof(TAC_SUSPEND_FILE, occ), sizeof(TAC_OCC) * TAC_CELLS);
  std::memcpy(tac_units(), p + offsetof(TAC_SUSPEND_FILE, unit), sizeof(TAC_UNIT) * TAC_UNIT_MAX);
  // Slot numbers and drawing links belong to the running table, so they are set afresh after the
  // raw copy. The view geometry follows once the header is in place, because it takes the map's
  // size index.
  tac_units_attach();
  s.view.set_geometry(TacMapView::kMain, s.map.size_index(), 28, 204, 968, 552);
  s.mini.view.set_geometry(TacMapView::kMini, s.map.size_index(), 4, 4, 192, 192);
  s.map.rebuild_occupancy();
  // Kind 0 marks the request as done: another call returns at the top, and tac_suspend_save is
  // allowed again.
  s.launch.kind = 0;
  return true;
}

bool tac_suspend_exists() {
  const DWORD a = GetFileAttributesA(kSuspend);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns the map number 0-15 from the file's launch copy, or -1. It reads into locals, so the
// running session keeps its blocks.
int tac_suspend_info_read() {
  std::vector<std::uint8_t> b;
  TacFileError err;
  if (!tac_file_read(kSuspend, b, &err) || !tac_suspend_check(b.data(), b.size(), kSuspend, &err)) {
    tac_set_file_error(err);
    return -1;
  }
  TAC_LAUNCH l;
  std::memcpy(&l, b.data() + offsetof(TAC_SUSPEND_FILE, launch), sizeof l);
  if (l.kind != 0 || l.map_no < 0 || l.map_no > 15) return -1;
  return l.map_no;
}

bool tac_suspend_delete() { return DeleteFileA(kSuspend) != 0; }

// The caller owns the table and releases it with free. Null with a count of 0 covers both an empty
// folder and a failure.
TAC_SCN_ENTRY* set_rs_st(int* count) {
  *count = 0;
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("TACTICS/scnmap/???.ddm", &fd);
  if (h == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND)
      MessageBoxA(nullptr, "FindFirstFile() == INVALID_HANDLE_VALUE", "set_rs_st():CHECK", MB_OKCANCEL);
    return nullptr;
  }
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  // The code is fetched before FindClose, which may replace it. On an unexpected end of the
  // search, OK goes on with the names found so far and Cancel gives up.
  const DWORD last = GetLastError();
  FindClose(h);
  if (last != ERROR_NO_MORE_FILES &&
      MessageBoxA(nullptr, "FindNextFile() == FALSE && GetLastError() != ERROR_NO_MORE_FILES", "set_rs_st():CHECK",
                  MB_OKCANCEL) == IDCANCEL)
    return nullptr;
  if (names.empty()) return nullptr;
  auto* table = static_cast<TAC_SCN_ENTRY*>(std::calloc(names.size(), sizeof(TAC_SCN_ENTRY)));
  if (!table) return nullptr;
  int n = 0;
  for (const auto& name : names) {
    const std::string path = "tactics/scnmap/" + name;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The header starts at byte 16, after the format word and 14 head bytes, so 186 bytes are read
    // instead of the whole map. One unreadable map discards the entire list.
    TAC_HEADER hd;
    DWORD got = 0;
    const bool ok = f != INVALID_HANDLE_VALUE && SetFilePointer(f, 16, nullptr, FILE_BEGIN) == 16 &&
                    ReadFile(f, &hd, sizeof hd, &got, nullptr) && got == sizeof hd;
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    if (!ok) {
      MessageBoxA(nullptr, "FileRead ERROR -> MapInfo", "ERROR", MB_OK | MB_ICONWARNING);
      std::free(table);
      return nullptr;
    }
    TAC_SCN_ENTRY& e = table[n++];
    e.scn_no = hd.scn_no;
    std::strncpy(e.file, name.c_str(), sizeof e.file - 1);
    std::memcpy(e.title, hd.title, sizeof hd.title);
    // Each line takes 50 bytes plus a line break, so the lines start at 0, 52 and 104. desc_draw
    // in the selection dialog relies on these offsets.
    std::memcpy(e.text, hd.desc[0], 50);
    std::memcpy(e.text + 50, "\r\n", 2);
    std::memcpy(e.text + 52, hd.desc[1], 50);
    std::memcpy(e.text + 102, "\r\n", 2);
    std::memcpy(e.text + 104, hd.desc[2], 50);
  }
  // The dialog offers the first progress + 1 rows, so number order decides what is unlocked:
  // progress 2 shows three rows. The file name settles equal numbers.
  std::sort(table, table + n, [](const TAC_SCN_ENTRY& a, const TAC_SCN_ENTRY& b) {
    if (a.scn_no != b.scn_no) return a.scn_no < b.scn_no;
    return std::strncmp(a.file, b.file, sizeof a.file) < 0;
  });
  *count = n;
  return table;
}
