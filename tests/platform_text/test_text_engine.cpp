// The text engine: CP932 decoding, font mapping, widths, glyphs, clipping and
// the DrawText layout.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/text_engine.h"

namespace {

using namespace platform::text;
using platform::Surface16;

// A small RGB565 canvas filled with one colour.
struct Canvas {
  std::vector<std::uint16_t> pixels;
  Surface16 surface;
  Canvas(int w, int h, std::uint16_t fill = 0) : pixels(static_cast<std::size_t>(w * h), fill) {
    surface.pixels = pixels.data();
    surface.width = w;
    surface.height = h;
    surface.pitch = w;
  }
  std::uint16_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * surface.width + x)]; }
  Box whole() const { return {0, 0, surface.width, surface.height}; }
};

constexpr std::uint16_t kWhite = 0xFFFF;

TEST(Cp932, DecodesSingleAndDoubleByteCharacters) {
  struct Case {
    const char* text;
    std::vector<std::uint16_t> codes;
    std::vector<int> bytes;
  };
  const Case cases[] = {
      {"A1", {0x41, 0x31}, {1, 1}},
      {"ｱﾝ", {0xB1, 0xDD}, {1, 1}},      // half-width katakana are single bytes
      {"口田", {0x8CFB, 0x9363}, {2, 2}},
      {"ソA", {0x835C, 0x41}, {2, 1}},    // trail byte 5C is not a backslash
      {"A\x82", {0x41, 0x82}, {1, 1}},   // a lone lead byte at the end stands alone
  };
  for (const Case& c : cases) {
    const std::vector<Cp932Char> got = decode(c.text);
    ASSERT_EQ(got.size(), c.codes.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].code, c.codes[i]) << c.text << " #" << i;
      EXPECT_EQ(got[i].bytes, c.bytes[i]) << c.text << " #" << i;
    }
  }
}

TEST(Cp932, ShiftJisToJisX0208) {
  struct Case {
    std::uint16_t sjis;
    std::uint16_t jis;
  };
  const Case cases[] = {
      {0x8140, 0x2121},  // ideographic space: first code
      {0x82A0, 0x2422},  // あ
      {0x835C, 0x253D},  // ソ
      {0x889F, 0x3021},  // 亜: first kanji, even row
      {0x8CFB, 0x387D},  // 口
      {0x9FFC, 0x5E7E},
      {0xE040, 0x5F21},  // leads from E0 continue the rows
      {0xEAA4, 0x7426},  // last JIS X 0208 kanji
      {0x8780, 0x2D60},  // row 13 is in range (its glyphs come from elsewhere)
      {0xF040, 0},       // user area
      {0xFA40, 0},       // vendor extension
      {0x817F, 0},       // 7F is not a trail byte
      {0x8130, 0},
      {0x0041, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(sjis_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
}

// The arithmetic agrees with the standard Shift-JIS to EUC-JP conversion
// (EUC-JP is JIS X 0208 with the high bits set) over every code.
TEST(Cp932, ShiftJisArithmeticMatchesIconvOverTheWholeRange) {
  iconv_t cd = iconv_open("EUC-JP", "SHIFT_JIS");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int compared = 0;
  for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      unsigned char out[4] = {};
      char* ip = in;
      char* op = reinterpret_cast<char*>(out);
      std::size_t il = 2, ol = 4;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || ol != 2 || out[0] < 0xA1) continue;
      const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
      ASSERT_EQ(sjis_to_jis(code) | 0x8080, out[0] << 8 | out[1]) << std::hex << code;
      ++compared;
    }
  }
  iconv_close(cd);
  EXPECT_GT(compared, 6000);
}

TEST(Cp932, ToUnicode) {
  EXPECT_EQ(to_unicode(0x41), U'A');
  EXPECT_EQ(to_unicode(0xB1), U'\uFF71');   // ｱ
  EXPECT_EQ(to_unicode(0x835C), U'\u30BD');  // ソ
  EXPECT_EQ(to_unicode(0x8740), U'\u2460');  // ①
  EXPECT_EQ(to_unicode(0x82), 0u);           // a lead byte alone is no character
}

TEST(Fonts, LogfontHeightsAndWeightsMapToTheBitmapSizes) {
  struct Case {
    int height;
    int weight;
    FontKey want;
  };
  const Case cases[] = {
      {-16, 600, {16, true}},  // the game's 16-pixel fonts: character height 16
      {14, 600, {14, true}},   // cell height 14
      {12, 600, {12, true}},
      {-14, 400, {14, false}},
      {13, 400, {12, false}},  // the largest size not above the request
      {15, 700, {14, true}},
      {24, 0, {16, false}},
      {8, 0, {12, false}},     // below the smallest: the smallest
      {0, 0, {16, false}},
      {-12, 599, {12, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map_font(c.height, c.weight, "ＭＳ ゴシック"), c.want) << c.height << "/" << c.weight;
    EXPECT_EQ(map_font(c.height, c.weight, ""), c.want) << "any face maps the same";
  }
}

TEST(Fonts, HalfWidthIsHalfTheFullWidthAtEverySize) {
  for (int size : {12, 14, 16}) {
    const FontKey f{size, true};
    const FontMetrics m = metrics(f);
    EXPECT_EQ(m.height, size);
    EXPECT_EQ(m.ascent + m.descent, size);
    EXPECT_EQ(m.full_width, size);
    EXPECT_EQ(m.half_width * 2, size);
    EXPECT_EQ(text_width(f, "AB"), size) << size;
    EXPECT_EQ(text_width(f, "ｱｲ"), size) << size;
    EXPECT_EQ(text_width(f, "口田"), 2 * size) << size;
    EXPECT_EQ(text_width(f, "A口1"), 2 * size) << size;
    EXPECT_EQ(text_width(f, "A口1", 2), 2 * size + 6) << size;
    EXPECT_EQ(text_width(f, "口\x82"), size + size / 2) << size;
    EXPECT_EQ(byte_advances(f, "A口"), (std::vector<int>{size / 2, size, 0})) << size;
  }
}

TEST(Glyphs, KanjiIsDrawnCrispFromTheBitmapFont) {
  ASSERT_TRUE(fonts_available());
  const FontKey f{16, false};
  EXPECT_EQ(glyph(f, 0x9363, true).source, GlyphSource::Bitmap);
  Canvas c(16, 16, 0x0000);
  const Box clip[] = {c.whole()};
  EXPECT_EQ(draw_text(c.surface, f, 0, 0, "田", kWhite, clip), 16);
  std::set<std::uint16_t> colours(c.pixels.begin(), c.pixels.end());
  EXPECT_EQ(colours, (std::set<std::uint16_t>{0x0000, kWhite}));
  // The frame and the cross of 田.
  struct Px {
    int x, y;
    bool on;
  };
  const Px px[] = {{2, 1, true}, {14, 1, true}, {8, 4, true}, {5, 7, true}, {2, 14, true},
                   {5, 3, false}, {0, 7, false}, {8, 15, false}, {15, 1, false}};
  for (const Px& p : px) EXPECT_EQ(c.at(p.x, p.y) == kWhite, p.on) << p.x << "," << p.y;
}

TEST(Glyphs, BoldFaceIsHeavierAndSameWidth) {
  const Glyph& regular = glyph({16, false}, 0x9363, true);
  const Glyph& bold = glyph({16, true}, 0x9363, true);
  int n_regular = 0, n_bold = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      n_regular += regular.pixel(x, y);
      n_bold += bold.pixel(x, y);
    }
  EXPECT_EQ(bold.width, regular.width);
  EXPECT_GT(n_bold, n_regular);
}

TEST(Glyphs, CharacterTheBitmapFontsLackComesFromTheFallback) {
  // ① (CP932 8740) lies in a row the JIS X 0208 fonts do not have.
  for (int size : {12, 14, 16}) {
    const Glyph& g = glyph({size, false}, 0x8740, true);
    EXPECT_EQ(g.source, GlyphSource::Fallback) << size;
    EXPECT_EQ(g.width, size);
    int on = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) on += g.pixel(x, y);
    EXPECT_GT(on, size) << size;
    // Smeared bold: every regular pixel stays set and the glyph gets heavier.
    const Glyph& b = glyph({size, true}, 0x8740, true);
    int on_bold = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (g.pixel(x, y)) {
          EXPECT_TRUE(b.pixel(x, y));
        }
        on_bold += b.pixel(x, y);
      }
    EXPECT_GT(on_bold, on) << size;
  }
  // Drawn one bit deep.
  Canvas c(16, 16, 0x0000);
  const Box clip[] = {c.whole()};
  draw_text(c.surface, {16, false}, 0, 0, "①", kWhite, clip);
  std::set<std::uint16_t> colours(c.pixels.begin(), c.pixels.end());
  EXPECT_EQ(colours, (std::set<std::uint16_t>{0x0000, kWhite}));
}

TEST(Glyphs, CodesWithoutAnyGlyphDrawNothingButKeepTheirWidth) {
  Canvas c(40, 16, 0x0000);
  const Box clip[] = {c.whole()};
  // A user-area code, a lone lead byte at the end.
  EXPECT_EQ(draw_text(c.surface, {16, false}, 0, 0, "\xF0\x40\x82", kWhite, clip), 24);
  for (std::uint16_t p : c.pixels) ASSERT_EQ(p, 0x0000);
}

// Every glyph of a range at every size and weight, as the font files give
// them: a digest of the cell widths, sources and rows taken when the faces
// were read through FreeType's compressed stream, which the faces read from
// the inflated files must match bit for bit (a wrong face, a weight mixed up,
// a glyph lost on the way fails its row).
TEST(Glyphs, EveryRangeAtEverySizeAndWeightKeepsItsPixels) {
  struct Range {
    int size;
    bool bold;
    bool double_byte;
    unsigned first, last;  // CP932 codes, both included
    std::uint64_t digest;
  };
  const Range ranges[] = {
      {12, false, false, 0x20, 0x7E, 0xB0BA0BB003732490ull},  // ASCII
      {12, false, false, 0xA1, 0xDF, 0x911AAD16A1A29928ull},  // half-width kana
      {12, false, true, 0x8140, 0x81FC, 0x046B614DC3A44641ull},  // symbols
      {12, false, true, 0x829F, 0x82F1, 0x9541653DECDCAF22ull},  // hiragana
      {12, false, true, 0x8340, 0x8396, 0x99EA61A6840886D5ull},  // katakana
      {12, false, true, 0x8740, 0x879C, 0x2B754B72F286E703ull},  // NEC specials (fallback)
      {12, false, true, 0x889F, 0x88FC, 0x69B701E33991A378ull},  // kanji, first row
      {12, false, true, 0x9340, 0x93FC, 0xACB7C9240CEF2E97ull},  // kanji
      {12, false, true, 0xE040, 0xEAA4, 0x4EAC03E3DF6C4C29ull},  // kanji, second level
      {12, true, false, 0x20, 0x7E, 0x1B71121192287188ull},  // ASCII
      {12, true, false, 0xA1, 0xDF, 0x99524681DED74118ull},  // half-width kana
      {12, true, true, 0x8140, 0x81FC, 0x8480E794E7E55E35ull},  // symbols
      {12, true, true, 0x829F, 0x82F1, 0xB1C04EEB01A2C1EBull},  // hiragana
      {12, true, true, 0x8340, 0x8396, 0x69740FC9907EB957ull},  // katakana
      {12, true, true, 0x8740, 0x879C, 0x30B047EAF9E53CC1ull},  // NEC specials (fallback)
      {12, true, true, 0x889F, 0x88FC, 0x4078CDB411A917C1ull},  // kanji, first row
      {12, true, true, 0x9340, 0x93FC, 0x93C4E9F310C31B1Aull},  // kanji
      {12, true, true, 0xE040, 0xEAA4, 0x0AAA26B7AF615368ull},  // kanji, second level
      {14, false, false, 0x20, 0x7E, 0x06CDEBF1E7711A89ull},  // ASCII
      {14, false, false, 0xA1, 0xDF, 0x6CB05CC6D2CB737Dull},  // half-width kana
      {14, false, true, 0x8140, 0x81FC, 0xB95775C1A9B667A6ull},  // symbols
      {14, false, true, 0x829F, 0x82F1, 0xCE3E2704E2572236ull},  // hiragana
      {14, false, true, 0x8340, 0x8396, 0xA333FE13BF414DFBull},  // katakana
      {14, false, true, 0x8740, 0x879C, 0x76343A77B72FB1C6ull},  // NEC specials (fallback)
      {14, false, true, 0x889F, 0x88FC, 0xB94AA41AA7533BB4ull},  // kanji, first row
      {14, false, true, 0x9340, 0x93FC, 0x15011F890E160745ull},  // kanji
      {14, false, true, 0xE040, 0xEAA4, 0xFA5F86E1BC4DE3A9ull},  // kanji, second level
      {14, true, false, 0x20, 0x7E, 0xCEC14E0B3EC0A1B3ull},  // ASCII
      {14, true, false, 0xA1, 0xDF, 0xDEC5070FC295164Bull},  // half-width kana
      {14, true, true, 0x8140, 0x81FC, 0x3502D8F5D2731ECDull},  // symbols
      {14, true, true, 0x829F, 0x82F1, 0xCC502BC31EE0B8BEull},  // hiragana
      {14, true, true, 0x8340, 0x8396, 0xD96089080DA2A4BFull},  // katakana
      {14, true, true, 0x8740, 0x879C, 0x666FE12B7384264Eull},  // NEC specials (fallback)
      {14, true, true, 0x889F, 0x88FC, 0x490CEFF83FEDE535ull},  // kanji, first row
      {14, true, true, 0x9340, 0x93FC, 0x42A4760FD9CB6D47ull},  // kanji
      {14, true, true, 0xE040, 0xEAA4, 0x6FAE1F35FE225D89ull},  // kanji, second level
      {16, false, false, 0x20, 0x7E, 0xECC2EE5021731F46ull},  // ASCII
      {16, false, false, 0xA1, 0xDF, 0x44FE9AEEA7A89A0Dull},  // half-width kana
      {16, false, true, 0x8140, 0x81FC, 0x1A8A5C8F1342E973ull},  // symbols
      {16, false, true, 0x829F, 0x82F1, 0xDCEF0990EBF52E86ull},  // hiragana
      {16, false, true, 0x8340, 0x8396, 0xA28CF310862FC0BDull},  // katakana
      {16, false, true, 0x8740, 0x879C, 0x6A5315F32D2EB023ull},  // NEC specials (fallback)
      {16, false, true, 0x889F, 0x88FC, 0xF01DB2F8C8D4CE86ull},  // kanji, first row
      {16, false, true, 0x9340, 0x93FC, 0x1D904AAB7F569C4Full},  // kanji
      {16, false, true, 0xE040, 0xEAA4, 0x8E3E29260CDE4DDAull},  // kanji, second level
      {16, true, false, 0x20, 0x7E, 0x789905BD82E211B9ull},  // ASCII
      {16, true, false, 0xA1, 0xDF, 0x4966A79A56BBC8B0ull},  // half-width kana
      {16, true, true, 0x8140, 0x81FC, 0x6150D66FC1AEFCD0ull},  // symbols
      {16, true, true, 0x829F, 0x82F1, 0x46E99AF9A618E357ull},  // hiragana
      {16, true, true, 0x8340, 0x8396, 0xDBD5488BA4118703ull},  // katakana
      {16, true, true, 0x8740, 0x879C, 0x0D558ADDA178F755ull},  // NEC specials (fallback)
      {16, true, true, 0x889F, 0x88FC, 0x8B60D619D4521D65ull},  // kanji, first row
      {16, true, true, 0x9340, 0x93FC, 0x22DC59B5411377A2ull},  // kanji
      {16, true, true, 0xE040, 0xEAA4, 0x88B75B7288A12A32ull},  // kanji, second level
  };
  for (const Range& r : ranges) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the bytes of each value
    auto mix = [&h](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
      }
    };
    for (unsigned c = r.first; c <= r.last; ++c) {
      const unsigned trail = c & 0xFF;
      if (r.double_byte && (trail < 0x40 || trail == 0x7F || trail > 0xFC)) continue;
      const Glyph& g = glyph({r.size, r.bold}, static_cast<std::uint16_t>(c), r.double_byte);
      mix(static_cast<std::uint32_t>(g.width));
      mix(static_cast<std::uint32_t>(g.source));
      for (std::uint32_t row : g.rows) mix(row);
    }
    EXPECT_EQ(h, r.digest) << "size " << r.size << (r.bold ? " bold" : "") << std::hex << ", codes " << r.first
                           << "-" << r.last;
  }
}

TEST(Drawing, ClipBoxesLimitEveryPixel) {
  const FontKey f{16, false};
  Canvas full(48, 16, 0x0000);
  const Box all[] = {full.whole()};
  draw_text(full.surface, f, 0, 0, "田A口", kWhite, all);

  // Two boxes, one of them partly off the surface.
  Canvas clipped(48, 16, 0x0000);
  const Box boxes[] = {{4, 2, 12, 10}, {30, -5, 60, 8}};
  draw_text(clipped.surface, f, 0, 0, "田A口", kWhite, boxes);
  int inside_on = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      const bool inside = (x >= 4 && x < 12 && y >= 2 && y < 10) || (x >= 30 && y < 8);
      EXPECT_EQ(clipped.at(x, y), inside ? full.at(x, y) : 0x0000) << x << "," << y;
      inside_on += inside && clipped.at(x, y) == kWhite;
    }
  EXPECT_GT(inside_on, 0);

  // No boxes: nothing drawn.
  Canvas none(48, 16, 0x0000);
  draw_text(none.surface, f, 0, 0, "田A口", kWhite, std::span<const Box>());
  for (std::uint16_t p : none.pixels) ASSERT_EQ(p, 0x0000);

  // Off the left and top edges: the visible part matches a shifted drawing.
  Canvas shifted(48, 16, 0x0000);
  const Box whole[] = {shifted.whole()};
  draw_text(shifted.surface, f, -5, -3, "田A口", kWhite, whole);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 43; ++x) EXPECT_EQ(shifted.at(x, y), full.at(x + 5, y + 3)) << x << "," << y;
}

TEST(Drawing, PerByteAdvancesPlaceEveryCharacter) {
  const FontKey f{14, false};
  // 8 pixels per byte, as the fixed-cell text drawing passes them: a
  // double-byte character moves 16.
  const std::string text = "A口B";
  const std::vector<int> dx(text.size(), 8);
  Canvas a(40, 14, 0x0000);
  const Box clip[] = {a.whole()};
  EXPECT_EQ(draw_text(a.surface, f, 0, 0, text, kWhite, clip, dx.data()), 32);
  Canvas b(40, 14, 0x0000);
  draw_text(b.surface, f, 0, 0, "A", kWhite, clip);
  draw_text(b.surface, f, 8, 0, "口", kWhite, clip);
  draw_text(b.surface, f, 24, 0, "B", kWhite, clip);
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Drawing, FillBoxIsClipped) {
  Canvas c(10, 10, 0x0000);
  const Box clip[] = {{2, 2, 6, 6}};
  fill_box(c.surface, {0, 0, 4, 20}, 0x1234, clip);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(c.at(x, y), (x >= 2 && x < 4 && y >= 2 && y < 6) ? 0x1234 : 0) << x << "," << y;
}

// ---- Layout -------------------------------------------------------------------

struct Line {
  std::string text;
  int x;
  int y;
};

void expect_lines(const Layout& got, const std::vector<Line>& want, const std::string& label) {
  ASSERT_EQ(got.lines.size(), want.size()) << label;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got.lines[i].text, want[i].text) << label << " line " << i;
    EXPECT_EQ(got.lines[i].x, want[i].x) << label << " line " << i;
    EXPECT_EQ(got.lines[i].y, want[i].y) << label << " line " << i;
  }
}

TEST(Layout, WordBreakAlignmentAndLineEnds) {
  // 14-pixel font: 7-pixel half-width and 14-pixel full-width cells.
  const FontKey f{14, true};
  struct Case {
    const char* label;
    const char* text;
    Box rect;
    unsigned format;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"between kanji", "敵艦隊を発見しました", {10, 20, 80, 100}, kDtWordBreak,
       {{"敵艦隊を発", 10, 20}, {"見しました", 10, 34}}},
      {"at blanks, which are dropped", "Fleet ready 出撃", {0, 0, 84, 50}, kDtWordBreak,
       {{"Fleet ready", 0, 0}, {"出撃", 0, 14}}},
      {"before kanji after a word", "第1艦隊は敵を発見", {0, 0, 56, 50}, kDtWordBreak,
       {{"第1艦隊", 0, 0}, {"は敵を発", 0, 14}, {"見", 0, 28}}},
      {"a long word stays whole", "ABCDEFGHIJ KL", {0, 0, 35, 50}, kDtWordBreak,
       {{"ABCDEFGHIJ", 0, 0}, {"KL", 0, 14}}},
      {"blanks opening a paragraph stay", "  口田", {0, 0, 100, 50}, kDtWordBreak, {{"  口田", 0, 0}}},
      {"line ends", "ab\r\ncd\nef\rg", {0, 0, 100, 100}, 0,
       {{"ab", 0, 0}, {"cd", 0, 14}, {"ef", 0, 28}, {"g", 0, 42}}},
      {"no break without DT_WORDBREAK", "敵艦隊を発見しました", {0, 0, 30, 50}, 0, {{"敵艦隊を発見しました", 0, 0}}},
      {"centred lines", "口田口 AB", {0, 0, 50, 50}, kDtWordBreak | kDtCenter,
       {{"口田口", 4, 0}, {"AB", 18, 14}}},
      {"right-aligned", "出撃", {0, 0, 70, 20}, kDtRight, {{"出撃", 42, 0}}},
      {"single line centred both ways", "出撃", {0, 0, 70, 30}, kDtSingleLine | kDtCenter | kDtVCenter,
       {{"出撃", 21, 8}}},
      {"single line at the bottom", "A\nB", {0, 0, 70, 30}, kDtSingleLine | kDtBottom, {{"A\nB", 0, 16}}},
      {"prefix marks removed", "&OK A&&B", {0, 0, 200, 30}, kDtSingleLine, {{"OK A&B", 0, 0}}},
      {"no prefix", "&OK", {0, 0, 200, 30}, kDtSingleLine | kDtNoPrefix, {{"&OK", 0, 0}}},
  };
  for (const Case& c : cases) expect_lines(layout_text(f, c.text, c.rect, c.format), c.lines, c.label);
}

TEST(Layout, NeverSplitsADoubleByteCharacter) {
  // Trail bytes 5C and 7C look like ASCII; a line narrower than one
  // character still holds whole characters.
  const FontKey f{16, false};
  const Layout l = layout_text(f, "ソ表ポA", {0, 0, 10, 200}, kDtWordBreak);
  std::vector<std::string> texts;
  for (const LayoutLine& line : l.lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"ソ", "表", "ポ", "A"}));
}

TEST(Layout, CalcRectAndResult) {
  const FontKey f{14, true};
  const Layout wrapped = layout_text(f, "敵艦隊を発見しました", {10, 20, 90, 100}, kDtWordBreak | kDtCalcRect);
  EXPECT_EQ(wrapped.bounds, (Box{10, 20, 80, 48}));
  EXPECT_EQ(wrapped.result, 28);

  const Layout centred = layout_text(f, "出撃", {0, 10, 70, 40}, kDtSingleLine | kDtVCenter);
  EXPECT_EQ(centred.result, 8 + 14);
  EXPECT_EQ(centred.bounds, (Box{0, 10, 28, 24}));

  const Layout empty = layout_text(f, "", {0, 0, 70, 40}, kDtWordBreak);
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.result, 0);
}

TEST(Layout, PrefixUnderlinesTheMarkedCharacter) {
  const FontKey f{16, false};
  const Layout l = layout_text(f, "決定(&D)", {0, 0, 200, 20}, kDtSingleLine);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0].text, "決定(D)");
  EXPECT_EQ(l.lines[0].underline, 5);
  EXPECT_EQ(l.lines[0].width, 16 * 2 + 8 * 3);
}

}  // namespace
