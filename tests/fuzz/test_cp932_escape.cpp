// cp932_escape rewrites a tree's literals into the bytes the game build's
// execution character set gives them, and leaves comments, u8 literals and
// raw strings alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_program.h"

namespace {

// Source text as the tool reads it: UTF-8 (u8 literals keep it so in this
// file, whose plain literals the game build compiles to CP932).
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string run_on(const std::string& source) {
  testsupport::TempProgram tree;
  tree.write("in/a.cpp", source);
  tree.write("in/notes.txt", utf8(u8"戦闘"));
  const std::string cmd = std::string(MORVEL_CP932_ESCAPE) + " " + tree.dir() + "in " + tree.dir() + "out";
  if (std::system(cmd.c_str()) != 0) return "<failed>";
  EXPECT_EQ(tree.read("out/notes.txt"), utf8(u8"戦闘"));  // not C++: copied as it is
  return tree.read("out/a.cpp");
}

TEST(Cp932Escape, LiteralsBecomeTheGameBuildsBytes) {
  // The bytes this build gives the same literal, every one escaped (a
  // second byte may be a backslash or a letter).
  const std::string cp932 = "戦闘４ｱ～";
  std::string escaped;
  for (unsigned char c : cp932) {
    char e[8];
    std::snprintf(e, sizeof e, "\\%03o", static_cast<unsigned>(c));
    escaped += e;
  }
  EXPECT_EQ(run_on(utf8(u8"const char* a = \"戦闘４ｱ～\";\n")), "const char* a = \"" + escaped + "\";\n");
  const std::string kept = utf8(u8"// 戦闘 \"x\"\nint b = '\\'';\n/* 戦闘 */\nauto c = u8\"戦闘\";\nint d = 1'000'000;\n");
  EXPECT_EQ(run_on(kept), kept);
  EXPECT_EQ(run_on(utf8(u8"const char* e = \"a\\\"戦\";\n")), "const char* e = \"a\\\"" + escaped.substr(0, 8) + "\";\n");
}

TEST(Cp932Escape, AListCopiesOnlyTheListedFiles) {
  // A checkout's tracked files: another clone inside it and a file the
  // list names but the tree no longer has stay out of the copy.
  testsupport::TempProgram tree;
  tree.write("in/src/a.cpp", utf8(u8"const char* a = \"戦\";\n"));
  tree.write("in/CMakeLists.txt", "project(x)\n");
  tree.write("in/clone/src/a.cpp", "int stray;\n");
  tree.write("files.txt", "src/a.cpp\nCMakeLists.txt\ngone.cpp\n\n");
  const std::string cmd = std::string(MORVEL_CP932_ESCAPE) + " " + tree.dir() + "in " + tree.dir() + "out " +
                          tree.dir() + "files.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(tree.read("out/src/a.cpp"), "const char* a = \"\\220\\355\";\n");
  EXPECT_EQ(tree.read("out/CMakeLists.txt"), "project(x)\n");
  EXPECT_FALSE(std::filesystem::exists(tree.dir() + "out/clone"));
  EXPECT_FALSE(std::filesystem::exists(tree.dir() + "out/gone.cpp"));
}

}  // namespace
