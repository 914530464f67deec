// The GDI text functions on memory device contexts: font selection, colours,
// background modes, alignment, clipping, DrawTextA and the measurements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context with a w x h bitmap cleared to black, white text on a
// transparent background, and one of the game's fonts selected.
class Canvas {
 public:
  Canvas(int w, int h, int font_height = -16) : w_(w), h_(h) {
    dc_ = CreateCompatibleDC(nullptr);
    // Compatible with the screen (a new memory context holds a monochrome bitmap).
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    font_ = CreateFontA(font_height, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
    old_font_ = SelectObject(dc_, font_);
    clear();
    SetTextColor(dc_, kWhite);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Canvas() {
    SelectObject(dc_, old_font_);
    SelectObject(dc_, old_bitmap_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  void clear(COLORREF c = kBlack) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) SetPixel(dc_, x, y, c);
  }
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) out.push_back(GetPixel(dc_, x, y));
    return out;
  }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
  // The bounding box of pixels that are not black; empty when none.
  RECT ink() const {
    RECT r{w_, h_, 0, 0};
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (GetPixel(dc_, x, y) != kBlack) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    if (r.right == 0) return RECT{0, 0, 0, 0};
    return r;
  }
  int count(COLORREF c) const {
    int n = 0;
    for (COLORREF p : pixels()) n += p == c;
    return n;
  }

 private:
  int w_, h_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_bitmap_;
  HFONT font_;
  HGDIOBJ old_font_;
};

bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(TextApi, MetricsOfTheGameFonts) {
  struct Case {
    int height;
    LONG tm_height, ascent, ave, max;
  };
  const Case cases[] = {{-16, 16, 14, 8, 16}, {14, 14, 12, 7, 14}, {12, 12, 10, 6, 12}};
  for (const Case& c : cases) {
    Canvas canvas(4, 4, c.height);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, c.tm_height) << c.height;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.height;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.height;
    EXPECT_EQ(tm.tmInternalLeading, 0) << c.height;
    EXPECT_EQ(tm.tmAveCharWidth, c.ave) << c.height;
    EXPECT_EQ(tm.tmMaxCharWidth, c.max) << c.height;
    EXPECT_EQ(tm.tmWeight, FW_SEMIBOLD);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);

    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "A口1", 4, &size));
    EXPECT_EQ(size.cx, 2 * c.max) << c.height;
    EXPECT_EQ(size.cy, c.tm_height) << c.height;
  }
}

TEST(TextApi, ExtentExCountsWholeCharactersThatFit) {
  Canvas canvas(4, 4, -16);
  const char* text = "AB口C";  // 8, 16, 32, 40
  INT fit = -1;
  INT dx[5] = {};
  SIZE size{};
  ASSERT_TRUE(GetTextExtentExPointA(canvas.dc(), text, 5, 31, &fit, dx, &size));
  EXPECT_EQ(fit, 2);  // the double-byte character does not fit whole
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(std::vector<INT>(dx, dx + 5), (std::vector<INT>{8, 16, 32, 32, 40}));
  ASSERT_TRUE(GetTextExtentExPointA(canvas.dc(), text, 5, 32, &fit, nullptr, &size));
  EXPECT_EQ(fit, 4);
}

TEST(TextApi, RefusesBadHandlesAndArguments) {
  HDC stale = CreateCompatibleDC(nullptr);
  DeleteDC(stale);
  SIZE size{};
  TEXTMETRICA tm{};
  RECT r{0, 0, 10, 10};
  EXPECT_FALSE(TextOutA(stale, 0, 0, "A", 1));
  EXPECT_FALSE(GetTextExtentPoint32A(stale, "A", 1, &size));
  EXPECT_FALSE(GetTextMetricsA(stale, &tm));
  EXPECT_EQ(DrawTextA(stale, "A", -1, &r, 0), 0);
  Canvas canvas(4, 4);
  EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, "A", -1));
  EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "A", 1, nullptr));
}

TEST(TextApi, TextColourAndBackgroundModes) {
  Canvas canvas(40, 20);
  SetTextColor(canvas.dc(), kRed);
  ASSERT_TRUE(TextOutA(canvas.dc(), 2, 2, "田", 2));
  EXPECT_TRUE(same_rect(canvas.ink(), RECT{3, 3, 17, 17}));  // bold 田 inside its cell at (2, 2)
  EXPECT_EQ(canvas.count(kRed) + canvas.count(kBlack), 40 * 20);
  EXPECT_GT(canvas.count(kRed), 20);

  // Opaque: the whole cell takes the background colour under the glyph.
  canvas.clear();
  SetBkMode(canvas.dc(), OPAQUE);
  SetBkColor(canvas.dc(), kBlue);
  TextOutA(canvas.dc(), 2, 2, "田A", 3);
  EXPECT_TRUE(same_rect(canvas.ink(), RECT{2, 2, 26, 18}));
  EXPECT_EQ(canvas.count(kBlue) + canvas.count(kRed), 24 * 16);
}

TEST(TextApi, AlignmentPlacesTheCellAroundTheReferencePoint) {
  // "口A" in the 16-pixel font: 24 x 16, ascent 14.
  struct Case {
    UINT align;
    int left, top;  // where the cell lands for the reference point (40, 30)
  };
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 40, 30},      {TA_RIGHT | TA_TOP, 16, 30},      {TA_CENTER | TA_TOP, 28, 30},
      {TA_LEFT | TA_BOTTOM, 40, 14},   {TA_LEFT | TA_BASELINE, 40, 16},  {TA_CENTER | TA_BASELINE, 28, 16},
  };
  Canvas want(80, 60);
  Canvas got(80, 60);
  for (const Case& c : cases) {
    want.clear();
    got.clear();
    TextOutA(want.dc(), c.left, c.top, "口A", 3);
    SetTextAlign(got.dc(), c.align);
    TextOutA(got.dc(), 40, 30, "口A", 3);
    EXPECT_EQ(got.pixels(), want.pixels()) << "align " << c.align;
  }
}

TEST(TextApi, UpdateCpDrawsAtAndMovesTheCurrentPosition) {
  Canvas want(80, 20);
  TextOutA(want.dc(), 10, 2, "AB口", 4);
  Canvas got(80, 20);
  SetTextAlign(got.dc(), TA_UPDATECP);
  MoveToEx(got.dc(), 10, 2, nullptr);
  TextOutA(got.dc(), 70, 70, "AB", 2);  // the coordinates are ignored
  TextOutA(got.dc(), 0, 0, "口", 2);
  EXPECT_EQ(got.pixels(), want.pixels());
  POINT p{};
  GetCurrentPositionEx(got.dc(), &p);
  EXPECT_EQ(p.x, 10 + 32);
  EXPECT_EQ(p.y, 2);
}

TEST(TextApi, ExtTextOutFixedCellsOpaqueAndClipped) {
  // Five 8-pixel cells in the 14-pixel font, opaque and clipped to the cells:
  // "ABC" and two blanks fill 40 x 14 pixels.
  Canvas canvas(60, 20, 14);
  SetBkColor(canvas.dc(), kBlue);
  const INT dx[5] = {8, 8, 8, 8, 8};
  RECT cells{4, 2, 44, 16};
  ASSERT_TRUE(ExtTextOutA(canvas.dc(), 4, 2, ETO_OPAQUE | ETO_CLIPPED, &cells, "ABC  ", 5, dx));
  EXPECT_TRUE(same_rect(canvas.ink(), cells));
  EXPECT_EQ(canvas.count(kBlue) + canvas.count(kWhite), 40 * 14);
  // The characters sit at 8-pixel steps: C at x = 4 + 16.
  Canvas one(60, 20, 14);
  SetBkColor(one.dc(), kBlue);
  SetBkMode(one.dc(), OPAQUE);
  TextOutA(one.dc(), 20, 2, "C", 1);
  for (int y = 2; y < 16; ++y)
    for (int x = 20; x < 27; ++x) EXPECT_EQ(canvas.at(x, y), one.at(x, y)) << x << "," << y;

  // ETO_CLIPPED alone: nothing outside the rectangle, no fill.
  canvas.clear();
  RECT half{0, 0, 12, 20};
  ExtTextOutA(canvas.dc(), 4, 2, ETO_CLIPPED, &half, "田田", 4, nullptr);
  const RECT ink = canvas.ink();
  EXPECT_LE(ink.right, 12);
  EXPECT_EQ(canvas.count(kBlue), 0);
}

TEST(TextApi, ClipRegionOfTheContextIsHonoured) {
  Canvas canvas(60, 20);
  HRGN rgn = CreateRectRgn(0, 0, 10, 20);
  SelectClipRgn(canvas.dc(), rgn);
  DeleteObject(rgn);
  TextOutA(canvas.dc(), 0, 0, "田田田", 6);
  SelectClipRgn(canvas.dc(), nullptr);  // GetPixel reads only inside the clip region
  const RECT ink = canvas.ink();
  EXPECT_GT(ink.right, 0);
  EXPECT_LE(ink.right, 10);
}

TEST(TextApi, DrawTextWordBreakCentredAndCalcRect) {
  Canvas canvas(120, 60, 14);
  // Word break into 5-character lines of the 14-pixel font.
  RECT r{10, 4, 80, 60};
  RECT calc = r;
  EXPECT_EQ(DrawTextA(canvas.dc(), "敵艦隊を発見しました", -1, &calc, DT_WORDBREAK | DT_CALCRECT), 28);
  EXPECT_TRUE(same_rect(calc, RECT{10, 4, 80, 32}));
  EXPECT_EQ(canvas.count(kWhite), 0);  // measuring draws nothing

  EXPECT_EQ(DrawTextA(canvas.dc(), "敵艦隊を発見しました", -1, &r, DT_WORDBREAK | DT_NOPREFIX), 28);
  Canvas want(120, 60, 14);
  TextOutA(want.dc(), 10, 4, "敵艦隊を発", 10);
  TextOutA(want.dc(), 10, 18, "見しました", 10);
  EXPECT_EQ(canvas.pixels(), want.pixels());

  // A button caption: centred both ways on one line.
  canvas.clear();
  want.clear();
  RECT button{0, 0, 96, 24};
  EXPECT_EQ(DrawTextA(canvas.dc(), "決定", 4, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 5 + 14);
  TextOutA(want.dc(), 34, 5, "決定", 4);  // 28 pixels wide in the 14-pixel font
  EXPECT_EQ(canvas.pixels(), want.pixels());
}

TEST(TextApi, DrawTextClipsToItsRectangleUnlessNoClip) {
  Canvas canvas(80, 20);
  RECT narrow{0, 0, 20, 20};
  DrawTextA(canvas.dc(), "田田田", -1, &narrow, DT_SINGLELINE);
  EXPECT_LE(canvas.ink().right, 20);
  canvas.clear();
  DrawTextA(canvas.dc(), "田田田", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(canvas.ink().right, 40);
}

TEST(TextApi, DrawTextUnderlinesThePrefixedCharacter) {
  Canvas canvas(80, 20);
  RECT r{0, 0, 80, 20};
  DrawTextA(canvas.dc(), "&A", -1, &r, DT_SINGLELINE);
  // The row below the baseline under the 8-pixel cell of A.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, 15), kWhite) << x;
  EXPECT_EQ(canvas.at(8, 15), kBlack);
}

}  // namespace
