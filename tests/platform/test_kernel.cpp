// Time, settings file, modules, version, debugger output and message boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/handle_table.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "support/temp_program.h"

using testsupport::TempProgram;

// Exercises the system services that a program asks of Windows besides files and windows,
// comparing return values, GetLastError and the platform's own logs. The clock mode, the
// registered modules, the logs and the message box responder outlive a single call. The tests
// therefore clear the logs before counting entries, and put the clock, the module's availability
// and the responder back afterwards.
TEST(Clock, VirtualClockEndsBusyWaitsAtOnce) {
  platform::use_virtual_clock(1000, 1);
  DWORD start = GetTickCount();
  int spins = 0;
  while (GetTickCount() - start < 75) ++spins;
  // Reading the virtual clock has to move it, or the loop above would never end.
  EXPECT_LE(spins, 75);
  DWORD before = timeGetTime();
  Sleep(4000);
  EXPECT_GE(timeGetTime() - before, 4000u);
  // The checks read the clock again themselves, so a few milliseconds above 4000 are allowed.
  EXPECT_LT(timeGetTime() - before, 4010u);
  platform::use_real_clock();
  EXPECT_FALSE(platform::clock_is_virtual());
}

TEST(Clock, RealClockMoves) {
  platform::use_real_clock();
  DWORD a = GetTickCount();
  Sleep(20);
  // Accepts 15 for a sleep of 20 to allow for the grain of the tick count. The unsigned difference
  // also holds when the count wraps.
  EXPECT_GE(GetTickCount() - a, 15u);
}

TEST(Settings, PrivateProfileInt) {
  TempProgram prog;
  // The volume under [Other] must not answer for [environment]. Spaces around key and value, mixed
  // line ends and the % after 70 must not disturb the number.
  prog.write("Morvel.ini", "; settings\n[Other]\nvolume=5\n[environment]\r\n fullscreen_off = 1 \r\nVOLUME=70%\nbad=x\n");
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "fullscreen_off", 0, "Morvel.ini"), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "volume", 0, "morvel.INI"), 70u);
  // A key that is present but has no digits gives 0; the default is for a missing key or file.
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "bad", 9, "Morvel.ini"), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "missing", 9, "Morvel.ini"), 9u);
  EXPECT_EQ(GetPrivateProfileIntA("Environment", "volume", 3, "absent.ini"), 3u);
}

TEST(Modules, OnlyRegisteredFacadesLoad) {
  EXPECT_EQ(LoadLibraryA("user32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // Static, because only a lambda without captures converts to a plain function pointer.
  static int called = 0;
  FARPROC proc = []() -> LONG_PTR { return ++called; };
  platform::register_module("Test.dll", {{"TestCreate", proc}});
  // Only the last part of the path counts, in any case.
  HMODULE m = LoadLibraryA("C:\\WINDOWS\\SYSTEM\\TEST.DLL");
  ASSERT_NE(m, nullptr);
  FARPROC p = GetProcAddress(m, "TestCreate");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p(), 1);
  EXPECT_EQ(GetProcAddress(m, "Other"), nullptr);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_FALSE(FreeLibrary(m));
  platform::set_module_available("test.dll", false);
  EXPECT_EQ(LoadLibraryA("test.dll"), nullptr);
  platform::set_module_available("test.dll", true);
}

TEST(Kernel, ModuleFileNameAndVersion) {
  TempProgram prog("MORVEL4.EXE");
  char buf[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  std::string expect = prog.game_dir() + "MORVEL4.EXE";
  EXPECT_EQ(std::string(buf), expect);
  EXPECT_EQ(n, expect.size());
  EXPECT_EQ(std::strchr(buf, '/'), nullptr);
  char small[8];
  // A cut name returns the buffer size, 8, whereas a full one returns its length without the
  // terminator.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 8u);
  EXPECT_EQ(std::strlen(small), 7u);  // cut short, still terminated
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  ASSERT_TRUE(GetVersionExA(&v));
  EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(v.dwMajorVersion, 5u);
  EXPECT_EQ(v.dwMinorVersion, 1u);
}

TEST(Kernel, DebugOutputAndMessageBoxesAreLogged) {
  platform::debug_log_clear();
  OutputDebugStringA("scn_load() : ok\n");
  ASSERT_EQ(platform::debug_log().size(), 1u);
  EXPECT_EQ(platform::debug_log()[0], "scn_load() : ok\n");

  platform::message_box_log_clear();
  EXPECT_EQ(MessageBoxA(nullptr, "テキスト", "ERROR", MB_OK | MB_ICONWARNING), IDOK);
  // Without a responder the answer follows the buttons: OK for MB_OK, Yes for MB_YESNO.
  EXPECT_EQ(MessageBoxA(nullptr, "no caption", nullptr, MB_YESNO), IDYES);
  platform::set_message_box_responder([](const platform::MessageBoxRecord& r) { return r.caption == "Q" ? IDNO : IDOK; });
  EXPECT_EQ(MessageBoxA(nullptr, "?", "Q", MB_YESNO), IDNO);
  platform::set_message_box_responder(nullptr);
  const auto& log = platform::message_box_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, "テキスト");
  EXPECT_EQ(log[0].caption, "ERROR");
  EXPECT_EQ(log[0].flags, MB_OK | MB_ICONWARNING);
  EXPECT_FALSE(log[1].has_caption);
}

TEST(Handles, StaleAndForeignHandlesAreRefused) {
  platform::HandleTable<int> a(platform::HandleKind::Other);
  platform::HandleTable<int> b(platform::HandleKind::Gdi);
  auto h1 = a.add(std::make_unique<int>(1));
  EXPECT_EQ(*a.get(h1), 1);
  EXPECT_EQ(b.get(h1), nullptr);  // right slot, wrong kind
  // Frees the slot so that the next add can take it; h1 must not reach the new value.
  a.remove(h1);
  auto h2 = a.add(std::make_unique<int>(2));
  EXPECT_EQ(a.get(h1), nullptr);  // the slot came back with a new generation
  EXPECT_EQ(*a.get(h2), 2);
  EXPECT_EQ(a.get(0), nullptr);
  EXPECT_EQ(a.get(~std::uintptr_t{0}), nullptr);
}
