// The content tools' picture writer: what it writes, the layer's reader
// reads back pixel for pixel, in both forms and at odd widths (row padding).
#include <gtest/gtest.h>

#include "bmp_write.h"
#include "platform/win32.h"
#include "support/temp_program.h"

namespace {

// Writes one colour pattern as a 24-bit and as an 8-bit BMP, loads each file through LoadImageA
// and compares it pixel by pixel with the function that made the pattern; a second test feeds the
// writers input they must refuse. Colours cross from tools::Rgb, with red in the high byte, to
// COLORREF, with red in the low byte, so 0xFF0000 is compared as 0x0000FF.
COLORREF as_colorref(tools::Rgb c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

void expect_picture(const std::string& file, int w, int h, const std::function<tools::Rgb(int, int)>& colour) {
  auto bm = static_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
  // picture.
  ASSERT_NE(bm, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bm, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmWidth, w);
  EXPECT_EQ(info.bmHeight, h);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(GetPixel(dc, x, y), as_colorref(colour(x, y))) << x << "," << y;
  // The bitmap must be out of the DC before DeleteObject, which fails on a selected one.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}

// Colours that survive RGB565 exactly: channels of the 5- and 6-bit grid.
const std::vector<tools::Rgb> kColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x840084};

TEST(BmpWrite, TrueColourAndIndexedReadBack) {
  testsupport::TempProgram prog;
  // BMP rows are padded to four bytes: at 24 bits these widths need 1, 3, 1 and 0 bytes of
  // padding, at 8 bits 3, 1, 3 and 0.
  for (int w : {1, 3, 5, 8}) {
    SCOPED_TRACE(w);
    const int h = 3;
    std::vector<tools::Rgb> rgb;
    std::vector<std::uint8_t> idx;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The step of 2 per row makes neighbouring rows differ even at width 1 (indices 0, 2, 4),
        // so rows read back in the wrong order would show.
        idx.push_back(static_cast<std::uint8_t>((x + 2 * y) % kColours.size()));
        rgb.push_back(kColours[idx.back()]);
      }
    auto colour = [&](int x, int y) { return kColours[static_cast<std::size_t>((x + 2 * y)) % kColours.size()]; };
    std::string err;
    ASSERT_TRUE(tools::write_file_atomic(prog.dir() + "pics/a24.bmp", tools::bmp24_bytes(w, h, rgb), &err)) << err;
    ASSERT_TRUE(tools::write_file_atomic(prog.dir() + "pics/a8.bmp", tools::bmp8_bytes(w, h, idx, kColours), &err)) << err;
    EXPECT_FALSE(prog.exists("pics/a24.bmp.tmp"));
    expect_picture(prog.game_dir() + "pics\\a24.bmp", w, h, colour);
    expect_picture(prog.game_dir() + "pics\\a8.bmp", w, h, colour);
  }
}

TEST(BmpWrite, RefusesInconsistentInput) {
  EXPECT_THROW(tools::bmp24_bytes(2, 2, {0, 0, 0}), std::invalid_argument);
  // Index 3 lies outside a palette of two colours.
  EXPECT_THROW(tools::bmp8_bytes(1, 1, {3}, {0, 0}), std::invalid_argument);
  EXPECT_THROW(tools::bmp24_bytes(0, 1, {}), std::invalid_argument);
  std::string err;
  EXPECT_FALSE(tools::write_file_atomic("/proc/no-such-folder/x.bmp", {1}, &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
