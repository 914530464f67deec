// The class library's drawing classes over the layer's GDI.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "bmp_fixture.h"
#include "gdi/gdi_internal.h"
#include "gdi_canvas.h"
#include "kv_gdi.h"
#include "support/temp_program.h"

using namespace bmpfixture;
using namespace gditest;

namespace {

// Drives the kv wrappers for rectangles, bitmaps, device contexts and fonts, and compares what
// they produce with values worked out separately. Bitmap tests write a BMP built in memory into a
// temporary program directory and load it by path, or hand a packed picture straight to the
// converter. pixels_of then reads the result row by row from the top, the same order in which the
// expected vectors are built. Drawing tests attach a kvCDC to a Canvas's context or select bitmaps
// into a kvCMemDC, and take them out again before the bitmap is used elsewhere.
TEST(KvRect, ContainsIncludesEveryEdgeInAnyCornerOrder) {
  struct Case {
    kvCRect r;
    POINT p;
    bool in;
  };
  const Case cases[] = {
      {{10, 10, 0, 0}, {5, 5}, true},  {{0, 0, 5, 5}, {5, 5}, true},  {{0, 0, 5, 5}, {0, 0}, true},
      {{0, 0, 5, 5}, {6, 5}, false},   {{0, 0, 5, 5}, {5, -1}, false}, {{5, 0, 0, 5}, {0, 5}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.r.Contains(c.p), c.in) << c.p.x << "," << c.p.y;
  kvCRect r(2, 3, 0, 0);
  // The setters move the right and bottom edges and return the new edge, not the size: 2 + 10 = 12
  // and 3 + 4 = 7. Width is right minus left, with nothing added for the right edge that Contains
  // counts as inside.
  EXPECT_EQ(r.SetWidth(10), 12);
  EXPECT_EQ(r.SetHeight(4), 7);
  EXPECT_EQ(r.Width(), 10);
  r.Offset(1, 1);
  EXPECT_EQ(r.GetLeft(), 3);
  EXPECT_EQ(r.GetBottom(), 8);
}

// Reads every pixel of a bitmap.
std::vector<COLORREF> pixels_of(HBITMAP bm) {
  // The bitmap must not be selected into another context when this runs, since GDI lets a bitmap
  // be in one context at a time. It is deselected before the context is deleted, so the caller can
  // select or delete it afterwards.
  BITMAP info{};
  GetObjectA(bm, sizeof(info), &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  std::vector<COLORREF> out;
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) out.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  return out;
}

// Gives the fixture picture in the order pixels_of reads, as seen and not as stored. The colours
// are not rounded here, so the fixture's colours have to be ones that read back from a bitmap
// unchanged.
std::vector<COLORREF> expected(const BmpSpec& s) {
  std::vector<COLORREF> out;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb& c = kColours[index_at(s, x, y)];
      out.push_back(RGB(c.r, c.g, c.b));
    }
  return out;
}

TEST(KvBitmap, LoadsInformationCoreAndBareHeaders) {
  testsupport::TempProgram prog;
  const BmpSpec specs[] = {{"info24", 24, Header::Info, false, false, 0},
                           {"core24", 24, Header::Core, false, false, 0},
                           {"bare8", 8, Header::Bare, false, false, 0},
                           {"info4", 4, Header::Info, false, false, 0},
                           {"top_down16", 16, Header::Info, true, true, 0}};
  for (const BmpSpec& s : specs) {
    SCOPED_TRACE(s.name);
    prog.write("p.bmp", make_bmp(s));
    kvCBitmap bm((prog.game_dir() + "p.bmp").c_str());
    ASSERT_TRUE(bm.IsValid());
    EXPECT_EQ(bm.GetWidth(), kW);
    EXPECT_EQ(bm.GetHeight(), kH);
    EXPECT_EQ(pixels_of(bm), expected(s));
  }
}

TEST(KvBitmap, LargerHeadersGiveNoPictureAndNoError) {
  testsupport::TempProgram prog;
  prog.write("v5.bmp", make_bmp(BmpSpec{"v5", 24, Header::V5, false, false, 0}));
  kvCBitmap bm;
  // An unsupported header is not an error to the loader: nothing is thrown and the object stays
  // without a bitmap, so a caller learns of it through IsValid alone.
  EXPECT_NO_THROW(bm.Load((prog.game_dir() + "v5.bmp").c_str(), 0));
  EXPECT_FALSE(bm.IsValid());
}

TEST(KvBitmap, UnreadableFilesThrow) {
  testsupport::TempProgram prog;
  std::string good = make_bmp(BmpSpec{"p", 8, Header::Info, false, false, 0});
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each cut ends in a different section: 10 of the 14 file header bytes, 30 of the 40 information
  // header bytes, 64 bytes (16 four-byte entries) into the colour table, and one byte short of the
  // end.
  const Case cases[] = {
      {"shorter than the file header", good.substr(0, 10)},
      {"information header cut", good.substr(0, 14 + 30)},
      {"colour table cut", good.substr(0, 14 + 40 + 64)},
      {"bits cut", good.substr(0, good.size() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prog.write("bad.bmp", c.bytes);
    kvCBitmap bm;
    // The library throws pointers, so the handler takes a pointer and has to delete it. Without
    // the failure recorded after Load, a load that threw nothing would go unnoticed here.
    try {
      bm.Load((prog.game_dir() + "bad.bmp").c_str(), 0);
      ADD_FAILURE() << "no error";
    } catch (kvCBitmapError* e) {
      EXPECT_EQ(e->GetCode(), kvCBitmapError::kCreate);
      delete e;
    }
    EXPECT_FALSE(bm.IsValid());
  }
  // A file that cannot be opened raises the file error class instead of the bitmap one; a handler
  // for kvCBitmapError alone would let it through.
  kvCBitmap missing;
  try {
    missing.Load((prog.game_dir() + "none.bmp").c_str(), 0);
    ADD_FAILURE() << "no error";
  } catch (kvCFileError* e) {
    EXPECT_EQ(e->GetCode(), 0);
    delete e;
  }
}

// A picture of `w` x `h` pixels whose every row differs, in 24 or 8 bits,
// stored bottom-up or top-down.
std::string big_bmp(int w, int h, int bpp, bool top_down) {
  const int table = bpp == 8 ? 256 : 0;
  // Rows are padded to four bytes: 7 pixels of 24 bits are 168 bits, (168 + 31) / 32 = 6 words, so
  // 24 bytes for 21 bytes of colour.
  const int stride = ((bpp * w + 31) / 32) * 4;
  std::string o = "BM";
  put32(o, static_cast<unsigned>(54 + table * 4 + stride * h));
  put32(o, 0);
  put32(o, static_cast<unsigned>(54 + table * 4));
  put32(o, 40);
  put32(o, static_cast<unsigned>(w));
  // A negative height marks rows stored from the top down; the cast keeps its two's complement
  // bits.
  put32(o, static_cast<unsigned>(top_down ? -h : h));
  put16(o, 1);
  put16(o, static_cast<unsigned>(bpp));
  // Compression, image size, both resolutions and both colour counts. Zero means uncompressed rows
  // and, at 8 bits, a full table of 256 entries, which is what the next loop writes.
  for (int i = 0; i < 6; ++i) put32(o, 0);
  for (int i = 0; i < table; ++i) put32(o, static_cast<unsigned>((i << 16) | ((255 - i) << 8) | (i * 7 & 255)));
  for (int scan = 0; scan < h; ++scan) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      if (bpp == 8) {
        row += static_cast<char>((x + 3 * scan) & 255);
      } else {
        // 24-bit pixels are stored blue, green, red. The values depend on the scan number, so a
        // row placed one off shows up in the comparison.
        row += static_cast<char>((x * 5 + scan) & 255);
        row += static_cast<char>((scan * 3) & 255);
        row += static_cast<char>((x + scan * 11) & 255);
      }
    }
    row.resize(static_cast<std::size_t>(stride), '\0');
    o += row;
  }
  return o;
}

TEST(KvBitmap, LargePicturesDecodedAsReadEqualTheWholeConversion) {
  // Larger than a strip of rows, its last strip shorter: the rows land
  // where the picture has them, whichever way it is stored.
  testsupport::TempProgram prog;
  struct Case {
    int w, h, bpp;
    bool top_down;
  };
  // The widths also vary the padding: 300 pixels of 24 bits fill 900 bytes exactly, 1203 pixels of
  // 8 bits need one spare byte, and 7 pixels of 24 bits need three.
  const Case cases[] = {{300, 700, 24, false}, {300, 700, 24, true}, {1203, 250, 8, false}, {7, 9, 24, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " " << c.bpp << (c.top_down ? " top-down" : ""));
    const std::string bytes = big_bmp(c.w, c.h, c.bpp, c.top_down);
    prog.write("big.bmp", bytes);
    const std::string path = prog.game_dir() + "big.bmp";
    kvCFile file(path.c_str(), kvCFile::kModeRead);
    std::vector<BYTE> packed = kvCBitmap::ReadPackedDIB(file);
    file.Close();
    kvCBitmap converter;
    // The reference: the whole file is read into memory and converted in one call, with flags 0
    // and scale 1.0 so that nothing is mirrored or resized. The new handle goes into `whole`.
    kvCBitmap whole(converter.CreateFromDIB(packed, DIB_RGB_COLORS, 0, 0x2000000, 0x2000000, 1.0));
    // The path is reused from case to case, so the cache is emptied to make the next load decode
    // the file just written.
    picture_cache_clear();
    kvCBitmap read(path.c_str());
    ASSERT_EQ(read.GetWidth(), c.w);
    ASSERT_EQ(read.GetHeight(), c.h);
    EXPECT_EQ(pixels_of(read), pixels_of(whole));
    // Drawn into a context of the caller's: the same pixels.
    HDC screen = GetDC(nullptr);
    kvCBitmap into(screen, c.w, c.h);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, into.GetHandle());
    int asked_w = 0, asked_h = 0;
    // The callback is told the picture's size and answers with the context to draw into, which
    // already has a bitmap of that size selected. The sizes start at 0, so a callback that is not
    // run fails the checks below.
    kvCBitmap().LoadInto(path.c_str(), 0, [&](int w, int h) {
      asked_w = w;
      asked_h = h;
      return dc;
    });
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(asked_w, c.w);
    EXPECT_EQ(asked_h, c.h);
    EXPECT_EQ(pixels_of(into), pixels_of(whole));
    // Bits cut short in the last strip: an error, whichever way it is read.
    prog.write("big.bmp", bytes.substr(0, bytes.size() - 5));
    picture_cache_clear();
    // EXPECT_THROW cannot free a thrown pointer, so the inner handler deletes the error and throws
    // a plain exception in its place for the macro to see.
    EXPECT_THROW(
        {
          try {
            kvCBitmap cut(path.c_str());
          } catch (kvCBitmapError* e) {
            delete e;
            throw std::runtime_error("cut");
          }
        },
        std::runtime_error);
  }
}

TEST(KvBitmap, LoadPartTakesTheRectangleAndItsMirroredPlace) {
  testsupport::TempProgram prog;
  const BmpSpec s{"p", 24, Header::Info, false, false, 0};
  prog.write("p.bmp", make_bmp(s));
  const std::vector<COLORREF> whole = expected(s);
  auto at = [&](int x, int y) { return whole[static_cast<std::size_t>(y * kW + x)]; };
  kvCBitmap part;
  // The right and bottom edges are left out here, unlike in Contains: (1, 1, 3, 3) gives the 2 x 2
  // pixels of columns 1 to 2 and rows 1 to 2.
  part.LoadPart((prog.game_dir() + "p.bmp").c_str(), kvCRect(1, 1, 3, 3), 0);
  EXPECT_EQ(pixels_of(part), (std::vector<COLORREF>{at(1, 1), at(2, 1), at(1, 2), at(2, 2)}));
  kvCBitmap mirrored;
  mirrored.LoadPart((prog.game_dir() + "p.bmp").c_str(), kvCRect(0, 0, 2, 1), 1);
  // The result is the part itself, mirrored.
  EXPECT_EQ(pixels_of(mirrored), (std::vector<COLORREF>{at(1, 0), at(0, 0)}));
}

// A packed 24-bit picture, top-down rows of the given pixels (RGB triples).
std::vector<BYTE> packed24(int w, int h, const std::vector<COLORREF>& px) {
  BITMAPINFOHEADER hd{};
  hd.biSize = sizeof(hd);
  hd.biWidth = w;
  // The negative height lets `px` be listed in reading order. There is no file header: the rows
  // follow the information header directly.
  hd.biHeight = -h;
  hd.biPlanes = 1;
  hd.biBitCount = 24;
  std::size_t stride = ((24u * static_cast<unsigned>(w) + 31) / 32) * 4;
  std::vector<BYTE> out(sizeof(hd) + stride * static_cast<std::size_t>(h), 0);
  std::memcpy(out.data(), &hd, sizeof(hd));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = px[static_cast<std::size_t>(y * w + x)];
      BYTE* p = out.data() + sizeof(hd) + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return out;
}

TEST(KvBitmap, ConverterMirrorsAndResamples) {
  const COLORREF K = RGB(0, 0, 0), W = RGB(255, 255, 255), R = RGB(255, 0, 0), B = RGB(0, 0, 255);
  // The bitmaps hold 16-bit pixels, so the expected grey takes the same trip through RGB565 before
  // it is compared.
  const COLORREF half = platform::gdi_colorref(platform::gdi_rgb565(RGB(128, 128, 128)));
  struct Case {
    const char* name;
    int w, h;
    std::vector<COLORREF> in;
    int flags;
    double scale;
    COLORREF key;
    std::vector<COLORREF> want;
  };
  // Flag 1 reverses the pixels of a row, 2 the order of rows, 4 blends. Doubling reads source
  // column x / 2: column 1 falls at 0.5, where the nearest pixel is W and the blend is half;
  // column 3 falls at 1.5, past the last pixel, and repeats W. In the last case K is the key, so
  // it is not mixed into its neighbour and column 1 is plain W.
  const Case cases[] = {
      {"unchanged", 2, 1, {K, W}, 0, 1.0, 0x2000000, {K, W}},
      {"rows reversed", 1, 2, {R, B}, 2, 1.0, 0x2000000, {B, R}},
      {"pixels reversed", 3, 1, {R, W, B}, 1, 1.0, 0x2000000, {B, W, R}},
      {"doubled, nearest", 2, 1, {K, W}, 0, 2.0, 0x2000000, {K, W, W, W, K, W, W, W}},
      {"doubled, blended", 2, 1, {K, W}, 4, 2.0, RGB(255, 0, 255), {K, half, W, W, K, half, W, W}},
      {"blend skips the key", 2, 1, {K, W}, 4, 2.0, RGB(0, 0, 0), {K, W, W, W, K, W, W, W}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> packed = packed24(c.w, c.h, c.in);
    kvCBitmap bm;
    HBITMAP made = bm.CreateFromDIB(packed, DIB_RGB_COLORS, c.flags, c.key, c.key, c.scale);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pixels_of(made), c.want);
    // CreateFromDIB hands its bitmap to the caller, who must delete it.
    DeleteObject(made);
  }
}

TEST(KvDC, BoxesIncludeRightAndBottomAndLinesBothEnds) {
  Canvas cv(12, 12, kBlack);
  kvCDC dc;
  dc.Attach(cv.dc);
  // Both corners are filled, so 0 to 9 is ten pixels each way and 100 in all.
  dc.FillBox(0, 0, 9, 9, RGB(255, 0, 0));
  int red = 0;
  for (std::uint16_t v : cv.pixels()) red += v == kRed;
  EXPECT_EQ(red, 100);
  EXPECT_EQ(cv.at(9, 9), kRed);
  EXPECT_EQ(cv.at(10, 9), kBlack);
  Canvas line(4, 1, kBlack);
  kvCDC ldc;
  ldc.Attach(line.dc);
  // GDI's own LineTo stops short of the end point; this call has to paint pixel 3 too.
  ldc.Line(0, 0, 3, 0, RGB(0, 0, 255), nullptr);
  EXPECT_EQ(line.mask(kBlue), "####\n");
  Canvas frame(3, 3, kBlack);
  kvCDC fdc;
  fdc.Attach(frame.dc);
  fdc.FrameBox(0, 0, 2, 2, RGB(0, 255, 0));
  EXPECT_EQ(frame.mask(kGreen), "###\n#.#\n###\n");
  dc.Detach();
  ldc.Detach();
  fdc.Detach();
}

TEST(KvDC, TransparentBlitShowsTheDestinationUnderKeyPixels) {
  // The sprite is the key and red; a source rectangle wider than the sprite
  // shows black where it leaves the picture, in one pass or through masks.
  struct Case {
    const char* name;
    COLORREF key;
    int x;
    kvCRect src;
    std::vector<std::uint16_t> expected;
  };
  // Source rectangles exclude their right edge, so (-1, 0, 2, 1) is three pixels wide. In that
  // last case the key is black as well, yet the column outside the sprite is drawn black and not
  // skipped: only key pixels inside the sprite are transparent.
  const Case cases[] = {
      {"palette black", 0x2000000, 1, kvCRect(0, 0, 2, 1), {kGreen, kGreen, kRed}},
      {"magenta", RGB(255, 0, 255), 1, kvCRect(0, 0, 2, 1), {kGreen, kGreen, kRed}},
      {"the key colour alone", RGB(255, 0, 255), 0, kvCRect(0, 0, 1, 1), {kGreen, kGreen, kGreen}},
      {"past the sprite's right edge", RGB(255, 0, 255), 0, kvCRect(0, 0, 3, 1), {kGreen, kRed, kBlack}},
      {"past its left edge", 0x2000000, 0, kvCRect(-1, 0, 2, 1), {kBlack, kGreen, kRed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HDC screen = GetDC(nullptr);
    kvCBitmap sprite(screen, 2, 1);
    ReleaseDC(nullptr, screen);
    {
      kvCMemDC m(nullptr);
      HGDIOBJ old = m.SelectObject(sprite);
      SetPixel(m, 0, 0, c.key);
      SetPixel(m, 1, 0, RGB(255, 0, 0));
      // The sprite has to leave this context before DrawBitmapTransparent can select it into one
      // of its own.
      m.SelectObject(old);
    }
    Canvas dst(3, 1, kGreen);
    // The destination's own background colour must not colour the result.
    SetBkColor(dst.dc, RGB(0, 0, 255));
    kvCDC dc;
    dc.Attach(dst.dc);
    EXPECT_TRUE(dc.DrawBitmapTransparent(c.x, 0, sprite, c.src, c.key));
    dc.Detach();
    EXPECT_EQ(dst.pixels(), c.expected);
    EXPECT_EQ(GetBkColor(dst.dc), RGB(0, 0, 255));
    EXPECT_EQ(GetTextColor(dst.dc), RGB(0, 0, 0));
  }
}

TEST(KvDC, PasteAndStretchBetweenBitmaps) {
  HDC screen = GetDC(nullptr);
  kvCBitmap src(screen, 2, 2), dst(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  {
    kvCMemDC m(nullptr);
    HGDIOBJ old = m.SelectObject(src);
    m.FillBox(0, 0, 1, 1, RGB(255, 0, 0));
    m.FillBox(1, 1, 1, 1, RGB(0, 0, 255));
    m.SelectObject(old);
  }
  // Source (0, 0) lands on (2, 2) and source (1, 1) on (3, 3); the rest of the fresh bitmap stays
  // black.
  dst.Paste(2, 2, src, kvCRect(0, 0, 2, 2));
  std::vector<COLORREF> p = pixels_of(dst);
  EXPECT_EQ(p[2 * 4 + 2], RGB(255, 0, 0));
  EXPECT_EQ(p[3 * 4 + 3], RGB(0, 0, 255));
  EXPECT_EQ(p[0], RGB(0, 0, 0));
  kvCMemDC m(nullptr);
  HGDIOBJ old = m.SelectObject(dst);
  m.StretchBitmap(kvCRect(0, 0, 4, 4), src, kvCRect(0, 0, 2, 2));
  m.SelectObject(old);
  p = pixels_of(dst);
  // Each source pixel now covers 2 x 2, so (1, 1), still black after the paste, takes the red of
  // source (0, 0).
  EXPECT_EQ(p[1 * 4 + 1], RGB(255, 0, 0));
  EXPECT_EQ(p[3 * 4 + 3], RGB(0, 0, 255));
}

TEST(KvFont, CreateDescribesAShiftJisFixedPitchFont) {
  kvCFont f;
  ASSERT_NE(f.Create(14, FW_BOLD, nullptr), nullptr);
  LOGFONTA lf{};
  ASSERT_EQ(GetObjectA(f.GetFont(), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  // A positive height asks GDI for a cell height; a negative one would ask for a character height.
  EXPECT_EQ(lf.lfHeight, 14);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
  EXPECT_EQ(lf.lfPitchAndFamily, FF_MODERN | FIXED_PITCH);
  EXPECT_STREQ(lf.lfFaceName, "");
  f.Free();
  EXPECT_FALSE(f.IsValid());
}

}  // namespace
