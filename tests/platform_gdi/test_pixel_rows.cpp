// The vector loops of row fills and keyed blits, every width this processor
// runs, against a pixel-by-pixel reference: odd widths, one-pixel sprites,
// sprites with and without key pixels, clipping at each edge of the
// destination, rows at every alignment.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/pixel_rows.h"
#include "gdi_canvas.h"
#include "platform/pixel_fill.h"

namespace {

using gditest::Canvas;

// Runs `body` once with the loops of every width, then goes back to the
// widest.
template <class F>
void each_width(F&& body) {
  for (int width = 0; width <= platform::pixel_rows_widest(); ++width) {
    SCOPED_TRACE("vector width " + std::to_string(width));
    platform::pixel_rows_use(width);
    body();
  }
  platform::pixel_rows_use(platform::pixel_rows_widest());
}

TEST(PixelRows, FillsEqualThePlainFill) {
  const std::uint16_t guard = 0xAAAA, value = 0x1234;
  each_width([&] {
    for (std::size_t n : {1u, 7u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 511u, 512u, 1024u})
      for (std::size_t at = 0; at < 4; ++at) {
        std::vector<std::uint16_t> row(n + 40, guard), want = row;
        platform::fill_pixels(row.data() + at, n, value);
        std::fill_n(want.begin() + static_cast<std::ptrdiff_t>(at), n, value);
        ASSERT_EQ(row, want) << n << " pixels at " << at;
      }
  });
}

// A rectangle of rows: every width from one pixel (the short rows set in
// place) to past a vector's length, at every alignment, with the pixels
// beside, above and below it and between its rows left alone.
TEST(PixelRows, RectangleFillsEqualThePlainFill) {
  const std::uint16_t guard = 0xAAAA, value = 0x5A3C;
  constexpr int kPitch = 80, kRows = 5;
  each_width([&] {
    for (std::size_t n = 1; n <= 40; ++n)
      for (std::size_t at = 0; at < 4; ++at) {
        std::vector<std::uint16_t> px(static_cast<std::size_t>(kPitch) * (kRows + 2), guard), want = px;
        platform::fill_pixel_rows(px.data() + kPitch + at, kPitch, n, kRows, value);
        for (int y = 1; y <= kRows; ++y)
          std::fill_n(want.begin() + static_cast<std::ptrdiff_t>(y * kPitch + at), n, value);
        ASSERT_EQ(px, want) << n << " pixels at " << at;
      }
  });
}

struct SpriteCase {
  const char* name;
  int w, h;    // the sprite
  int x, y;    // where it goes on the 48 x 24 destination
  bool keyed;  // whether it has pixels of the key
};

TEST(PixelRows, KeyedBlitsEqualThePlainCopy) {
  const COLORREF key = RGB(255, 0, 255);
  const std::uint16_t key565 = 0xF81F;
  const SpriteCase cases[] = {
      {"one pixel", 1, 1, 5, 5, false},
      {"one key pixel", 1, 1, 5, 5, true},
      {"3 x 2", 3, 2, 4, 4, true},
      {"15 wide", 15, 3, 2, 2, true},
      {"16 x 16", 16, 16, 7, 3, true},
      {"16 x 16 without key", 16, 16, 7, 3, false},
      {"17 wide", 17, 4, 1, 1, true},
      {"31 wide", 31, 2, 3, 9, true},
      {"32 wide", 32, 5, 0, 0, true},
      {"33 wide", 33, 5, 6, 7, true},
      {"40 wide, no key", 40, 3, 1, 2, false},
      {"47 wide", 47, 6, 1, 10, true},
      {"cut at the left", 20, 6, -7, 3, true},
      {"cut at the top", 20, 6, 4, -4, true},
      {"cut at the right", 33, 6, 30, 3, true},
      {"cut at the bottom", 20, 9, 4, 19, true},
      {"cut on every side", 64, 30, -8, -3, true},
  };
  each_width([&] {
    for (const SpriteCase& c : cases) {
      SCOPED_TRACE(c.name);
      Canvas src(c.w, c.h), dst(48, 24);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          src.at(x, y) = c.keyed && (x * 7 + y * 3) % 4 == 0 ? key565 : static_cast<std::uint16_t>(1 + x * 37 + y * 501);
      for (int y = 0; y < dst.h; ++y)
        for (int x = 0; x < dst.w; ++x) dst.at(x, y) = static_cast<std::uint16_t>(0x8000 + x + y * 64);
      std::vector<std::uint16_t> want = dst.pixels();
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const int tx = c.x + x, ty = c.y + y;
          if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h || src.at(x, y) == key565) continue;
          want[static_cast<std::size_t>(ty * dst.w + tx)] = src.at(x, y);
        }
      ASSERT_TRUE(TransparentBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, 0, 0, c.w, c.h, key));
      EXPECT_EQ(dst.pixels(), want);
    }
  });
}

}  // namespace
