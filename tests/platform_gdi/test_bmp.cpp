// The bitmap-file reader behind LoadImageA: every depth and header kind, and
// the refusal of truncated or inconsistent files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bmp_fixture.h"
#include "gdi_canvas.h"
#include "support/temp_program.h"

namespace {

using namespace bmpfixture;

// Writes bitmap files into a temporary program directory, loads them back through LoadImageA and
// reads the result with GetPixel. The parameterised test walks a list of BmpSpec values and
// compares each pixel with the fixture's own formula. The refusal test damages copies of one good
// file and expects a null handle for each. Two further tests compare a pair of header kinds and
// check a stretched load.
class BmpRead : public ::testing::TestWithParam<BmpSpec> {};

// Each file is loaded twice, once plainly and once as a DIB section, and both must give the same
// picture.
TEST_P(BmpRead, LoadsEveryPixel) {
  const BmpSpec& s = GetParam();
  testsupport::TempProgram prog;
  prog.write("pic.bmp", make_bmp(s));
  for (UINT flags : {LR_LOADFROMFILE, LR_LOADFROMFILE | LR_CREATEDIBSECTION}) {
    SCOPED_TRACE(flags);
    // The file was written as pic.bmp and is opened in capitals, so the load also depends on names
    // matching without regard to case. The directory is joined without a separator and has to end
    // in one.
    auto bm = static_cast<HBITMAP>(LoadImageA(nullptr, (prog.game_dir() + "PIC.BMP").c_str(), IMAGE_BITMAP, 0, 0, flags));
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bm, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, kW);
    // The height is expected as a positive 3 even for top-down files, whose header stores -3.
    EXPECT_EQ(info.bmHeight, kH);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb& c = kColours[index_at(s, x, y)];
        // An exact match is possible because each component is 0 or 255, which a 16-bit bitmap
        // keeps unchanged.
        EXPECT_EQ(GetPixel(dc, x, y), RGB(c.r, c.g, c.b)) << "at " << x << "," << y;
      }
    // The bitmap has to leave the context before it is deleted, because a selected bitmap cannot
    // be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. The last value is clr_used: 8 writes a short table that just covers the indices 0
// to 7, while 0 writes all 256 entries at 8 bits.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpRead,
    ::testing::Values(BmpSpec{"bpp1", 1, Header::Info, false, false, 0},
                      BmpSpec{"bpp4", 4, Header::Info, false, false, 0},
                      BmpSpec{"bpp8_short_table", 8, Header::Info, false, false, 8},
                      BmpSpec{"bpp8_full_table", 8, Header::Info, false, false, 0},
                      BmpSpec{"bpp8_top_down", 8, Header::Info, true, false, 0},
                      BmpSpec{"bpp16_555", 16, Header::Info, false, false, 0},
                      BmpSpec{"bpp16_565", 16, Header::Info, false, true, 0},
                      BmpSpec{"bpp16_565_top_down", 16, Header::Info, true, true, 0},
                      BmpSpec{"bpp24", 24, Header::Info, false, false, 0},
                      BmpSpec{"bpp24_top_down", 24, Header::Info, true, false, 0},
                      BmpSpec{"bpp32", 32, Header::Info, false, false, 0},
                      BmpSpec{"bpp32_masks", 32, Header::Info, false, true, 0},
                      BmpSpec{"core1", 1, Header::Core, false, false, 0},
                      BmpSpec{"core4", 4, Header::Core, false, false, 0},
                      BmpSpec{"core8", 8, Header::Core, false, false, 0},
                      BmpSpec{"core24", 24, Header::Core, false, false, 0},
                      BmpSpec{"bare8", 8, Header::Bare, false, false, 0},
                      BmpSpec{"bare24", 24, Header::Bare, false, false, 0},
                      BmpSpec{"v5_24", 24, Header::V5, false, false, 0},
                      BmpSpec{"v5_16_masks", 16, Header::V5, false, true, 0}),
    [](const ::testing::TestParamInfo<BmpSpec>& i) { return std::string(i.param.name); });

// Overwrites four bytes in little-endian order without changing the length. The string must
// already reach at + 4.
void set32(std::string& f, std::size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) f[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void set16(std::string& f, std::size_t at, unsigned v) {
  f[at] = static_cast<char>(v & 0xFF);
  f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Offsets in a file with the 14-byte header and a 40-byte information header.
constexpr std::size_t kOffBits = 10, kInfo = 14, kWidth = 18, kHeight = 22, kPlanes = 26, kBpp = 28,
                      kCompression = 30, kClrUsed = 46;

// spoil edits the string in place and may shorten it; name labels a failure in the trace.
struct Broken {
  const char* name;
  std::function<void(std::string&)> spoil;
};

// The good file has 14 + 40 + 1024 + 24 = 1102 bytes: two headers, 256 table entries of four
// bytes, and three rows of five pixels padded to eight bytes.
TEST(BmpRefuse, TruncatedOrInconsistentFilesGiveNoBitmap) {
  const std::string good = make_bmp(BmpSpec{"bpp8", 8, Header::Info, false, false, 0});
  // Each entry spoils one property of the good file. Cutting at kInfo + 40 + 100 = 154 bytes, for
  // example, leaves 25 of the 256 table entries, and dropping one byte leaves the last row
  // incomplete. The case of a 124-byte header also cuts the file to 114 bytes, so that the header
  // really runs past the end.
  const Broken cases[] = {
      {"empty", [](std::string& f) { f.clear(); }},
      {"shorter than the file header", [](std::string& f) { f.resize(10); }},
      {"ends inside the information header", [](std::string& f) { f.resize(kInfo + 20); }},
      {"ends inside the colour table", [](std::string& f) { f.resize(kInfo + 40 + 100); }},
      {"last row one byte short", [](std::string& f) { f.pop_back(); }},
      {"bits offset past the end", [](std::string& f) { set32(f, kOffBits, 0x7FFFFFF0u); }},
      {"bits offset inside the header", [](std::string& f) { set32(f, kOffBits, 20); }},
      {"unknown header size", [](std::string& f) { set32(f, kInfo, 20); }},
      {"header size past the end", [&](std::string& f) { set32(f, kInfo, 124); f.resize(kInfo + 100); }},
      {"zero width", [](std::string& f) { set32(f, kWidth, 0); }},
      {"negative width", [](std::string& f) { set32(f, kWidth, static_cast<unsigned>(-5)); }},
      {"zero height", [](std::string& f) { set32(f, kHeight, 0); }},
      {"absurd width", [](std::string& f) { set32(f, kWidth, 1000000); }},
      {"absurd height", [](std::string& f) { set32(f, kHeight, 0x7FFFFFFF); }},
      {"most negative height", [](std::string& f) { set32(f, kHeight, 0x80000000u); }},
      {"two planes", [](std::string& f) { set16(f, kPlanes, 2); }},
      {"seven bits per pixel", [](std::string& f) { set16(f, kBpp, 7); }},
      {"run-length compression", [](std::string& f) { set32(f, kCompression, BI_RLE8); }},
      {"bit fields at 8 bits", [](std::string& f) { set32(f, kCompression, BI_BITFIELDS); }},
      {"more colours than the depth has", [](std::string& f) { set32(f, kClrUsed, 300); }},
      {"pixels bigger than the file", [](std::string& f) { set32(f, kWidth, 4000); set32(f, kHeight, 4000); }},
  };
  testsupport::TempProgram prog;
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps one kind of damage from hiding another.
    std::string f = good;
    c.spoil(f);
    prog.write("bad.bmp", f);
    HANDLE h = LoadImageA(nullptr, (prog.game_dir() + "bad.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_EQ(h, nullptr);
    // Releases a bitmap that was loaded against expectation, so the remaining cases can go on.
    if (h) DeleteObject(h);
  }
  // The untouched file loads, so the refusals above come from the damage.
  prog.write("good.bmp", good);
  HANDLE h = LoadImageA(nullptr, (prog.game_dir() + "good.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  EXPECT_NE(h, nullptr);
  DeleteObject(h);
  EXPECT_EQ(LoadImageA(nullptr, (prog.game_dir() + "missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
            nullptr);
}

// 24-bit files have no colour table, so the two differ only in their header part and the sizes and
// offsets that follow from it.
TEST(BmpRead, CoreHeaderTwinLoadsTheSamePixels) {
  testsupport::TempProgram prog;
  prog.write("info.bmp", make_bmp(BmpSpec{"i", 24, Header::Info, false, false, 0}));
  prog.write("core.bmp", make_bmp(BmpSpec{"c", 24, Header::Core, false, false, 0}));
  std::vector<COLORREF> seen[2];
  const char* names[2] = {"info.bmp", "core.bmp"};
  for (int i = 0; i < 2; ++i) {
    auto bm = static_cast<HBITMAP>(LoadImageA(nullptr, (prog.game_dir() + names[i]).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // Both lists are filled in the same row order, 15 values each, so they can be compared as a
    // whole.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) seen[i].push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
  EXPECT_EQ(seen[0], seen[1]);
}

TEST(BmpRead, SizeRequestStretchesToNearestPixel) {
  testsupport::TempProgram prog;
  prog.write("p.bmp", make_bmp(BmpSpec{"p", 24, Header::Info, false, false, 0}));
  // The request for 10 x 6 is exactly twice the 5 x 3 picture, so each source pixel should cover a
  // 2 x 2 block.
  auto bm = static_cast<HBITMAP>(LoadImageA(nullptr, (prog.game_dir() + "p.bmp").c_str(), IMAGE_BITMAP, 10, 6, LR_LOADFROMFILE));
  ASSERT_NE(bm, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  BmpSpec s{"p", 24, Header::Info, false, false, 0};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      // Integer halving finds the source pixel: x = 6 and x = 7 both come from column 3.
      const Rgb& c = kColours[index_at(s, x / 2, y / 2)];
      EXPECT_EQ(GetPixel(dc, x, y), RGB(c.r, c.g, c.b));
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}

}  // namespace
