// tools/mknews: news pages from their source, and the faults that stop it
// without writing anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_program.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the zero bytes and line ends as they are on disk, which the size and offset
// checks on NEWS.DAT rely on. A file that cannot be opened gives an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs mknews on `source`; the exit code, with its messages in `err`.
int run(const testsupport::TempProgram& tmp, const std::string& source, std::string* err) {
  const fs::path src = fs::path(tmp.dir()) / "news_pages.txt";
  std::ofstream(src, std::ios::binary) << source;
  // The paths go to the shell unquoted, so the temporary folder's name must hold no spaces.
  // Standard error goes to a file of its own, from which the messages are read back.
  const std::string cmd = std::string(MORVEL_MKNEWS) + " " + src.string() + " " + tmp.dir() + "NEWS.DAT 2> " +
                          tmp.dir() + "err.txt";
  const int rc = std::system(cmd.c_str());
  *err = read_file(fs::path(tmp.dir()) / "err.txt");
  // std::system returns a wait status, not the exit code itself; -1 stands for a run that did not
  // exit normally, so it matches neither the 0 nor the 1 the tests expect.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Source lines are UTF-8; plain literals here are CP932.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(MkNews, PagesOfFiveBlankPaddedLinesAndAZero) {
  testsupport::TempProgram tmp;
  std::string err;
  ASSERT_EQ(run(tmp, "# comment\n@0\n" + utf8(u8"欧州戦況") + "\nsecond\n\n@1\r\nonly\r\n", &err), 0) << err;
  const std::string out = read_file(fs::path(tmp.dir()) / "NEWS.DAT");
  // A page is five lines of 60 bytes and a closing zero, 301 bytes, with nothing between the
  // lines.
  ASSERT_EQ(out.size(), 2u * 301);
  std::string page0(300, ' ');
  page0.replace(0, 8, "欧州戦況");  // CP932, 8 bytes
  page0.replace(60, 6, "second");
  EXPECT_EQ(out.substr(0, 300), page0);
  EXPECT_EQ(out[300], '\0');
  EXPECT_EQ(out.substr(301, 4), "only");
  // Page 1 starts at 301; after the 4 bytes of "only" come 296 blanks and the zero. The carriage
  // return of its source line must not reach the page.
  EXPECT_EQ(out.substr(305), std::string(296, ' ') + '\0');
}

TEST(MkNews, FaultsNameTheLineAndWriteNothing) {
  const std::string sixty(60, 'x');
  const struct {
    std::string source, expect;
  } cases[] = {
      {"@1\ntext\n", "news_pages.txt:1: page 1 where page 0 comes next"},
      {"@0\na\n@2\nb\n", "news_pages.txt:3: page 2 where page 1 comes next"},
      {"@x\n", "news_pages.txt:1: \"@x\" is not a page number"},
      {"text\n", "news_pages.txt:1: a text line before the first page number"},
      {"@0\n" + sixty + "x\n", "news_pages.txt:2: line of 61 bytes, a page line holds 60"},
      {"@0\n" + utf8(u8"\U0001F680") + "\n", "news_pages.txt:2: text not representable in CP932"},
      {"@0\n1\n2\n3\n4\n5\n6\n", "news_pages.txt:7: more than 5 lines on a page"},
      {"# only comments\n", "no page"},
  };
  for (const auto& k : cases) {
    // A new folder for each case, so a NEWS.DAT found afterwards can only come from this run.
    testsupport::TempProgram tmp;
    std::string err;
    EXPECT_EQ(run(tmp, k.source, &err), 1) << k.expect;
    EXPECT_NE(err.find(k.expect), std::string::npos) << "want: " << k.expect << "\ngot: " << err;
    EXPECT_FALSE(fs::exists(fs::path(tmp.dir()) / "NEWS.DAT")) << k.expect;
  }
  // A line of exactly 60 bytes fits.
  testsupport::TempProgram tmp;
  std::string err;
  EXPECT_EQ(run(tmp, "@0\n" + sixty + "\n", &err), 0) << err;
}

}  // namespace
