// PNG frame dumps and golden-frame comparison.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/headless.h"
#include "support/golden.h"

namespace {

namespace fs = std::filesystem;
using platform::Image16;

// Owns one folder for as long as the object lives and removes it with its contents afterwards, so
// a test need not clean up after a failed ASSERT.
class TempDir {
 public:
  // Never /tmp itself when the folder cannot be made: it is removed whole.
  TempDir() {
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char tmpl[] = "/tmp/morvel-fe-XXXXXX";
    // Throwing from the constructor means the destructor never runs, so remove_all is not reached
    // with a path that was not created.
    if (mkdtemp(tmpl) == nullptr) throw std::runtime_error(std::string("no folder for the test: ") + std::strerror(errno));
    path_ = tmpl;
  }
  ~TempDir() {
    // The error_code form reports a failed removal without throwing, as a destructor must not
    // throw.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that can't be opened reads as an empty string.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::string& bytes) {
  // Truncating matters where a name is used again: a shorter file would otherwise keep the tail of
  // the longer one. The stream closes on return, so the bytes are there for the next reader.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A small picture with bars, a gradient and a diagonal: enough structure
// that a shifted or mis-coloured pixel shows.
Image16 pattern(int w, int h) {
  // Width and height must each be at least 2, because the gradient divides by w - 1 and h - 1.
  Image16 img(w, h);
  const std::uint16_t bars[] = {0xFFFF, 0xFFE0, 0x07FF, 0x07E0, 0xF81F, 0xF800, 0x001F, 0x0000};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The diagonal wins over both halves. Above the middle, x * 8 / w picks the bar: at width
      // 20, columns 0 to 2 give bar 0 and column 19 gives bar 7. Below it, red runs from 0 to 31
      // across, green grows downwards towards 63, and blue stays at 16.
      if (x == y) img.at(x, y) = 0xFFFF;
      else if (y < h / 2) img.at(x, y) = bars[x * 8 / w];
      else img.at(x, y) = static_cast<std::uint16_t>((x * 31 / (w - 1)) << 11 | (y * 63 / (h - 1)) << 5 | 0x10);
    }
  return img;
}

TEST(Png, EveryRgb565ValueSurvivesAWriteAndRead) {
  TempDir dir;
  // 256 x 256 is 65536 pixels, one for each 16-bit value, so the widening to 8 bits and the way
  // back must lose nothing.
  Image16 all(256, 256);
  for (int i = 0; i < 65536; ++i) all.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
  std::string error;
  ASSERT_TRUE(platform::write_png(dir.file("all.png"), all.surface(), &error)) << error;
  Image16 back;
  ASSERT_TRUE(platform::read_png(dir.file("all.png"), back, &error)) << error;
  EXPECT_TRUE(platform::compare_pixels(all, back).equal());
  // The written picture is plain 8-bit RGB: white is 255, 255, 255.
  EXPECT_EQ(platform::rgb565_to_rgb888(0xFFFF), 0xFFFFFFu);
  // Red 31 has to become 255; a plain shift by three would stop at 248.
  EXPECT_EQ(platform::rgb565_to_rgb888(0xF800), 0xFF0000u);
}

// ---- PNG files from other writers: filters, palettes, grey ----

void put_u32(std::string& s, std::uint32_t v) {
  // PNG stores numbers with the high byte first: 0x01020304 is written as 01 02 03 04.
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift);
}
void put_chunk(std::string& s, const char* type, const std::string& data) {
  put_u32(s, static_cast<std::uint32_t>(data.size()));
  // The length counts the data alone, but the CRC covers the four type bytes and the data, so the
  // two are joined before the sum is taken.
  std::string body = std::string(type, 4) + data;
  s += body;
  put_u32(s, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}
// PNG's Paeth predictor: the neighbour closest to a + b - c, with ties going to a, then b. For a =
// 10, b = 20, c = 15 the target is 15, so the distances are 5, 5 and 0 and c is chosen.
int paeth(int a, int b, int c) {
  int p = a + b - c, pa = abs(p - a), pb = abs(p - b), pc = abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}
// Samples `rows` (each `bpp` bytes a pixel) filtered with `filters[y]`.
std::string make_png(int w, int colour, int bpp, const std::vector<std::string>& rows,
                     const std::vector<int>& filters, const std::string& palette = "") {
  // Rows must be equally long, since the row above is read at the same index, and filters needs
  // one entry from 0 to 4 for each row. The filter number is written in front of its row.
  std::string raw;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    raw += static_cast<char>(filters[y]);
    for (std::size_t i = 0; i < rows[y].size(); ++i) {
      int x = static_cast<unsigned char>(rows[y][i]);
      // The left neighbour is the same sample one pixel back, hence bpp bytes, and neighbours
      // outside the picture count as 0. They are taken from the unfiltered rows, which is what a
      // reader has restored by then.
      int a = i >= static_cast<std::size_t>(bpp) ? static_cast<unsigned char>(rows[y][i - bpp]) : 0;
      int b = y ? static_cast<unsigned char>(rows[y - 1][i]) : 0;
      int c = y && i >= static_cast<std::size_t>(bpp) ? static_cast<unsigned char>(rows[y - 1][i - bpp]) : 0;
      // Indexed by PNG filter type: none, left, up, average, Paeth. The average is taken in int,
      // so 200 and 100 give 150 rather than wrapping at 256.
      int pred[] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
      // Differences wrap modulo 256: sample 9 with prediction 40 is stored as 225, and 225 + 40 =
      // 265 comes back as 9.
      raw += static_cast<char>((x - pred[filters[y]]) & 0xFF);
    }
  }
  // compressBound gives the largest possible size; compress then sets len to the real one and the
  // buffer is cut to it.
  uLongf len = compressBound(static_cast<uLong>(raw.size()));
  std::string z(len, '\0');
  compress(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  z.resize(len);
  std::string png = "\x89PNG\r\n\x1A\n";
  std::string ihdr;
  put_u32(ihdr, static_cast<std::uint32_t>(w));
  put_u32(ihdr, static_cast<std::uint32_t>(rows.size()));
  // Bit depth 8 and the colour type, followed by zeros for the compression, filter and interlace
  // methods.
  ihdr += std::string("\x08", 1) + static_cast<char>(colour) + std::string(3, '\0');
  put_chunk(png, "IHDR", ihdr);
  if (!palette.empty()) put_chunk(png, "PLTE", palette);
  // The length is given because the text holds a zero byte after the keyword, where a plain C
  // string would end.
  put_chunk(png, "tEXt", std::string("Comment\0ancillary chunks are skipped", 36));
  put_chunk(png, "IDAT", z.substr(0, z.size() / 2));  // picture data may span chunks
  put_chunk(png, "IDAT", z.substr(z.size() / 2));
  put_chunk(png, "IEND", "");
  return png;
}

TEST(Png, ReadsEveryRowFilterPaletteAndGreyForms) {
  TempDir dir;
  // RGB with alpha, one row per filter type.
  std::vector<std::string> rows;
  for (int y = 0; y < 5; ++y) {
    std::string row;
    for (int x = 0; x < 3; ++x) row += {static_cast<char>(40 * x + 9 * y), static_cast<char>(250 - 30 * y), static_cast<char>(17 * x * y), '\x7F'};
    rows.push_back(row);
  }
  // Colour type 6 has four bytes a pixel. The five rows use filters 0 to 4 in turn, so the last
  // four are predicted from a neighbour.
  spit(dir.file("rgba.png"), make_png(3, 6, 4, rows, {0, 1, 2, 3, 4}));
  Image16 img;
  std::string error;
  ASSERT_TRUE(platform::read_png(dir.file("rgba.png"), img, &error)) << error;
  ASSERT_EQ(img.width, 3);
  ASSERT_EQ(img.height, 5);
  // The expected colours leave out the alpha of 0x7F: it is dropped, not blended.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(img.at(x, y), platform::rgb888_to_rgb565(static_cast<std::uint8_t>(40 * x + 9 * y), static_cast<std::uint8_t>(250 - 30 * y),
                                                         static_cast<std::uint8_t>(17 * x * y)))
          << x << "," << y;

  // The lengths are explicit because the colours contain zero bytes. Index 0 is red and index 1 is
  // blue.
  std::string palette = std::string("\xFF\x00\x00", 3) + std::string("\x00\x00\xFF", 3);
  // The first row uses Paeth with no row above it, where b and c are 0 and the prediction comes
  // down to the left neighbour.
  spit(dir.file("pal.png"), make_png(2, 3, 1, {std::string("\x00\x01", 2), std::string("\x01\x00", 2)}, {4, 2}, palette));
  ASSERT_TRUE(platform::read_png(dir.file("pal.png"), img, &error)) << error;
  EXPECT_EQ(img.pixels, (std::vector<std::uint16_t>{0xF800, 0x001F, 0x001F, 0xF800}));

  // Grey with alpha, two bytes a pixel: white with alpha 0, then black with alpha 255. The white
  // pixel stays white, so alpha has no say here either.
  spit(dir.file("grey.png"), make_png(2, 4, 2, {std::string("\xFF\x00\x00\xFF", 4)}, {1}));
  ASSERT_TRUE(platform::read_png(dir.file("grey.png"), img, &error)) << error;
  EXPECT_EQ(img.pixels, (std::vector<std::uint16_t>{0xFFFF, 0x0000}));

  // A palette index past the palette is refused.
  spit(dir.file("badpal.png"), make_png(1, 3, 1, {std::string("\x05", 1)}, {0}, palette));
  EXPECT_FALSE(platform::read_png(dir.file("badpal.png"), img, &error));
}

TEST(Png, RefusesBrokenFilesAndLeavesThePictureAlone) {
  TempDir dir;
  Image16 src = pattern(16, 8);
  ASSERT_TRUE(platform::write_png(dir.file("good.png"), src.surface()));
  const std::string good = slurp(dir.file("good.png"));

  std::string bad_crc = good;
  // After 8 signature bytes, 4 of length, 4 of type and 4 of width, byte 20 is the first byte of
  // the height.
  bad_crc[20] ^= 0x01;  // inside the header chunk
  std::string bad_data = good;
  // The end chunk takes the last 12 bytes and the CRC before it 4, so 20 from the end falls in the
  // chunk data before that CRC.
  bad_data[good.size() - 20] ^= 0x55;  // inside the picture data, CRC now wrong too
  std::string long_chunk = good;
  // Byte 8 is the high byte of the first chunk's length, which grows from 0x0000000D to
  // 0x7F00000D.
  long_chunk[8] = '\x7F';  // the header chunk claims to run past the end
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a png", "GIF89a and more bytes to make it long enough"},
      {"signature only", good.substr(0, 8)},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the data", good.substr(0, good.size() - 30)},
      {"no end chunk", good.substr(0, good.size() - 12)},
      {"bad header crc", bad_crc},
      {"bad data", bad_data},
      {"chunk past the end", long_chunk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spit(dir.file("bad.png"), c.bytes);
    // A known size and fill, so that a reader which touches the picture before the whole file has
    // passed its checks is caught.
    Image16 out(2, 2, 0xABCD);
    std::string error;
    EXPECT_FALSE(platform::read_png(dir.file("bad.png"), out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.pixels[0], 0xABCD);
  }
  Image16 out;
  std::string error;
  EXPECT_FALSE(platform::read_png(dir.file("missing.png"), out, &error));
  // The message has to name the file that could not be read.
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  // write_png does not create missing folders, unlike the golden update further down.
  EXPECT_FALSE(platform::write_png(dir.file("no/such/folder/x.png"), src.surface(), &error));
}

TEST(Png, CropClipsToTheSurface) {
  Image16 src = pattern(16, 8);
  // From (12,6) a 16x8 picture has 4 columns and 2 rows left, so the 10x10 request shrinks to 4x2.
  Image16 c = platform::crop(src.surface(), 12, 6, 10, 10);
  ASSERT_EQ(c.width, 4);
  ASSERT_EQ(c.height, 2);
  EXPECT_EQ(c.at(0, 0), src.at(12, 6));
  EXPECT_EQ(c.at(3, 1), src.at(15, 7));
  // Column 16 is just past the right edge, so nothing is left and the width is 0.
  EXPECT_EQ(platform::crop(src.surface(), 16, 0, 4, 4).width, 0);
  // Columns -2 and -1 fall away, which leaves 2 of the 4 asked for; the crop is not shifted to
  // keep its size.
  EXPECT_EQ(platform::crop(src.surface(), -2, -2, 4, 4).width, 2);
}

TEST(Png, HeadlessDumpWritesTheLastFrame) {
  TempDir dir;
  // Used directly and never installed, so there is no shared backend or clock to put back.
  platform::HeadlessBackend b;
  Image16 frame = pattern(32, 16);
  b.present(frame.surface());
  ASSERT_TRUE(b.dump_png(dir.file("frame.png")));
  Image16 back;
  ASSERT_TRUE(platform::read_png(dir.file("frame.png"), back));
  EXPECT_TRUE(platform::compare_pixels(frame, back).equal());
}

// ---- golden frames ----

class Golden : public ::testing::Test {
 protected:
  // Clears the switch even after a failed ASSERT; left on, it would make later comparisons rewrite
  // their goldens.
  void TearDown() override { unsetenv("MORVEL_UPDATE_GOLDENS"); }
  TempDir dir_;
  std::string golden() const { return dir_.file("g.png"); }
  // The folder is not created here, so the matcher has to make it when it first writes a failure
  // picture.
  std::string out() const { return dir_.file("out"); }
  bool exists(const std::string& name) const { return fs::exists(fs::path(out()) / name); }
};

TEST_F(Golden, MatchPassesAndWritesNothing) {
  Image16 img = pattern(20, 10);
  ASSERT_TRUE(platform::write_png(golden(), img.surface()));
  EXPECT_TRUE(testsupport::match_golden_file(img, golden(), out(), "case"));
  EXPECT_FALSE(exists("case.actual.png"));
  EXPECT_FALSE(exists("case.diff.png"));
}

TEST_F(Golden, MismatchWritesActualAndDiff) {
  Image16 img = pattern(20, 10);
  ASSERT_TRUE(platform::write_png(golden(), img.surface()));
  Image16 changed = img;
  changed.at(7, 3) = 0x1234;
  changed.at(2, 9) = 0x4321;
  ::testing::AssertionResult r = testsupport::match_golden_file(changed, golden(), out(), "case");
  ASSERT_FALSE(r);
  // Pixels are compared row by row, so (7,3) comes before (2,9) although its column is further
  // right.
  EXPECT_NE(std::string(r.message()).find("2 pixels differ, first at (7, 3)"), std::string::npos) << r.message();

  Image16 actual, diff;
  ASSERT_TRUE(platform::read_png((fs::path(out()) / "case.actual.png").string(), actual));
  EXPECT_TRUE(platform::compare_pixels(changed, actual).equal());
  ASSERT_TRUE(platform::read_png((fs::path(out()) / "case.diff.png").string(), diff));
  ASSERT_EQ(diff.width, 20);
  // Red marks exactly the changed pixels. The pattern has a 0xF800 bar of its own (columns 13 and
  // 14 at this width), so matching pixels can't simply be copied into the diff.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(diff.at(x, y) == 0xF800, (x == 7 && y == 3) || (x == 2 && y == 9)) << x << "," << y;

  // Once the picture is right again the old failure pictures go.
  EXPECT_TRUE(testsupport::match_golden_file(img, golden(), out(), "case"));
  EXPECT_FALSE(exists("case.actual.png"));
  EXPECT_FALSE(exists("case.diff.png"));
}

TEST_F(Golden, SizeMismatchAndMissingGoldenFailWithTheActualPicture) {
  Image16 img = pattern(20, 10);
  ASSERT_TRUE(platform::write_png(golden(), img.surface()));
  ::testing::AssertionResult r = testsupport::match_golden_file(pattern(21, 10), golden(), out(), "size");
  ASSERT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("21x10, golden 20x10"), std::string::npos) << r.message();
  EXPECT_TRUE(exists("size.actual.png"));
  // Pictures of different sizes have no pixel pairs to compare, so just the actual picture is
  // written.
  EXPECT_FALSE(exists("size.diff.png"));

  // A missing golden is a failure, not a silent pass, and the message tells how to create it.
  r = testsupport::match_golden_file(img, dir_.file("none.png"), out(), "none");
  ASSERT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("MORVEL_UPDATE_GOLDENS=1"), std::string::npos);
  EXPECT_TRUE(exists("none.actual.png"));
}

TEST_F(Golden, UpdateSwitchRewritesTheGolden) {
  Image16 img = pattern(20, 10);
  setenv("MORVEL_UPDATE_GOLDENS", "1", 1);
  // Neither folder exists yet, so the update has to create them.
  std::string path = dir_.file("new/sub/g.png");
  EXPECT_TRUE(testsupport::match_golden_file(img, path, out(), "upd"));
  unsetenv("MORVEL_UPDATE_GOLDENS");
  // With the switch off again this is a real comparison, which shows that the file was written;
  // the changed pixel below shows that it can still fail.
  EXPECT_TRUE(testsupport::match_golden_file(img, path, out(), "upd"));
  img.at(0, 0) = 0x0001;
  EXPECT_FALSE(testsupport::match_golden_file(img, path, out(), "upd"));
}

// The checked-in golden of the pattern: PNGs under tests/golden/ read back
// through the same path the frame tests use.
TEST_F(Golden, CheckedInGoldenMatches) {
  // The pattern sits at (8,8) in a larger black frame, so a wrong offset in the compared rectangle
  // would bring black into the picture.
  Image16 frame(64, 40, 0x0000);
  Image16 p = pattern(48, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 48; ++x) frame.at(8 + x, 8 + y) = p.at(x, y);
  EXPECT_TRUE(testsupport::MatchesGolden(frame.surface(), 8, 8, 48, 24, "fe_pattern"));
}

}  // namespace
