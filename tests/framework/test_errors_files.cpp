// Error objects, kvCFile and the file functions.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "file_func.h"
#include "kv_error.h"
#include "kv_file.h"
#include "kv_file_kept.h"
#include "platform/host.h"
#include "res_path.h"
#include "support/temp_program.h"

using testsupport::TempProgram;

namespace {

// Runs `f`, expects a thrown kvCFileError, and returns its code (-1 if none).
template <class F>
int thrown_code(F&& f, std::string* caption = nullptr) {
  // kvCFile throws a pointer to a heap object, so the code and caption are copied out before the
  // delete. An exception of another type is not caught here and fails the test that called this.
  try {
    f();
  } catch (kvCFileError* e) {
    int code = e->GetCode();
    // A null caption is turned into an empty string, because assigning a null pointer to
    // std::string is undefined.
    if (caption) *caption = e->GetCaption() ? e->GetCaption() : "";
    delete e;
    return code;
  }
  // Reached only when `f` returned normally.
  return -1;
}

// Points the global program and second folders at the temporary program for one test. Declare it
// after the TempProgram it takes, so that it is destroyed first.
struct Folders {
  explicit Folders(const TempProgram& p, const std::string& second = "") {
    // Has to run before the next line, which copies g_prog_folder when no second folder is given.
    prog_folder_init();
    // `second` is appended as it stands, so it needs its own trailing backslash: "second\\" plus
    // "missing.dat" gives the path that the error box is expected to show.
    std::string s = second.empty() ? std::string(g_prog_folder) : p.game_dir() + second;
    std::snprintf(g_second_folder, sizeof g_second_folder, "%s", s.c_str());
    platform::message_box_log_clear();
  }
  // The folders are globals, so they are emptied here to keep the next test from searching this
  // one's directory. Armed file faults go too, even when an ASSERT left the test early.
  ~Folders() {
    g_prog_folder[0] = 0;
    g_second_folder[0] = 0;
    platform::clear_file_faults();
  }
};

}  // namespace

// Each class picks its own text from the code and ignores the passed one, while kvCDirectDrawError
// and the base class show the passed text. File codes without an entry of their own, such as 42,
// get the same general text as code 5.
TEST(Errors, ReportShowsTheTextOfEachCode) {
  // `text` is what the box must show. A null `caption` means that the box must have been opened
  // without one.
  struct Case {
    kvCError* error;
    const char* text;
    const char* caption;
  } cases[] = {
      {new kvCFileError(0, "a.dat"), "ファイルのオープンに失敗しました", "a.dat"},
      {new kvCFileError(1, nullptr), "ファイルの読み込みに失敗しました", nullptr},
      {new kvCFileError(2, nullptr), "ファイルの書き込みに失敗しました", nullptr},
      {new kvCFileError(3, nullptr), "ファイルのシークに失敗しました", nullptr},
      {new kvCFileError(4, nullptr), "ファイルのクローズに失敗しました", nullptr},
      {new kvCFileError(5, nullptr), "ファイルエラーが発生しました", nullptr},
      {new kvCFileError(42, nullptr), "ファイルエラーが発生しました", nullptr},
      {new kvCBitmapError(0, nullptr), "ビットマップの作成に失敗しました", nullptr},
      {new kvCBitmapError(1, nullptr), "ビットマップの保存に失敗しました", nullptr},
      {new kvCBitmapError(7, nullptr), "", nullptr},
      {new kvCDirectSoundError(0, nullptr), "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません", nullptr},
      {new kvCDirectSoundError(4, nullptr), "DirectSoundでエラーが発生しました", nullptr},
      {new kvCDirectDrawError(3, ""), "passed text", nullptr},
      {new kvCError(9, "cap"), "passed text", "cap"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the size check below counts the boxes of a single Report
    // call.
    platform::message_box_log_clear();
    kvCError* e = c.error;
    e->Report(nullptr, "passed text");
    delete e;  // through the base pointer, as every catcher does
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(platform::message_box_log().size(), 1u);
    const auto& r = platform::message_box_log()[0];
    EXPECT_EQ(r.text, c.text);
    // A missing caption is recorded apart from its text, so the caption text is compared only
    // where one is expected.
    EXPECT_EQ(r.has_caption, c.caption != nullptr);
    if (c.caption) {
      EXPECT_EQ(r.caption, c.caption);
    }
    EXPECT_EQ(r.flags, MB_OK);
  }
}

TEST(KvCFile, FailuresThrowTheirCodes) {
  TempProgram prog;
  prog.write("data.bin", "0123456789");
  std::string caption;
  // The constructor opens the file and throws itself, so no object exists afterwards. The caption
  // carries the file name as it was passed in.
  EXPECT_EQ(thrown_code([] { kvCFile f("missing.bin", kvCFile::kModeRead); }, &caption), kvCFileError::kOpen);
  EXPECT_EQ(caption, "missing.bin");
  EXPECT_EQ(thrown_code([] {
              kvCFile f("out.bin", kvCFile::kModeCreate);
              char b[4];
              f.Read(b, 4);  // write-only handle
            }),
            kvCFileError::kRead);
  EXPECT_EQ(thrown_code([] {
              kvCFile f("data.bin", kvCFile::kModeRead);
              f.Write("x", 1);
            }),
            kvCFileError::kWrite);
  {
    kvCFile f("data.bin", kvCFile::kModeRead);
    // A position before the start of the file is refused whatever the file holds, so no injected
    // fault is needed here.
    EXPECT_EQ(thrown_code([&] { f.Seek(-1, FILE_BEGIN); }), kvCFileError::kSeek);
    EXPECT_FALSE(f.IsOpen());  // a failed seek closes the file
  }
  {
    kvCFile f("data.bin", kvCFile::kModeRead);
    // Each call arms one failure for the next operation of the given kind. The failed GetSize
    // leaves the file open: Close does nothing on a closed file, so the kClose below could not be
    // thrown otherwise.
    platform::fail_next_file_op(platform::FileOp::Size, ERROR_ACCESS_DENIED);
    EXPECT_EQ(thrown_code([&] { f.GetSize(); }), kvCFileError::kSize);
    platform::fail_next_file_op(platform::FileOp::Close, ERROR_ACCESS_DENIED);
    EXPECT_EQ(thrown_code([&] { f.Close(); }), kvCFileError::kClose);
    EXPECT_TRUE(f.IsOpen());  // a failed close keeps the handle
    // The destructor closes again; a failing close there is swallowed.
    platform::fail_next_file_op(platform::FileOp::Close, ERROR_ACCESS_DENIED);
  }
  // Drops a fault that was armed but not used, so that it cannot hit a later test.
  platform::clear_file_faults();
}

TEST(KvCFile, ShortReadIsACountAndModesOpenAsSpecified) {
  TempProgram prog;
  prog.write("data.bin", "0123456789");
  // The file was written as "data.bin", so this open also shows that the case of a name does not
  // matter.
  kvCFile f("DATA.BIN", kvCFile::kModeRead);
  char buf[32] = {};
  EXPECT_EQ(f.GetSize(), 10u);
  // Asking for 32 bytes of a 10-byte file returns 10 and does not throw, so callers that need a
  // full buffer must compare the count.
  EXPECT_EQ(f.Read(buf, sizeof buf), 10u);
  EXPECT_EQ(f.Seek(2, FILE_BEGIN), 2u);
  // Close leaves the object reusable; the same `f` is opened twice more below in other modes.
  f.Close();
  f.Close();  // nothing when closed
  // Mode 2 writes from the start without cutting the rest.
  f.Open("data.bin", kvCFile::kModeWrite);
  f.Write("ab", 2);
  f.Close();
  // Only bytes 0 and 1 were replaced; the other eight are still there.
  EXPECT_EQ(prog.read("data.bin"), "ab23456789");
  // Mode 1 starts a new file.
  f.Open("data.bin", kvCFile::kModeCreate);
  f.Write("z", 1);
  f.Close();
  EXPECT_EQ(prog.read("data.bin"), "z");
}

TEST(KvCFile, WholeReadsAreKeptWhileTheFileKeepsItsIdentity) {
  TempProgram prog;
  prog.write("tables/t.dat", "abcdefgh");
  const std::filesystem::path host = prog.dir() + "tables/t.dat";
  // Settled: written long enough ago to be kept.
  std::filesystem::last_write_time(host, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // One byte more than is read, and zeroed, so that the eight bytes end in a null for the string
  // comparisons.
  char out[9] = {};
  // Upper case and a backslash here, lower case and a slash in the next call: both spellings must
  // lead to the same kept entry.
  kv_read_whole_kept("TABLES\\T.DAT", out, 8);
  EXPECT_STREQ(out, "abcdefgh");
  // The kept bytes come back without opening the file.
  std::memset(out, 0, sizeof out);
  // If the next call did open the file, this fault would make it throw kOpen.
  platform::fail_next_file_op(platform::FileOp::Open, ERROR_ACCESS_DENIED);
  kv_read_whole_kept("tables/t.dat", out, 8);
  EXPECT_STREQ(out, "abcdefgh");
  // The fault was never used up, and the next read really has to open the file, so it must be
  // cleared first.
  platform::clear_file_faults();
  // A rewrite of the same size is read again.
  prog.write("tables/t.dat", "ABCDEFGH");
  // Both versions are 8 bytes long, so size alone cannot tell them apart; the write time has moved
  // from an hour ago to now.
  kv_read_whole_kept("tables/t.dat", out, 8);
  EXPECT_STREQ(out, "ABCDEFGH");
  // Short and missing files throw and leave the output alone.
  prog.write("tables/t.dat", "abc");
  // The file has 3 bytes where 8 are wanted. Unlike kvCFile::Read, this function treats a short
  // file as an error.
  EXPECT_EQ(thrown_code([&] { kv_read_whole_kept("tables/t.dat", out, 8); }), kvCFileError::kRead);
  EXPECT_STREQ(out, "ABCDEFGH");
  std::filesystem::remove(host);
  EXPECT_EQ(thrown_code([&] { kv_read_whole_kept("tables/t.dat", out, 8); }), kvCFileError::kOpen);
  EXPECT_STREQ(out, "ABCDEFGH");
}

// The scenario file exists only in the second folder and "AC_00.dat" only in the first, so each
// successful open proves the search of one folder.
TEST(FileFunctions, OpenSearchesBothFoldersAndBoxesWhenMissing) {
  TempProgram prog;
  prog.write("second/Scenario/SC_00.DAT", "scn");
  prog.write("AC_00.dat", "ac");
  Folders folders(prog, "second\\");
  // Present only in the second folder, mixed case and '\': no box.
  HANDLE h = file_open("scenario\\sc_00.dat", "rb");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  h = file_open("Ac_00.dat", "rb");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(platform::message_box_log().empty());

  EXPECT_EQ(file_open("missing.dat", "rb"), INVALID_HANDLE_VALUE);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  const auto& box = platform::message_box_log()[0];
  // When both folders fail, the box names the path in the second one.
  std::string second_path = prog.game_dir() + "second\\missing.dat";
  EXPECT_EQ(box.text, "ファイル ｢" + second_path + "｣ が見つかりません。\nインストールをやり直して下さい。\n右クリックで終了します。");
  EXPECT_EQ(box.caption, "ERROR");
  EXPECT_EQ(box.flags, MB_OK | MB_ICONWARNING);

  // A mode with neither letter: file_open is silent, file_check complains.
  platform::message_box_log_clear();
  // The file exists, so the failure can come only from the mode string.
  EXPECT_EQ(file_open("AC_00.dat", "b"), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(platform::message_box_log().empty());
  EXPECT_EQ(file_check("AC_00.dat", "+"), INVALID_HANDLE_VALUE);
  ASSERT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_EQ(platform::message_box_log()[0].text, "アクセスモード設定異常!!");
  EXPECT_EQ(platform::message_box_log()[0].caption, "file_check()");

  // file_check is a silent probe; write access creates the file.
  platform::message_box_log_clear();
  EXPECT_EQ(file_check("save/SAVE00.DAT", "rb"), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(platform::message_box_log().empty());
  prog.mkdir("save");
  h = file_check("save/SAVE00.DAT", "wb");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The probe hands back an open handle, and closing it is the caller's job.
  CloseHandle(h);
  EXPECT_TRUE(prog.exists("save/SAVE00.DAT"));
}

TEST(FileFunctions, ExistsTestsTheDirectoryBit) {
  TempProgram prog;
  prog.write("tactics/system.dat", "x");
  prog.mkdir("save");
  // Without a second argument both globals name the same folder.
  Folders folders(prog);
  EXPECT_TRUE(file_exists((std::string(g_prog_folder) + "TACTICS\\system.DAT").c_str()));
  EXPECT_FALSE(file_exists((std::string(g_prog_folder) + "save").c_str()));
  EXPECT_FALSE(file_exists((std::string(g_prog_folder) + "nothing").c_str()));
  // A read-only folder has more than the directory bit set and is still no file.
  std::filesystem::permissions(prog.dir() + "save", std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                        std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  // Checks the premise of the next line: read-only adds 0x01 to the directory bit 0x10, so a test
  // for equality with 0x10 would take this folder for a file.
  EXPECT_NE(GetFileAttributesA("save"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_FALSE(file_exists((std::string(g_prog_folder) + "save").c_str()));
}

TEST(FileFunctions, ReadU16) {
  TempProgram prog;
  // The length is given explicitly. The low byte comes first, so 0x34 0x12 reads as 0x1234 and
  // 0x78 is left over as half a value.
  prog.write("w.bin", std::string("\x34\x12\x78", 3));
  Folders folders(prog);
  HANDLE h = file_open("w.bin", "rb");
  std::uint16_t v = 0;
  EXPECT_EQ(file_read_u16(h, &v), 1);
  EXPECT_EQ(v, 0x1234);
  EXPECT_EQ(file_read_u16(h, &v), 0);  // one byte left
  // An invalid handle gives the same 0 as a short read, so the result does not tell the two apart.
  EXPECT_EQ(file_read_u16(INVALID_HANDLE_VALUE, &v), 0);
  CloseHandle(h);
}
