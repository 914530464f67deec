// Raster operations pixel for pixel, monochrome conversions, the colour-key
// blits, stretching and clipping by region.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gdi/gdi_internal.h"
#include "gdi_canvas.h"

using namespace gditest;

namespace {

// Runs one GDI call at a time on very small bitmaps and compares the raw 16-bit pixels, row by
// row, with values written out by hand or computed from a formula. Canvas supplies a context and
// direct access to its pixels; monochrome bitmaps are selected into memory contexts and read back
// through GetPixel or a further blit. Pixels outside the target area are compared too, so a stray
// write fails. The key blit is done twice, once composed of plain blits and once by
// TransparentBlt, and both must give the same picture. The last tests cover regions, clipping and
// colour conversion.
struct RopCase {
  const char* name;
  DWORD rop;
  // Works on RGB565 values widened to unsigned, so a complement also sets bits above the low 16;
  // the test cuts them off.
  std::function<unsigned(unsigned p, unsigned s, unsigned d)> expect;
};

TEST(Raster, EveryOperationCombinesPatternSourceAndDestination) {
  // S and D hold all four pairings of a source bit with a destination bit, so operations on the
  // two give different results: SRCAND yields 0x1230 and SRCERASE 0x480C.
  const std::uint16_t P = kMagenta, S = 0x5A3C, D = 0x33F0;
  // Bits 16 to 23 of a raster operation are its truth table, indexed by pattern, source and
  // destination as a three-bit number. For 0xB8 entries 3, 4, 5 and 7 are set: pattern 1, source 0
  // gives 1 whatever the destination, while pattern 1, source 1, destination 0 (entry 6) gives 0.
  const RopCase cases[] = {
      {"SRCCOPY", SRCCOPY, [](unsigned, unsigned s, unsigned) { return s; }},
      {"SRCAND", SRCAND, [](unsigned, unsigned s, unsigned d) { return s & d; }},
      {"SRCPAINT", SRCPAINT, [](unsigned, unsigned s, unsigned d) { return s | d; }},
      {"SRCINVERT", SRCINVERT, [](unsigned, unsigned s, unsigned d) { return s ^ d; }},
      {"SRCERASE", SRCERASE, [](unsigned, unsigned s, unsigned d) { return s & ~d; }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](unsigned, unsigned s, unsigned) { return ~s; }},
      {"NOTSRCERASE", NOTSRCERASE, [](unsigned, unsigned s, unsigned d) { return ~(s | d); }},
      {"MERGECOPY", MERGECOPY, [](unsigned p, unsigned s, unsigned) { return p & s; }},
      {"MERGEPAINT", MERGEPAINT, [](unsigned, unsigned s, unsigned d) { return ~s | d; }},
      {"PATCOPY", PATCOPY, [](unsigned p, unsigned, unsigned) { return p; }},
      {"PATPAINT", PATPAINT, [](unsigned p, unsigned s, unsigned d) { return p | ~s | d; }},
      {"PATINVERT", PATINVERT, [](unsigned p, unsigned, unsigned d) { return p ^ d; }},
      {"DSTINVERT", DSTINVERT, [](unsigned, unsigned, unsigned d) { return ~d; }},
      {"BLACKNESS", BLACKNESS, [](unsigned, unsigned, unsigned) { return 0u; }},
      {"WHITENESS", WHITENESS, [](unsigned, unsigned, unsigned) { return 0xFFFFu; }},
      // A table without a shortcut: where the source is 1 the destination, else the pattern.
      {"DSPDxax", 0x00B8074Au, [](unsigned p, unsigned s, unsigned d) { return (s & d) | (~s & p); }},
  };
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas src(3, 2, S), dst(3, 2, D);
    // The brush has to be the colour that P holds as RGB565, since the expected values are
    // computed from P.
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    // The blit starts at column 1, which keeps column 0 as a guard that must still hold D.
    ASSERT_TRUE(BitBlt(dst.dc, 1, 0, 2, 2, src.dc, 0, 0, c.rop));
    SelectObject(dst.dc, old);
    DeleteObject(brush);
    // The cast drops the upper half a complement leaves: ~0x5A3C is 0xFFFFA5C3 and becomes 0xA5C3.
    std::uint16_t want = static_cast<std::uint16_t>(c.expect(P, S, D));
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(dst.at(0, y), D) << "outside the blit";
      EXPECT_EQ(dst.at(1, y), want);
      EXPECT_EQ(dst.at(2, y), want);
    }
  }
}

TEST(Raster, PatBltRefusesOperationsThatNeedASource) {
  Canvas c(2, 2, kRed);
  // The refused call must also leave the red pixels alone, or the inversion that follows would not
  // end at the complement of red.
  EXPECT_FALSE(PatBlt(c.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_TRUE(PatBlt(c.dc, 0, 0, 2, 2, DSTINVERT));
  EXPECT_EQ(c.at(1, 1), static_cast<std::uint16_t>(~kRed));
}

// A monochrome bitmap from rows of '#' (1, white) and '.' (0, black).
HBITMAP mono_from(const std::vector<std::string>& rows) {
  int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  // CreateBitmap wants rows padded to 16 bits, so two pixels still take two bytes. The leftmost
  // pixel is the highest bit: "#." is stored as 0x80 and ".#" as 0x40. The first row sets the
  // width, so there must be at least one row and the others must be as long.
  int stride = ((w + 15) / 16) * 2;
  std::vector<unsigned char> bits(static_cast<std::size_t>(stride * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
        bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
  return CreateBitmap(w, h, 1, 1, bits.data());
}

TEST(Raster, MonochromeSourceTakesTextAndBackgroundColours) {
  HBITMAP mono = mono_from({"#.", ".#"});
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  Canvas dst(2, 2, kGreen);
  // The two colours are read from the destination context; those of the monochrome context play no
  // part.
  SetTextColor(dst.dc, RGB(255, 0, 0));  // 0 bits
  SetBkColor(dst.dc, RGB(0, 0, 255));    // 1 bits
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, mdc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint16_t>{kBlue, kRed, kRed, kBlue}));
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mono);
}

TEST(Raster, ColourSourceBecomesOneWhereItHasTheSourceBackgroundColour) {
  Canvas src(3, 1);
  src.at(0, 0) = kMagenta;
  src.at(1, 0) = kRed;
  src.at(2, 0) = kMagenta;
  // For a colour to monochrome blit it is the source context whose background colour is compared,
  // so it is set on src and not on the mask's context.
  SetBkColor(src.dc, RGB(255, 0, 255));
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  ASSERT_TRUE(BitBlt(mdc, 0, 0, 3, 1, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mdc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mdc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mdc, 2, 0), RGB(255, 255, 255));
  // A bitmap made compatible with a monochrome context is monochrome too.
  HBITMAP again = CreateCompatibleBitmap(mdc, 4, 4);
  BITMAP info{};
  GetObjectA(again, sizeof(info), &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(again);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mono);
}

// The game's colour-key blit built from plain blits and a monochrome mask:
// black keys take the SRCAND/SRCPAINT pair, other keys SRCINVERT/SRCAND/SRCINVERT.
void keyed_blit_by_mask(HDC dst, int x, int y, HDC src, int w, int h, COLORREF key) {
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HDC mdc = CreateCompatibleDC(dst);
  HGDIOBJ old = SelectObject(mdc, mask);
  // With black text and a white background the mask expands to all ones over key pixels and zeros
  // elsewhere. A program's own colours here would tint the result, so the old ones are kept and
  // put back at the end.
  COLORREF old_text = SetTextColor(dst, 0x2000000);
  COLORREF old_bk = SetBkColor(dst, RGB(255, 255, 255));
  // Must be set before the mask is made: this is the colour whose pixels become 1 in it.
  COLORREF old_src_bk = SetBkColor(src, key);
  BitBlt(mdc, 0, 0, w, h, src, 0, 0, SRCCOPY);
  // Masking off the top byte makes 0x2000000 count as black like plain 0.
  if ((key & 0xFFFFFF) == 0) {
    // The AND keeps the destination under key pixels and clears it under the sprite. The OR then
    // adds the sprite, whose black key pixels change nothing, which is why this shorter pair works
    // for black alone.
    BitBlt(dst, x, y, w, h, mdc, 0, 0, SRCAND);
    BitBlt(dst, x, y, w, h, src, 0, 0, SRCPAINT);
  } else {
    // Under a key pixel the two XORs cancel: green 0x07E0 with key 0xF81F becomes 0xFFFF, the
    // white mask keeps it, and the second XOR gives 0x07E0 again. Elsewhere the mask clears the
    // pixel to 0 and the second XOR leaves the sprite's own value.
    BitBlt(dst, x, y, w, h, src, 0, 0, SRCINVERT);
    BitBlt(dst, x, y, w, h, mdc, 0, 0, SRCAND);
    BitBlt(dst, x, y, w, h, src, 0, 0, SRCINVERT);
  }
  SetBkColor(src, old_src_bk);
  SetBkColor(dst, old_bk);
  SetTextColor(dst, old_text);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mask);
}

// The two key fields name one colour in two forms: `key` is what the blit is told, `key565` what
// the sprite's pixels hold. If they disagreed, no pixel would count as key.
struct KeyCase {
  const char* name;
  COLORREF key;
  std::uint16_t key565;
};

TEST(Raster, ColourKeyLeavesTheDestinationUnderKeyPixels) {
  const KeyCase keys[] = {{"palette black", 0x2000000, kBlack}, {"magenta", RGB(255, 0, 255), kMagenta}};
  for (const KeyCase& k : keys) {
    SCOPED_TRACE(k.name);
    // Sprite: key in the corners, red and blue elsewhere.
    auto sprite = [&](Canvas& s) {
      s.at(0, 0) = k.key565;
      s.at(1, 0) = kRed;
      s.at(0, 1) = kBlue;
      s.at(1, 1) = k.key565;
    };
    // The 2 x 2 sprite goes to (1, 1), so its red pixel lands at (2, 1), index 5, and its blue one
    // at (1, 2), index 7.
    const std::vector<std::uint16_t> want{kGreen, kGreen, kGreen, kGreen, kGreen, kRed,
                                          kGreen, kBlue,  kGreen};
    {
      Canvas src(2, 2), dst(3, 3, kGreen);
      sprite(src);
      keyed_blit_by_mask(dst.dc, 1, 1, src.dc, 2, 2, k.key);
      EXPECT_EQ(dst.pixels(), want) << "mask blit";
    }
    {
      Canvas src(2, 2), dst(3, 3, kGreen);
      sprite(src);
      // TransparentBlt does not depend on the destination's colours.
      SetBkColor(dst.dc, RGB(0, 255, 255));
      SetTextColor(dst.dc, RGB(255, 255, 0));
      ASSERT_TRUE(TransparentBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, 2, 2, k.key));
      EXPECT_EQ(dst.pixels(), want) << "TransparentBlt";
    }
  }
}

struct StretchCase {
  const char* name;
  int dx, dy, dw, dh;  // destination extents as passed
  int sw, sh;
  std::vector<std::uint16_t> want;  // 4 x 4 destination, row-major
};

TEST(Raster, StretchTakesTheNearestPixelAndMirrorsOnNegativeExtents) {
  // Source 4 x 2: columns a b c d on the first row, e f g h on the second.
  const std::uint16_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6, g = 7, h = 8, _ = 0;
  // The nearest pixel is taken at the centre of each destination pixel. Halving 4 x 2 samples
  // columns 0.5 * 2 = 1 and 1.5 * 2 = 3 of row 1, hence f and h and not a and c. With x 4 and
  // width -4 the blit covers columns 3 down to 0, so a ends up at column 3.
  const StretchCase cases[] = {
      {"up 2 x 2 to 4 x 4", 0, 0, 4, 4, 2, 2, {a, a, b, b, a, a, b, b, e, e, f, f, e, e, f, f}},
      {"down 4 x 2 to 2 x 1", 0, 0, 2, 1, 4, 2, {f, h, _, _, _, _, _, _, _, _, _, _, _, _, _, _}},
      {"mirrored across", 4, 0, -4, 2, 4, 2, {d, c, b, a, h, g, f, e, _, _, _, _, _, _, _, _}},
      {"mirrored down", 0, 2, 4, -2, 4, 2, {e, f, g, h, a, b, c, d, _, _, _, _, _, _, _, _}},
      {"same size", 0, 0, 4, 2, 4, 2, {a, b, c, d, e, f, g, h, _, _, _, _, _, _, _, _}},
  };
  for (const StretchCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    Canvas src(4, 2), dst(4, 4, 0);
    const std::uint16_t vals[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) src.at(i % 4, i / 4) = vals[i];
    ASSERT_TRUE(StretchBlt(dst.dc, sc.dx, sc.dy, sc.dw, sc.dh, src.dc, 0, 0, sc.sw, sc.sh, SRCCOPY));
    EXPECT_EQ(dst.pixels(), sc.want);
  }
}

TEST(Raster, BlitOntoItselfCopiesAsIfThroughABuffer) {
  Canvas c(4, 1);
  for (int x = 0; x < 4; ++x) c.at(x, 0) = static_cast<std::uint16_t>(x + 1);
  ASSERT_TRUE(BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY));
  // Copying left to right in place would read pixels already overwritten and give 1, 1, 1, 1.
  EXPECT_EQ(c.pixels(), (std::vector<std::uint16_t>{1, 1, 2, 3}));
}

TEST(Raster, SourceOutsideItsBitmapLeavesTheDestination) {
  Canvas src(2, 2, kRed), dst(4, 4, kBlue);
  // Destination (x, y) reads source (x - 1, y - 1), which exists for 1 and 2 alone. The call still
  // succeeds, and the pixels without a source keep their blue.
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, -1, -1, SRCCOPY));
  EXPECT_EQ(dst.mask(kRed), "....\n.##.\n.##.\n....\n");
}

// The pixels of a bitmap as a blit reads them, into a canvas of its size.
std::vector<std::uint16_t> pixels_of(HBITMAP b, int w, int h) {
  // Starts out magenta so that pixels the blit fails to write stand out. A monochrome bitmap
  // arrives as black and white, the canvas context's default text and background colours.
  Canvas out(w, h, kMagenta);
  HDC from = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(from, b);
  BitBlt(out.dc, 0, 0, w, h, from, 0, 0, SRCCOPY);
  SelectObject(from, old);
  DeleteDC(from);
  return out.pixels();
}

// A copy of a bitmap has its pixels (a section's as the program last wrote
// its bits), stays apart from it, keeps a monochrome bitmap monochrome,
// resizes by the nearest pixel, and refuses what it does not copy.
TEST(Raster, CopyImageTakesTheBitmapsPixels) {
  Canvas src(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) src.at(x, y) = static_cast<std::uint16_t>(0x1000 * y + 0x11 * x + 1);
  const std::vector<std::uint16_t> want = src.pixels();
  // A width and height of 0 ask for the source's own size.
  auto copy = static_cast<HBITMAP>(CopyImage(src.bitmap, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  ASSERT_NE(copy, nullptr);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectA(copy, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmBitsPixel, 16);
  EXPECT_EQ(pixels_of(copy, 5, 3), want);
  // Its own pixels: drawing into one leaves the other.
  src.at(0, 0) = kRed;
  EXPECT_EQ(pixels_of(copy, 5, 3), want);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, copy);
  PatBlt(dc, 0, 0, 5, 3, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Checked at (1, 0) because (0, 0) was just painted red; blackening the copy must not have
  // reached the source.
  EXPECT_EQ(src.at(1, 0), want[1]);

  // A copy at twice the size.
  src.at(0, 0) = want[0];
  auto twice = static_cast<HBITMAP>(CopyImage(src.bitmap, IMAGE_BITMAP, 10, 6, LR_DEFAULTCOLOR));
  ASSERT_NE(twice, nullptr);
  const std::vector<std::uint16_t> big = pixels_of(twice, 10, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(big[static_cast<std::size_t>(y * 10 + x)], src.at(x / 2, y / 2)) << x << "," << y;

  const unsigned char mono_bits[2] = {0xA0, 0x00};  // one row: on off on off
  auto mono = CreateBitmap(4, 1, 1, 1, mono_bits);
  auto mono_copy = static_cast<HBITMAP>(CopyImage(mono, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  ASSERT_TRUE(GetObjectA(mono_copy, sizeof bm, &bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(pixels_of(mono_copy, 4, 1), pixels_of(mono, 4, 1));

  // Each refusal returns null: another image type, an unsupported flag, a handle that is a brush
  // and not a bitmap, and a null handle.
  EXPECT_EQ(CopyImage(src.bitmap, 1 /* an icon */, 0, 0, LR_DEFAULTCOLOR), nullptr);
  EXPECT_EQ(CopyImage(src.bitmap, IMAGE_BITMAP, 0, 0, LR_MONOCHROME), nullptr);
  EXPECT_EQ(CopyImage(GetStockObject(WHITE_BRUSH), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
  EXPECT_EQ(CopyImage(nullptr, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(copy), static_cast<HGDIOBJ>(twice), static_cast<HGDIOBJ>(mono),
                    static_cast<HGDIOBJ>(mono_copy)})
    DeleteObject(o);
}

TEST(Clip, RegionsLimitEveryWrite) {
  Canvas c(6, 4, kBlack);
  HRGN a = CreateRectRgn(0, 0, 2, 2);
  HRGN b = CreateRectRgn(4, 2, 6, 4);
  // CombineRgn writes into an existing region, so an empty one is made first to receive the
  // result.
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(both, 5, 3));
  EXPECT_FALSE(PtInRegion(both, 3, 1));
  EXPECT_EQ(SelectClipRgn(c.dc, both), COMPLEXREGION);
  PatBlt(c.dc, 0, 0, 6, 4, WHITENESS);
  EXPECT_EQ(c.mask(kWhite), "##....\n##....\n....##\n....##\n");
  RECT box;
  // The box encloses both rectangles, so it spans 0 to 6 although the columns between them are
  // clipped.
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 6);
  // The selected region is a copy: changing the handle later changes nothing.
  SetRectRgn(both, 0, 0, 6, 4);
  SetPixel(c.dc, 3, 1, RGB(255, 0, 0));
  EXPECT_EQ(c.at(3, 1), kBlack);
  // Clearing the region, then a rectangle cut out of the whole.
  SelectClipRgn(c.dc, nullptr);
  PatBlt(c.dc, 0, 0, 6, 4, BLACKNESS);
  // The excluded rectangle leaves out its right and bottom edges, so columns 1 to 4 of rows 1 and
  // 2 are protected and a one-pixel ring remains.
  EXPECT_EQ(ExcludeClipRect(c.dc, 1, 1, 5, 3), COMPLEXREGION);
  PatBlt(c.dc, 0, 0, 6, 4, WHITENESS);
  EXPECT_EQ(c.mask(kWhite), "######\n#....#\n#....#\n######\n");
  // Clipping accumulates: the ring cut with (0, 0, 3, 1) is three pixels of the top row, a single
  // rectangle again, and the blackness reaches those three alone.
  EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 3, 1), SIMPLEREGION);
  PatBlt(c.dc, 0, 0, 6, 4, BLACKNESS);
  EXPECT_EQ(c.mask(kWhite), "...###\n#....#\n#....#\n######\n");
  for (HRGN r : {a, b, both}) DeleteObject(r);
}

TEST(Clip, CombineModes) {
  struct Case {
    int mode;
    int want;
    const char* inside;  // of the points (1,1) (3,1) (5,1): 'y' inside
  };
  // `a` spans columns 0 to 4 and `b` 2 to 6, right edges excluded. Their XOR is 0 to 2 and 4 to 6,
  // two pieces and so complex; the OR joins into one rectangle and stays simple. DIFF takes b from
  // a, and COPY gives a.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, "nyn"},
      {RGN_OR, SIMPLEREGION, "yyy"},
      {RGN_XOR, COMPLEXREGION, "yny"},
      {RGN_DIFF, SIMPLEREGION, "ynn"},
      {RGN_COPY, SIMPLEREGION, "yyn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HRGN a = CreateRectRgn(0, 0, 4, 2), b = CreateRectRgn(2, 0, 6, 2), out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.want);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PtInRegion(out, 1 + 2 * i, 1) != 0, c.inside[i] == 'y') << i;
    for (HRGN r : {a, b, out}) DeleteObject(r);
  }
  HRGN r = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(OffsetRgn(r, 10, 5), SIMPLEREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 7);
  DeleteObject(r);
}

TEST(Colour, RoundsEachChannelToNearestAndIgnoresThePaletteFlags) {
  struct Case {
    COLORREF in;
    std::uint16_t want;
  };
  // Red 4 scales to 4 * 31 / 255 = 0.49 and rounds to 0, while 5 gives 0.61 and rounds to 1, which
  // is 0x0800. Green has 63 steps, so the change already comes between 2 and 3. In the last case
  // 213, 204 and 187 become 26, 50 and 23, packed as 0xD657.
  const Case cases[] = {
      {RGB(0, 0, 0), 0x0000},       {RGB(255, 255, 255), 0xFFFF}, {0x2000000, 0x0000},
      {0x10000FF, 0xF800},          {RGB(4, 0, 0), 0x0000},       {RGB(5, 0, 0), 0x0800},
      {RGB(0, 2, 0), 0x0000},       {RGB(0, 3, 0), 0x0020},       {RGB(213, 204, 187), 0xD657},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::gdi_rgb565(c.in), c.want) << std::hex << c.in;
  // Every RGB565 value survives a trip through COLORREF.
  for (unsigned v = 0; v < 0x10000; v += 7)
    ASSERT_EQ(platform::gdi_rgb565(platform::gdi_colorref(static_cast<std::uint16_t>(v))), v);
}

}  // namespace
