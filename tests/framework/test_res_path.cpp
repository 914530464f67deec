/*
 * Checks that ClsResPath joins the program folder, a subfolder chosen by kind and a file name, and
 * that the folder globals give paths that open.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"
#include "res_path.h"
#include "support/temp_program.h"

using testsupport::TempProgram;

TEST(ResPath, EveryFolderKind) {
  TempProgram prog;
  platform::set_program_path("/Game/morvel4.exe");
  const char* expect[] = {
      "",           "sound\\",       "wave\\",        "bmp\\back\\",    "bmp/shp_wb/", "bmp/Ap_grp/",
      "bmp/Land_btl/", "bmp/Sb_ap/", "bmp/Sb_ship/", "bmp/button/", "bmp/scn/",    "tactics/",
  };
  for (int kind = 0; kind <= 11; ++kind) {
    ClsResPath p(kind, "x.bmp");
    EXPECT_EQ(std::string(p), std::string("\\Game\\") + expect[kind] + "x.bmp") << kind;
  }
  EXPECT_STREQ(ClsResPath(9, "btn_decision01.bmp"), "\\Game\\bmp/button/btn_decision01.bmp");
  // A kind outside 0 to 11 falls back to the program folder itself.
  EXPECT_STREQ(ClsResPath(12, "a"), ClsResPath(0, "a").c_str());
  EXPECT_STREQ(ClsResPath(-1, "a"), ClsResPath("a").c_str());
}

TEST(ResPath, ProgramFoldersEndInABackslash) {
  TempProgram prog;
  prog_folder_init();
  second_folder_init();
  EXPECT_EQ(std::string(g_prog_folder), prog.game_dir());
  EXPECT_STREQ(g_second_folder, g_prog_folder);
  // A built path opens through the layer.
  prog.write("bmp/button/b.bmp", "BM");
  // The case differs from the file written above, and the path mixes both slashes; the open must
  // cope with each.
  HANDLE h = CreateFileA(ClsResPath(ClsResPath::kButton, "B.BMP"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // Emptied so that no later test sees this folder.
  g_prog_folder[0] = g_second_folder[0] = 0;
}
