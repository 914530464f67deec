// Last error, CloseHandle, the module path, the system version, debugger
// output and the settings-file reader.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/win_kernel.h"
#include "kernel_internal.h"

namespace {
// Keeps the last error and provides small system calls: closing handles, naming the program,
// reporting a version, logging debug text and reading a number from a settings file. The error is
// stored for each thread, so one thread's failure does not overwrite another's. The debug log is
// one list for the whole process and grows until debug_log_clear. The settings reader opens and
// scans the file anew on each call and answers with the caller's default when it finds no match.
thread_local DWORD g_last_error = 0;
std::vector<std::string> g_debug_log;
}  // namespace

DWORD GetLastError() { return g_last_error; }
void SetLastError(DWORD code) { g_last_error = code; }

BOOL CloseHandle(HANDLE object) {
  int r = platform::close_file_handle(object);
  // A negative result means "not this kind of handle", so the next kind is tried. Zero means the
  // close failed with its error already set, which must not be replaced.
  if (r < 0) r = platform::close_mutex_handle(object);
  if (r < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return r == 1 ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string p = platform::to_game_path(platform::program_path());
  // The terminator needs a place too: with size 10 a path of 9 characters fits, while one of 10 is
  // cut to 9 and the call returns 10.
  if (p.size() >= size) {
    // Always terminated, even when cut short.
    std::memcpy(buffer, p.data(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, p.c_str(), p.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(p.size());
}

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  // The caller states the size of its struct, which is checked before any field is written.
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // The layer presents itself as Windows XP (NT 5.1).
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return TRUE;
}

void OutputDebugStringA(LPCSTR text) {
  std::string t = text ? text : "";
  // Logged whether or not the text is echoed; the environment variable is read on each call and
  // turns on the echo alone.
  g_debug_log.push_back(t);
  const char* env = std::getenv("MORVEL_DEBUG_STDERR");
  if (env && *env && std::strcmp(env, "0") != 0) {
    std::cerr << t;
    if (t.empty() || t.back() != '\n') std::cerr << '\n';
    std::cerr.flush();
  }
}

namespace platform {
const std::vector<std::string>& debug_log() { return g_debug_log; }
void debug_log_clear() { g_debug_log.clear(); }
}  // namespace platform

namespace {

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

}  // namespace

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file) {
  if (!section || !key || !file) return static_cast<UINT>(default_value);
  platform::ResolvedPath rp = platform::resolve_path(file);
  std::ifstream in(rp.host, std::ios::binary);
  if (!rp.exists || !in) return static_cast<UINT>(default_value);
  std::string line;
  bool in_section = false;
  while (std::getline(in, line)) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      std::size_t close = t.find(']');
      // For "[video]" the bracket is at 6, so 5 characters are taken after the first; without a
      // closing bracket the rest of the line is the name.
      std::string name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      in_section = platform::cp932_iequal(name, section);
      continue;
    }
    if (!in_section) continue;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    // The first matching key decides, even if the section or key appears again later.
    if (!platform::cp932_iequal(trim(t.substr(0, eq)), key)) continue;
    // The leading number of the value; a value without digits reads as 0.
    std::string v = trim(t.substr(eq + 1));
    std::size_t i = 0;
    bool neg = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) neg = v[i++] == '-';
    long long n = 0;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) {
      n = n * 10 + (v[i++] - '0');
      // The cap keeps a long row of digits from overflowing: n * 10 + 9 still fits in 64 bits from
      // here.
      if (n > 0xFFFFFFFFll) n = 0xFFFFFFFFll;
    }
    // "12abc" gives 12, and "-5" wraps to 4294967291, which a caller reads back as -5 through a
    // signed int.
    return static_cast<UINT>(neg ? -n : n);
  }
  return static_cast<UINT>(default_value);
}
