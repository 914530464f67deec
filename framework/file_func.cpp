/*
 * Opens files by name in two folders and offers small helpers for existence and 16-bit reads.
 * file_open and file_check turn the mode text into access bits and share one search; they differ
 * in which failure they report with a box. The caller owns the handle returned and has to close
 * it.
 */
#include "file_func.h"

#include <cstdio>
#include <string>

#include "res_path.h"

namespace {

// Access bits of a mode text: 0 when it names neither reading nor writing.
DWORD access_of(const char* mode) {
  DWORD a = 0;
  // Letters other than these are ignored, so "rb" means reading only; a null mode yields 0.
  for (const char* p = mode ? mode : ""; *p; ++p) {
    if (*p == 'r' || *p == 'R') a |= GENERIC_READ;
    if (*p == 'w' || *p == 'W') a |= GENERIC_WRITE;
  }
  return a;
}

HANDLE open_in(const char* folder, const char* name, DWORD access) {
  // Joined without a separator, so the folder text has to end with one.
  std::string path = std::string(folder) + (name ? name : "");
  DWORD disposition = (access & GENERIC_WRITE) ? CREATE_ALWAYS : OPEN_EXISTING;
  // Share mode 0: while the handle is open, nobody else can open the file.
  return CreateFileA(path.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Program folder, then second folder.
HANDLE search(const char* name, DWORD access) {
  // With write access this creates the file, so the second folder is tried only if that fails.
  HANDLE h = open_in(g_prog_folder, name, access);
  if (h != INVALID_HANDLE_VALUE) return h;
  return open_in(g_second_folder, name, access);
}

}  // namespace

HANDLE file_open(const char* name, const char* mode) {
  DWORD access = access_of(mode);
  if (access == 0) return INVALID_HANDLE_VALUE;
  HANDLE h = search(name, access);
  // Reached after any failure to open in both folders, not just a missing file.
  if (h == INVALID_HANDLE_VALUE) {
    std::string path = std::string(g_second_folder) + (name ? name : "");
    char text[1024];
    std::snprintf(text, sizeof text,
                  "ファイル ｢%s｣ が見つかりません。\nインストールをやり直して下さい。\n右クリックで終了します。",
                  path.c_str());
    MessageBoxA(GetActiveWindow(), text, "ERROR", MB_OK | MB_ICONWARNING);
  }
  return h;
}

HANDLE file_check(const char* name, const char* mode) {
  DWORD access = access_of(mode);
  if (access == 0) {
    MessageBoxA(GetActiveWindow(), "アクセスモード設定異常!!", "file_check()", MB_OK);
    return INVALID_HANDLE_VALUE;
  }
  return search(name, access);
}

bool file_exists(const char* name) {
  // The name is used as given, without the two-folder search; with wildcards the first match
  // decides.
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(name, &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  // The directory bit decides: a read-only or hidden folder is still a folder.
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int file_read_u16(HANDLE file, std::uint16_t* out) {
  std::uint8_t lo = 0, hi = 0;
  DWORD n = 0;
  if (!ReadFile(file, &lo, 1, &n, nullptr) || n != 1) return 0;
  if (!ReadFile(file, &hi, 1, &n, nullptr) || n != 1) return 0;
  // Bytes 0x34, 0x12 give 0x1234. A null `out` still consumes both bytes, and on failure `out` is
  // left unchanged.
  if (out) *out = static_cast<std::uint16_t>(lo | (hi << 8));
  return 1;
}
