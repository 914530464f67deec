// Files, paths and file search of the layer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/host.h"
#include "platform/win32.h"
#include "support/temp_program.h"

using testsupport::TempProgram;

namespace {

// Checks the file side of the layer by building a TempProgram tree of files and reaching it
// through Win32 calls whose spelling differs from the disk in case and separator. Most tests open
// a handle, use it and compare both the result and GetLastError, which has to be read before
// another call can replace it. The wildcard and kept-listing tests also ask the platform functions
// directly. The kept-listing test depends on its order, since each step sets the folder's time
// before the next search.
HANDLE open_read(const char* name) {
  return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads from the handle's current position in pieces of up to 256 bytes. A failed read and the end
// of the file (success with n at 0) both end the loop, and the handle stays open for the caller.
std::string read_all(HANDLE h) {
  char buf[256];
  DWORD n = 0;
  std::string out;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  return out;
}

}  // namespace

TEST(Paths, ComponentsMatchCaseInsensitivelyWithEitherSeparator) {
  TempProgram prog;
  prog.write("Battle/Event/turnEvent00.dat", "abc");
  for (const char* name : {"battle\\event\\TURNEVENT00.DAT", "BATTLE/event/turnevent00.dat", "Battle\\Event/turnEvent00.dat"}) {
    HANDLE h = open_read(name);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    EXPECT_EQ(read_all(h), "abc");
    EXPECT_TRUE(CloseHandle(h));
  }
  // Absolute game paths (as GetModuleFileNameA gives them) work too.
  std::string abs = prog.game_dir() + "BATTLE\\EVENT\\turnevent00.dat";
  HANDLE h = open_read(abs.c_str());
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

TEST(Paths, ExactSpellingWinsAndDoubleByteNamesAreNotSplit) {
  TempProgram prog;
  // Needs a case-sensitive file system underneath, where these are two separate folders.
  prog.write("save/a.dat", "lower");
  prog.write("SAVE/a.dat", "upper");
  // Each component is matched on its own: SAVE has an exact entry, which beats save, while A.DAT
  // has none and falls back to a.dat.
  HANDLE h = open_read("SAVE\\A.DAT");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(read_all(h), "upper");
  CloseHandle(h);
  // A folder whose name is "ソ" (83 5C): its second byte is no separator.
  prog.write("\x83\x5C/x.txt", "so");
  // The name's bytes are 83 5C 5C 58 and so on. Only the second 5C ends the folder name; splitting
  // at the first would search for a folder named by the lone byte 83.
  h = open_read("ソ\\X.TXT");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(read_all(h), "so");
  CloseHandle(h);
}

namespace {

// Sets a folder's modification time to `when` (seconds), as if its last
// change were then.
void set_folder_time(const std::string& dir, std::time_t when) {
  // The first entry is the access time, left alone by UTIME_OMIT; the second is the modification
  // time.
  struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0) << dir;
}

// Goes to the resolver without opening anything, so a check depends on the folder listings alone.
bool exists(const char* name) { return platform::resolve_path(name).exists; }

}  // namespace

TEST(Paths, KeptFolderListingsFollowTheLayersChangesAndTheFolderTime) {
  TempProgram prog;
  prog.write("Data/Ships.dat", "s");
  const std::string data = prog.dir() + "Data";
  // An hour back, so that the folder counts as settled and its listing may be kept.
  const std::time_t long_ago = std::time(nullptr) - 3600;
  set_folder_time(data, long_ago);
  const std::size_t kept = platform::folder_listings_kept();
  EXPECT_TRUE(exists("DATA\\SHIPS.DAT"));
  // Proves that the search kept a listing; otherwise the checks below would pass without testing
  // one.
  EXPECT_GT(platform::folder_listings_kept(), kept);

  // Written outside the layer: the folder's new time shows it.
  std::ofstream(data + "/Bases.dat") << "b";
  // The write itself moved the time to now, which would force a fresh listing. One second past the
  // old value is still long ago, so only the difference in time can reveal the new file.
  set_folder_time(data, long_ago + 1);
  EXPECT_TRUE(exists("data\\bases.DAT"));

  // The layer's own changes count at once, even where the folder's time
  // reads as before (two changes within one tick of the file system clock).
  HANDLE h = CreateFileA("DATA\\Fleets.dat", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // Puts back the time the folder had at the last search, so the listing looks current and only
  // the layer's own record of the change can show the file. The rename, the deletion and the new
  // folder below are treated the same way.
  set_folder_time(data, long_ago + 1);
  EXPECT_TRUE(exists("data\\FLEETS.DAT"));
  ASSERT_TRUE(MoveFileExA("DATA\\Fleets.dat", "DATA\\Navy.dat", 0));
  set_folder_time(data, long_ago + 1);
  EXPECT_FALSE(exists("data\\FLEETS.DAT"));
  EXPECT_TRUE(exists("data\\NAVY.DAT"));
  ASSERT_TRUE(DeleteFileA("DATA\\Navy.dat"));
  set_folder_time(data, long_ago + 1);
  EXPECT_FALSE(exists("data\\NAVY.DAT"));
  ASSERT_TRUE(CreateDirectoryA("DATA\\Save", nullptr));
  set_folder_time(data, long_ago + 1);
  EXPECT_TRUE(exists("data\\SAVE"));

  // A folder changed just now is listed afresh on every search.
  std::ofstream(data + "/Air.dat") << "a";
  EXPECT_TRUE(exists("data\\AIR.DAT"));
}

TEST(Paths, Wildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"SAVE??.DAT", "save01.dat", true}, {"SAVE??.DAT", "SAVE1.DAT", false}, {"*.dat", "X.DAT", true},
      {"*.*", "noext", true},             {"a*b*c", "aXXbYc", true},          {"a*b*c", "aXXbY", false},
      {"?", "ソ", true},                  {"*", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::cp932_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(Files, ReadWriteSeekSize) {
  TempProgram prog;
  HANDLE h = CreateFileA("out.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(GetFileSize(h, nullptr), 10u);
  // Four back from the end of 10 bytes is offset 6, leaving "6789" to read.
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
  char buf[8] = {};
  ASSERT_TRUE(ReadFile(h, buf, 8, &n, nullptr));
  EXPECT_EQ(n, 4u);  // short at the end: no failure
  EXPECT_STREQ(buf, "6789");
  // The read left the position at 10, so this would land at -10.
  EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_TRUE(CloseHandle(h));
  // A closed handle is refused, not reused.
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(h));
  HANDLE h2 = open_read("out.bin");
  EXPECT_NE(h2, h);
  // The stale handle must stay refused while h2 is open, or a second close would shut another
  // caller's file.
  EXPECT_FALSE(CloseHandle(h));
  CloseHandle(h2);
}

TEST(Files, OpenErrors) {
  TempProgram prog;
  prog.mkdir("dir");
  // A missing parent folder is told apart from a missing file, even when the call would create the
  // file.
  struct Case {
    const char* name;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {"missing.dat", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"nofolder\\x.dat", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"dir", OPEN_EXISTING, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    HANDLE h = CreateFileA(c.name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // No sharing: a second open of a file held without sharing is refused.
  prog.write("held.dat", "x");
  HANDLE a = CreateFileA("held.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  // The other spelling shows that sharing is judged by the file and not by the text of its name.
  EXPECT_EQ(open_read("HELD.DAT"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(a);
  HANDLE b = open_read("held.dat");
  HANDLE c = open_read("held.dat");  // shared reading is fine
  EXPECT_NE(b, INVALID_HANDLE_VALUE);
  EXPECT_NE(c, INVALID_HANDLE_VALUE);
  CloseHandle(b);
  CloseHandle(c);
  // Writing through a read handle fails.
  HANDLE r = open_read("held.dat");
  DWORD n;
  EXPECT_FALSE(WriteFile(r, "y", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(r);
}

TEST(Files, FindListsMatchesInOrderWithAttributes) {
  TempProgram prog;
  prog.write("SAVE/SAVE02.DAT", "22");
  prog.write("save/save00.dat", "0");
  prog.write("SAVE/SAVE1.DAT", "1");
  prog.mkdir("SAVE/SAVE03.DAT");
  WIN32_FIND_DATAA d;
  HANDLE f = FindFirstFileA("save\\SAVE??.DAT", &d);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  std::string got;
  // FindFirstFileA has already filled in the first match, so it is used before asking for the
  // next.
  do {
    got += d.cFileName;
    got += (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/d:" : ":";
    got += std::to_string(d.nFileSizeLow) + " ";
  } while (FindNextFileA(f, &d));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(f));
  EXPECT_FALSE(FindClose(f));
  // Both spellings of the folder exist; the exact one ("save") is searched.
  EXPECT_EQ(got, "save00.dat:1 ");
  f = FindFirstFileA("SAVE/SAVE??.DAT", &d);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  got.clear();
  do got += std::string(d.cFileName) + " ";
  while (FindNextFileA(f, &d));
  FindClose(f);
  // SAVE1.DAT fails the two-character wildcard, and SAVE03.DAT is listed although it is a folder.
  EXPECT_EQ(got, "SAVE02.DAT SAVE03.DAT ");
  EXPECT_EQ(FindFirstFileA("nothing*.x", &d), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Files, ReplaceAndDelete) {
  TempProgram prog;
  prog.write("save/a.tmp", "new");
  prog.write("save/a.dat", "old");
  // The existing a.dat counts as A.DAT, so the move is refused without the replace flag and a.tmp
  // stays for the next call.
  EXPECT_FALSE(MoveFileExA("save/a.tmp", "save/A.DAT", 0));
  EXPECT_TRUE(MoveFileExA("save/a.tmp", "save/A.DAT", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(prog.read("save/a.dat"), "new");
  EXPECT_TRUE(DeleteFileA("SAVE\\A.DAT"));
  EXPECT_FALSE(prog.exists("save/a.dat"));
  EXPECT_TRUE(CreateDirectoryA("Newdir", nullptr));
  EXPECT_EQ(GetFileAttributesA("NEWDIR") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
}
