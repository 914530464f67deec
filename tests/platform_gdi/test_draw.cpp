// Fills, frames, edges, shapes, lines and pixels; objects, selection and
// saved states; DIB sections and GetDIBits; window contexts and painting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/gdi_internal.h"
#include "gdi_canvas.h"
#include "platform/backend.h"

using namespace gditest;

namespace {

// A colour as the 16-bit display shows it.
COLORREF shown(COLORREF c) { return platform::gdi_colorref(platform::gdi_rgb565(c)); }

// Draws with a solid brush and pen of given colours selected, then restores.
struct Tools {
  // The context is borrowed and must outlive this object, since the destructor still selects into
  // it.
  HDC dc;
  HBRUSH brush;
  HPEN pen;
  HGDIOBJ old_brush, old_pen;
  // Both objects are created in the initialiser list, before the body selects them. With null_pen
  // the pen draws nothing, and its colour has no effect.
  Tools(HDC d, COLORREF brush_colour, COLORREF pen_colour, bool null_pen = false)
      : dc(d), brush(CreateSolidBrush(brush_colour)), pen(CreatePen(null_pen ? PS_NULL : PS_SOLID, 1, pen_colour)) {
    old_brush = SelectObject(dc, brush);
    old_pen = SelectObject(dc, pen);
  }
  // The old objects go back first, so that neither the brush nor the pen is still selected when it
  // is deleted.
  ~Tools() {
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
  }
};

// The right and bottom edges are not drawn: the rectangle {1, 1, 4, 3} covers columns 1 to 3 and
// rows 1 to 2.
TEST(Fill, RectanglesExcludeRightAndBottom) {
  struct Case {
    const char* name;
    // The callback borrows the brush; the loop below creates and deletes it.
    std::function<void(HDC, HBRUSH)> draw;
    const char* want;  // '#' red
  };
  // The region runs to 9, 9 and so past the 5 x 4 canvas, which leaves a 2 x 2 block in the
  // corner. The rectangle with equal edges is empty and must leave the canvas untouched.
  const Case cases[] = {
      {"FillRect", [](HDC dc, HBRUSH b) { RECT r{1, 1, 4, 3}; FillRect(dc, &r, b); },
       ".....\n.###.\n.###.\n.....\n"},
      {"FrameRect", [](HDC dc, HBRUSH b) { RECT r{0, 0, 5, 4}; FrameRect(dc, &r, b); },
       "#####\n#...#\n#...#\n#####\n"},
      {"FillRgn", [](HDC dc, HBRUSH b) { HRGN r = CreateRectRgn(3, 2, 9, 9); FillRgn(dc, r, b); DeleteObject(r); },
       ".....\n.....\n...##\n...##\n"},
      {"empty FillRect", [](HDC dc, HBRUSH b) { RECT r{3, 3, 3, 3}; FillRect(dc, &r, b); },
       ".....\n.....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new canvas for each case keeps the pixels of one drawing out of the next mask.
    Canvas cv(5, 4, kBlack);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    c.draw(cv.dc, red);
    DeleteObject(red);
    EXPECT_EQ(cv.mask(kRed), c.want);
  }
}

TEST(Fill, SystemColourBrushesAndInversion) {
  Canvas cv(2, 1, kBlack);
  RECT r{0, 0, 1, 1};
  // Win32 accepts a system colour index plus one in place of a brush handle. The added one keeps
  // colour index 0 from looking like a null handle.
  EXPECT_EQ(FillRect(cv.dc, &r, reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_BTNFACE + 1))), 1);
  // The canvas holds 16 bits per pixel, so the system colour is rounded in the same way before the
  // comparison.
  EXPECT_EQ(GetPixel(cv.dc, 0, 0), shown(GetSysColor(COLOR_BTNFACE)));
  RECT all{0, 0, 2, 1};
  // The raw value is kept before the inversion, because the next check needs its complement.
  std::uint16_t face = cv.at(0, 0);
  EXPECT_TRUE(InvertRect(cv.dc, &all));
  // Inversion flips all 16 bits of a pixel. The second pixel was still black, so 0x0000 becomes
  // 0xFFFF.
  EXPECT_EQ(cv.at(0, 0), static_cast<std::uint16_t>(~face));
  EXPECT_EQ(cv.at(1, 0), kWhite);
}

// The brush has no colours of its own, so the two set on the context decide what appears.
TEST(Fill, MonochromePatternBrushTakesTheTextAndBackgroundColours) {
  const unsigned char rows[4] = {0x80, 0, 0x40, 0};  // 2 x 2: 1 0 / 0 1, rows padded to 16 bits
  HBITMAP pat = CreateBitmap(2, 2, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pat);
  DeleteObject(pat);  // the brush keeps its own copy
  Canvas cv(4, 2, kBlack);
  SetTextColor(cv.dc, RGB(255, 0, 0));
  SetBkColor(cv.dc, RGB(0, 0, 255));
  RECT r{0, 0, 4, 2};
  FillRect(cv.dc, &r, brush);
  DeleteObject(brush);
  // Set bits take the background colour and clear bits the text colour. The first row is 1 0,
  // repeated over four columns, so blue lands on columns 0 and 2; the second row is shifted by
  // one.
  EXPECT_EQ(cv.mask(kBlue), "#.#.\n.#.#\n");
  EXPECT_EQ(cv.mask(kRed), ".#.#\n#.#.\n");
}

// The box 0, 0, 5, 4 puts the outline on columns 0 and 4 and rows 0 and 3, which leaves 3 x 2
// pixels for the brush.
TEST(Shape, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas cv(5, 4, kBlack);
  {
    // The inner block ends the life of the tools before the masks are read, so the context has its
    // old brush and pen back by then.
    Tools t(cv.dc, RGB(0, 0, 255), RGB(255, 0, 0));
    EXPECT_TRUE(Rectangle(cv.dc, 0, 0, 5, 4));
  }
  EXPECT_EQ(cv.mask(kRed), "#####\n#...#\n#...#\n#####\n");
  EXPECT_EQ(cv.mask(kBlue), ".....\n.###.\n.###.\n.....\n");
  // Without a pen the filled area is one pixel smaller each way.
  Canvas bare(5, 4, kBlack);
  {
    Tools t(bare.dc, RGB(0, 0, 255), 0, true);
    EXPECT_TRUE(Rectangle(bare.dc, 0, 0, 5, 4));
  }
  // The fill covers columns 0 to 3 and rows 0 to 2. Column 4 and row 3 stay black although they
  // lie inside the box.
  EXPECT_EQ(bare.mask(kBlue), "####.\n####.\n####.\n.....\n");
}

// The test pins a few points and the symmetry instead of a full picture, so the exact steps of the
// curve are left open.
TEST(Shape, EllipseStaysInsideItsBoxAndIsSymmetric) {
  Canvas cv(9, 7, kBlack);
  {
    Tools t(cv.dc, RGB(0, 0, 255), RGB(255, 0, 0));
    EXPECT_TRUE(Ellipse(cv.dc, 0, 0, 9, 7));
  }
  std::string red = cv.mask(kRed), blue = cv.mask(kBlue);
  // Corners untouched, the middle of each side on the outline, centre filled.
  EXPECT_EQ(cv.at(0, 0), kBlack);
  // The box excludes its right and bottom edges, so 8, 6 is the last pixel inside it and 4, 3 is
  // the centre.
  EXPECT_EQ(cv.at(8, 6), kBlack);
  EXPECT_EQ(cv.at(4, 0), kRed);
  EXPECT_EQ(cv.at(4, 6), kRed);
  EXPECT_EQ(cv.at(0, 3), kRed);
  EXPECT_EQ(cv.at(8, 3), kRed);
  EXPECT_EQ(cv.at(4, 3), kBlue);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      // Columns mirror around 4 and rows around 3, so x pairs with 8 - x and y with 6 - y.
      EXPECT_EQ(cv.at(x, y), cv.at(8 - x, y)) << x << "," << y;
      EXPECT_EQ(cv.at(x, y), cv.at(x, 6 - y)) << x << "," << y;
    }
}

TEST(Line, LinesLeaveOutTheirEndPoint) {
  struct Case {
    const char* name;
    std::function<void(HDC)> draw;
    const char* want;
  };
  // A line from 0, 1 to 4, 1 paints columns 0 to 3. In the polyline the corner 4, 0 is painted
  // because the second segment starts there, while the final point 4, 2 is left out. The polygon
  // returns to its first point, so each corner begins a segment and none is missing.
  const Case cases[] = {
      {"LineTo across", [](HDC dc) { MoveToEx(dc, 0, 1, nullptr); LineTo(dc, 4, 1); }, ".....\n####.\n.....\n"},
      {"LineTo diagonal", [](HDC dc) { MoveToEx(dc, 0, 0, nullptr); LineTo(dc, 2, 2); }, "#....\n.#...\n.....\n"},
      {"Polyline", [](HDC dc) { POINT p[3] = {{0, 0}, {4, 0}, {4, 2}}; Polyline(dc, p, 3); }, "#####\n....#\n.....\n"},
      {"Polygon closes", [](HDC dc) { POINT p[4] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}}; Polygon(dc, p, 4); },
       "#####\n#...#\n#####\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas cv(5, 3, kBlack);
    // The black brush matches the canvas, so the inside of the polygon does not show. The tools
    // are declared after the canvas and are therefore destroyed before its context.
    Tools t(cv.dc, RGB(0, 0, 0), RGB(255, 0, 0));
    c.draw(cv.dc);
    EXPECT_EQ(cv.mask(kRed), c.want);
  }
  // The pen's raster operation applies to lines.
  Canvas cv(3, 1, kRed);
  // Red drawn over red gives 0xF800 ^ 0xF800 = 0, so the pixels touched by the line turn black.
  SetROP2(cv.dc, R2_XORPEN);
  {
    Tools t(cv.dc, 0, RGB(255, 0, 0));
    MoveToEx(cv.dc, 0, 0, nullptr);
    LineTo(cv.dc, 2, 0);
  }
  // The third pixel stays red because it is the end point of the line.
  EXPECT_EQ(cv.mask(kBlack), "##.\n");
  POINT at;
  EXPECT_TRUE(GetCurrentPositionEx(cv.dc, &at));
  // The current position still moves to the end point, even though that pixel was not drawn.
  EXPECT_EQ(at.x, 2);
}

// Both edge styles are two pixels wide. The point 1, 0 lies on the outer top line, 3, 1 on the
// outer right line, and 1, 1 on the inner top-left corner.
TEST(Edge, RaisedAndSunkenUseOppositeShades) {
  Canvas raised(4, 4, kBlack), sunken(4, 4, kBlack);
  RECT r{0, 0, 4, 4};
  EXPECT_TRUE(DrawEdge(raised.dc, &r, EDGE_RAISED, BF_RECT));
  EXPECT_TRUE(DrawEdge(sunken.dc, &r, EDGE_SUNKEN, BF_RECT));
  EXPECT_EQ(GetPixel(raised.dc, 1, 0), shown(GetSysColor(COLOR_3DLIGHT)));
  EXPECT_EQ(GetPixel(raised.dc, 3, 1), shown(GetSysColor(COLOR_3DDKSHADOW)));
  EXPECT_EQ(GetPixel(raised.dc, 1, 1), shown(GetSysColor(COLOR_BTNHIGHLIGHT)));
  // The sunken edge is sampled at the same three points, so a mix-up of the outer and inner lines
  // would show as well as swapped light and shadow.
  EXPECT_EQ(GetPixel(sunken.dc, 1, 0), shown(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(GetPixel(sunken.dc, 3, 1), shown(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(GetPixel(sunken.dc, 1, 1), shown(GetSysColor(COLOR_3DDKSHADOW)));
  RECT adj{0, 0, 4, 4};
  // BF_ADJUST shrinks the rectangle by the width of the edge: left goes from 0 to 2 and right from
  // 4 to 2.
  DrawEdge(raised.dc, &adj, EDGE_RAISED, BF_RECT | BF_ADJUST);
  EXPECT_EQ(adj.left, 2);
  EXPECT_EQ(adj.right, 2);
}

TEST(Pixel, SetAndGetRoundTheColourAndRespectTheClip) {
  Canvas cv(2, 2, kBlack);
  // SetPixel returns the colour that was really stored, not the one asked for, which is why it
  // must agree with GetPixel.
  COLORREF set = SetPixel(cv.dc, 1, 1, RGB(213, 204, 187));
  EXPECT_EQ(set, GetPixel(cv.dc, 1, 1));
  // The values fit rounding to the nearest step. Green 204 * 63 / 255 = 50.4 is stored as 50, and
  // 50 * 255 / 63 comes back as 202; merely dropping the two low bits would have stored 51.
  EXPECT_EQ(set, RGB(214, 202, 189));
  // The packed value is 26 << 11 | 50 << 5 | 23.
  EXPECT_EQ(cv.at(1, 1), 0xD657);
  // Column 2 is one past the two-pixel canvas and column -1 lies before it. Both calls report
  // CLR_INVALID instead of a colour.
  EXPECT_EQ(SetPixel(cv.dc, 2, 0, RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(cv.dc, -1, 0), CLR_INVALID);
}

// The steps build on each other: the bitmap must be refused for deletion while selected, then
// deleted, and only then used as a stale handle.
TEST(Objects, SelectionDeletionAndStaleHandles) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  // The screen context is used because a new memory context holds a monochrome bitmap, and a
  // bitmap compatible with it would not have 16 bits per pixel.
  HBITMAP bm = CreateCompatibleBitmap(screen, 8, 4);
  ReleaseDC(nullptr, screen);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bm, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmHeight, 4);
  EXPECT_EQ(info.bmBitsPixel, 16);
  // The previous bitmap is kept because selecting it again is what frees bm for deletion.
  HGDIOBJ first = SelectObject(a, bm);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(GetCurrentObject(a, OBJ_BITMAP), bm);
  EXPECT_EQ(SelectObject(b, bm), nullptr) << "a bitmap lives in one context";
  EXPECT_FALSE(DeleteObject(bm)) << "still selected";
  SelectObject(a, first);
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_EQ(GetObjectA(bm, sizeof(info), &info), 0) << "stale handle";
  EXPECT_EQ(SelectObject(a, bm), nullptr);
  // A brush deleted while selected stays usable until it is released.
  HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(a, br);
  EXPECT_TRUE(DeleteObject(br));
  EXPECT_EQ(GetCurrentObject(a, OBJ_BRUSH), br);
  // Selecting the old brush completes the postponed deletion, so the query below finds no object
  // and returns 0.
  SelectObject(a, old);
  LOGBRUSH lb;
  EXPECT_EQ(GetObjectA(br, sizeof(lb), &lb), 0);
  // Stock objects survive deletion.
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  // Deleting a stock object reports success but changes nothing, as the query after it shows.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectA(white, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
  EXPECT_TRUE(DeleteDC(a));
  // The second deletion and the call after it use a handle that is no longer valid, and each
  // reports this through its own failure value.
  EXPECT_FALSE(DeleteDC(a));
  EXPECT_EQ(SetTextColor(a, 0), CLR_INVALID);
  DeleteDC(b);
}

TEST(Objects, SaveAndRestoreBringBackAttributesAndSelections) {
  Canvas cv(2, 2);
  SetTextColor(cv.dc, RGB(1, 2, 3));
  SetBkMode(cv.dc, TRANSPARENT);
  HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
  // SaveDC returns the depth of the saved state, so the first save gives 1. The brush is selected
  // only after it, and the restore has to undo that too.
  int level = SaveDC(cv.dc);
  EXPECT_EQ(level, 1);
  SelectObject(cv.dc, br);
  SetTextColor(cv.dc, RGB(9, 9, 9));
  SetBkMode(cv.dc, OPAQUE);
  IntersectClipRect(cv.dc, 0, 0, 1, 1);
  // A negative number counts back from the newest saved state, so -1 is the last one saved.
  EXPECT_TRUE(RestoreDC(cv.dc, -1));
  EXPECT_EQ(GetTextColor(cv.dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(cv.dc), TRANSPARENT);
  EXPECT_NE(GetCurrentObject(cv.dc, OBJ_BRUSH), br);
  RECT box;
  GetClipBox(cv.dc, &box);
  // The clip had been cut to one pixel; a right edge of 2 shows that the full canvas width is
  // back.
  EXPECT_EQ(box.right, 2);
  EXPECT_FALSE(RestoreDC(cv.dc, 1)) << "nothing saved any more";
  EXPECT_TRUE(DeleteObject(br));
}

TEST(Objects, FontsPalettesAndCapabilities) {
  LOGFONTA lf{};
  lf.lfHeight = 14;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "Gothic");
  HFONT f = CreateFontIndirectA(&lf);
  LOGFONTA back{};
  EXPECT_EQ(GetObjectA(f, sizeof(back), &back), static_cast<int>(sizeof(back)));
  EXPECT_EQ(back.lfHeight, 14);
  EXPECT_STREQ(back.lfFaceName, "Gothic");
  DeleteObject(f);
  HDC dc = CreateCompatibleDC(nullptr);
  // These values fix the display that the tests expect: 1024 x 768 with 16 bits per pixel and no
  // palette.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
  // LOGPALETTE declares room for a single entry, so a structure with the same layout provides two.
  struct {
    WORD version, count;
    PALETTEENTRY e[2];
  } lp{0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
  HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
  ASSERT_NE(pal, nullptr);
  HPALETTE old = SelectPalette(dc, pal, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  // The display has no palette, so no entries are mapped.
  EXPECT_EQ(RealizePalette(dc), 0u);
  // The old palette goes back before pal is deleted, so the context is not left holding it.
  SelectPalette(dc, old, FALSE);
  DeleteObject(pal);
  DeleteDC(dc);
}

TEST(Dib, TwentyFourBitSectionSharesItsBitsWithDrawing) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 3;
  bi.bmiHeader.biHeight = 2;  // bottom-up
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* p = nullptr;
  HBITMAP sec = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  ASSERT_NE(sec, nullptr);
  auto* bits = static_cast<unsigned char*>(p);
  // Three pixels of three bytes make 9, padded to 12.
  const int stride = 12;
  // The program writes blue at the top-left (the last row in memory).
  bits[stride + 0] = 255;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, sec);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  // Drawing shows in the bits: red at the bottom-right (the first row).
  RECT r{2, 1, 3, 2};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &r, red);
  DeleteObject(red);
  // Row 1 is the first in memory and column 2 starts at byte 6. The order is blue, green, red, so
  // red fills byte 8.
  EXPECT_EQ(bits[6], 0);
  EXPECT_EQ(bits[7], 0);
  EXPECT_EQ(bits[8], 255);
  EXPECT_EQ(bits[stride], 255) << "pixels not drawn keep their bytes";
  DIBSECTION ds{};
  // Passing the larger structure asks for the section details, among them the address of the
  // pixels.
  EXPECT_EQ(GetObjectA(sec, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmBits, p);
  EXPECT_EQ(ds.dsBmih.biBitCount, 24);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(sec);
}

// An 8-bit picture goes in through a colour table and comes out as 24-bit rows in the opposite
// order, so both the colours and the row direction are checked.
TEST(Dib, CreateDIBitmapAndGetDIBitsRoundTrip) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[2];
  } bi{};
  bi.h.biSize = sizeof(BITMAPINFOHEADER);
  bi.h.biWidth = 2;
  bi.h.biHeight = 2;
  bi.h.biPlanes = 1;
  bi.h.biBitCount = 8;
  bi.h.biClrUsed = 2;
  // RGBQUAD lists blue first, so the third value is red.
  bi.colours[0] = RGBQUAD{0, 0, 255, 0};  // red
  bi.colours[1] = RGBQUAD{255, 0, 0, 0};  // blue
  const unsigned char pix[8] = {0, 1, 0, 0, 1, 1, 0, 0};  // bottom row: red blue; top: blue blue
  HDC screen = GetDC(nullptr);
  HBITMAP bm = CreateDIBitmap(screen, &bi.h, CBM_INIT, pix, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
  ASSERT_NE(bm, nullptr);
  BITMAPINFO out{};
  out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a bit count of 0, the call only fills in the header that describes the
  // bitmap.
  ASSERT_NE(GetDIBits(screen, bm, 0, 2, nullptr, &out, DIB_RGB_COLORS), 0);
  EXPECT_EQ(out.bmiHeader.biWidth, 2);
  EXPECT_EQ(out.bmiHeader.biBitCount, 16);
  // The header just filled in is turned into a request: 24 bits, uncompressed, with the top row
  // first.
  out.bmiHeader.biBitCount = 24;
  out.bmiHeader.biCompression = BI_RGB;
  out.bmiHeader.biHeight = -2;  // top-down
  unsigned char got[16] = {};
  EXPECT_EQ(GetDIBits(screen, bm, 0, 2, got, &out, DIB_RGB_COLORS), 2);
  // Each row has six colour bytes and two of padding. The top row is blue, blue and the lower one
  // red, blue.
  const unsigned char want[16] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(got, want, sizeof(want)), 0);
  DeleteObject(bm);
  ReleaseDC(nullptr, screen);
}

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

TEST(Window, PaintingErasesWithTheClassBrushOnTheScreen) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain_proc;
  wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
  wc.lpszClassName = "GdiPaintTest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND w = CreateWindowExA(0, "GdiPaintTest", "", WS_POPUP | WS_VISIBLE, 100, 50, 20, 10, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  // Delivers the pending paint at once, so the background is on the screen before the pixels are
  // read.
  UpdateWindow(w);
  platform::Surface16& s = platform::screen();
  EXPECT_EQ(s.row(50)[100], kRed);
  // The window starts at 100, 50 and measures 20 x 10, so 119, 59 is its last pixel.
  EXPECT_EQ(s.row(59)[119], kRed);
  // A window context draws at the client origin and stops at its edge.
  HDC dc = GetDC(w);
  ASSERT_NE(dc, nullptr);
  // These pixels lie just below and just right of the window. They are read before the fill, so
  // the later checks do not depend on what the screen held.
  const std::uint16_t below = s.row(60)[100], right = s.row(50)[120];
  // The rectangle overhangs the client area on all four sides, so only clipping can keep the fill
  // inside.
  RECT r{-5, -5, 40, 40};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(s.row(50)[100], kWhite);
  EXPECT_EQ(s.row(59)[119], kWhite);
  EXPECT_EQ(s.row(60)[100], below);
  EXPECT_EQ(s.row(50)[120], right);
  ReleaseDC(w, dc);
  DestroyWindow(w);
  DeleteObject(wc.hbrBackground);
}

// The test sets this before it creates the window. A negative value lets the erase message fall
// through to DefWindowProcA.
int g_erase_answer = 0;
int g_erase_seen = 0;
// The procedure cannot return what it saw to the test, so it stores the state of fErase in the
// window title and counts erase messages in a global.
LRESULT CALLBACK erase_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) {
    ++g_erase_seen;
    if (g_erase_answer >= 0) return g_erase_answer;
  }
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // fErase: the erase was not done, the painter must do it.
    SetWindowTextA(hwnd, ps.fErase ? "erase" : "done");
    // The whole client area is due for painting, so the right edge equals the window width of 8.
    EXPECT_EQ(ps.rcPaint.right, 8);
    EXPECT_NE(dc, nullptr);
    // EndPaint marks the area as painted; without it the window would keep receiving WM_PAINT.
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(Window, BeginPaintSendsEraseAndReportsWhetherItWasDone) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = erase_proc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = "GdiEraseTest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  struct Case {
    int answer;  // -1: left to DefWindowProc, which fills with the class brush
    const char* want;
    bool filled;
  };
  // Answer 0 means not erased, so fErase is set and the pixel stays black. Answer 1 claims the
  // work was done although nothing was filled. With -1 the default procedure fills the window and
  // reports success.
  const Case cases[] = {{0, "erase", false}, {1, "done", false}, {-1, "done", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    g_erase_answer = c.answer;
    g_erase_seen = 0;
    platform::Surface16& s = platform::screen();
    // Black is put back before each window appears, so a fill left by an earlier case cannot count
    // for this one.
    s.row(300)[300] = kBlack;
    HWND w = CreateWindowExA(0, "GdiEraseTest", "", WS_POPUP | WS_VISIBLE, 300, 300, 8, 4, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    char text[16] = {};
    GetWindowTextA(w, text, sizeof(text));
    EXPECT_STREQ(text, c.want);
    // Creating and painting the window must together send a single erase message.
    EXPECT_EQ(g_erase_seen, 1);
    // Comparing the two truth values checks both directions: the face colour must appear when the
    // fill is expected and be absent when it is not.
    EXPECT_EQ(s.row(300)[300] == platform::gdi_rgb565(GetSysColor(COLOR_BTNFACE)), c.filled);
    DestroyWindow(w);
  }
}

}  // namespace
