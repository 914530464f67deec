// The layer's own controls, for the front ends, the start-up code and the
// tests: where the program folder is, which clock runs, what was logged.
// Game code does not include this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// ---- program file and paths -------------------------------------------

// Sets the host path of the program's own file (default: the running
// executable). Relative game paths resolve under its folder.
void set_program_path(const std::string& host_path);
const std::string& program_path();
// The host folder of the program, ending in '/'.
std::string program_dir();

// A game path (CP932 bytes, '\' or '/' separators, any letter case, relative
// to the program folder or absolute) mapped onto the host file system.
struct ResolvedPath {
  std::string host;         // host path; missing components kept as written
  bool exists = false;      // the whole path names an existing entry
  bool parent_exists = false;  // every component but the last exists as a folder
};
ResolvedPath resolve_path(const char* game_path);
// resolve_path keeps the listings of the folders it searched for a name in
// another case. The layer drops the listing of the folder of `host_path`
// when it creates, deletes or renames an entry there; a change made outside
// the layer shows in the folder's modification time.
void forget_folder_listing(const std::string& host_path);
// How many folder listings are kept (for tests).
std::size_t folder_listings_kept();

// A host path in the game's form: '/' becomes '\'.
std::string to_game_path(const std::string& host_path);

// Case-insensitive comparison of two CP932 names: ASCII letters fold, the
// second byte of a double-byte character never does.
bool cp932_iequal(const std::string& a, const std::string& b);
// Wildcard match of a CP932 name ('*' any run, '?' one character).
bool cp932_wildcard_match(const std::string& pattern, const std::string& name);

// ---- clock ------------------------------------------------------------

// The one clock behind GetTickCount, timeGetTime, Sleep and the timers.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t now_ms() = 0;
  virtual void sleep_ms(std::uint32_t ms) = 0;
};

// The real clock: milliseconds of the host's monotonic clock.
void use_real_clock();
// The virtual clock: starts at `start`, moves on by `step` ms at every read
// and by the whole amount at every sleep, so busy waits end at once and runs
// repeat exactly.
void use_virtual_clock(std::uint32_t start = 0, std::uint32_t step = 1);
bool clock_is_virtual();
std::uint32_t clock_now();
void clock_sleep(std::uint32_t ms);
// Moves the virtual clock on (no effect on the real one).
void clock_advance(std::uint32_t ms);

// ---- debugger output ---------------------------------------------------

// Every OutputDebugStringA text, in order. MORVEL_DEBUG_STDERR=1 in the
// environment copies them to standard error as well.
const std::vector<std::string>& debug_log();
void debug_log_clear();

// ---- message boxes -----------------------------------------------------

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string caption;  // empty when the caller passed none
  bool has_caption = false;
  std::string text;
  unsigned flags = 0;
};
const std::vector<MessageBoxRecord>& message_box_log();
void message_box_log_clear();
// Answers message boxes: the responder gets the record and returns the
// button id. Without one every box answers IDOK (IDYES for yes/no boxes).
void set_message_box_responder(std::function<int(const MessageBoxRecord&)> responder);

// ---- modules -----------------------------------------------------------

// Makes LoadLibraryA answer for `name` (compared case-insensitively, folder
// parts ignored) with the given exported procedures.
struct ModuleExport {
  std::string name;
  FARPROC proc;
};
void register_module(const std::string& name, std::vector<ModuleExport> exports);
// Hides or shows a registered module, so that the fallbacks can be tested.
void set_module_available(const std::string& name, bool available);

// ---- file opens -------------------------------------------------------

// Called after every CreateFileA with the path as the game gave it, the
// access asked and whether the file opened (the play harness keeps a log).
// Null removes it.
void set_file_open_hook(std::function<void(const char* game_path, DWORD access, bool opened)> hook);

// ---- fault injection for tests ------------------------------------------

enum class FileOp { Open, Read, Write, Seek, Size, Close };
// The next call of `op` fails with `error` (once).
void fail_next_file_op(FileOp op, DWORD error);
void clear_file_faults();
// Folders synced to the disk so far (MoveFileExA with MOVEFILE_WRITE_THROUGH).
std::uint64_t folder_sync_count();

}  // namespace platform
