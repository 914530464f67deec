// The layer's Japanese text engine: CP932 decoding, fonts, measuring, glyph
// drawing onto an RGB565 surface and the DrawText line layout.
//
// Every string the game draws is CP932 bytes. Bytes are measured and laid
// out as CP932 (a lead byte always takes the byte after it); Unicode is used
// only to find glyphs the bitmap fonts lack.
//
// Fonts: the Shinonome bitmap fonts at 12, 14 and 16 pixels (kanji fonts
// indexed by JIS X 0208, half-width fonts by JIS X 0201), with IPA Gothic
// through Unicode as the fallback. Every half-width character is half as wide
// as a full-width one: a 16-pixel font has 8- and 16-pixel cells, a 14-pixel
// font 7 and 14, a 12-pixel font 6 and 12. Glyphs are one bit deep.
//
// Font mapping (`map_font`): a LOGFONT height of -h asks for a character
// height of h, +h for a cell height of h; the bitmap fonts have no internal
// leading, so both mean a size of h. As for any bitmap font, the largest
// size not above h is taken (12, 14 or 16), the smallest (12) below 12, and
// 16 for a height of 0. A weight of 600 (semi-bold) or more selects the bold
// faces. Every face name, the game's "ＭＳ ゴシック" among them, maps to the
// same family. So the game's fonts: -16 at weight 600 -> 16 px bold, 14 ->
// 14 px bold, 12 -> 12 px bold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace platform::text {

// ---- CP932 ------------------------------------------------------------------

// Lead bytes of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool is_lead_byte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// One character of a CP932 string: a single byte, or lead << 8 | trail.
struct Cp932Char {
  std::uint16_t code = 0;
  int bytes = 0;  // 1 or 2; 0 at the end of the text
  bool double_byte() const { return bytes == 2; }
};

// The character starting at byte `i`. A lead byte takes the byte after it
// whatever that byte is (as the Windows text functions count); a lone lead
// byte at the end of the text is a single-byte character.
Cp932Char decode_at(std::string_view text, std::size_t i);

// All characters of a text, in order.
std::vector<Cp932Char> decode(std::string_view text);

// JIS X 0208 code (row and cell, each 0x21-0x7E) of a Shift-JIS double-byte
// code, by arithmetic; 0 when the code lies outside JIS X 0208's rows (user
// area F0-F9, vendor extensions FA-FC) or the trail byte is not a trail byte.
std::uint16_t sjis_to_jis(std::uint16_t sjis);

// Unicode of a CP932 character (through iconv); 0 when it has none.
char32_t to_unicode(std::uint16_t code);

// ---- Fonts ------------------------------------------------------------------

struct FontKey {
  int size = 16;  // 12, 14 or 16
  bool bold = false;
  bool operator==(const FontKey&) const = default;
};

// Maps a LOGFONT's height, weight and face to an engine font (see above).
FontKey map_font(int lf_height, int lf_weight, const char* face);

struct FontMetrics {
  int height = 0;  // cell height = character height (no internal leading)
  int ascent = 0;
  int descent = 0;
  int half_width = 0;  // advance of a single-byte character
  int full_width = 0;  // advance of a double-byte character
};

FontMetrics metrics(FontKey font);

// Where a glyph came from (for diagnostics and tests).
enum class GlyphSource { Blank, Bitmap, Fallback };

// A rendered glyph: one cell, `width` (the advance) by the font's height.
// Row y holds its pixels in the top bits, x = 0 in bit 31.
struct Glyph {
  int width = 0;
  GlyphSource source = GlyphSource::Blank;
  std::vector<std::uint32_t> rows;
  bool pixel(int x, int y) const {
    return x >= 0 && x < width && y >= 0 && y < static_cast<int>(rows.size()) &&
           ((rows[static_cast<std::size_t>(y)] >> (31 - x)) & 1u) != 0;
  }
};

// The glyph of one CP932 character, from the cache (rendered on first use).
// The reference stays valid for the rest of the run.
const Glyph& glyph(FontKey font, std::uint16_t code, bool double_byte);

// False when the bitmap fonts could not be opened (then every glyph is
// blank, though measuring still works).
bool fonts_available();

// ---- Measuring --------------------------------------------------------------

// Advance of one character.
inline int char_width(const FontMetrics& m, const Cp932Char& c) { return c.double_byte() ? m.full_width : m.half_width; }

// Width of a run; `extra` pixels are added after every character.
int text_width(FontKey font, std::string_view text, int extra = 0);

// Per-byte advances in the form ExtTextOut's lpDx takes them: a character's
// whole advance on its first byte, 0 on its trail byte.
std::vector<int> byte_advances(FontKey font, std::string_view text, int extra = 0);

// ---- Drawing ----------------------------------------------------------------

// A rectangle in surface pixels; right and bottom exclusive.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const Box&) const = default;
};

Box intersect(const Box& a, const Box& b);

// Fills `box` with `colour`, clipped to the clip boxes and the surface.
void fill_box(Surface16& dst, const Box& box, std::uint16_t colour, std::span<const Box> clip);

// Draws a run of CP932 text with its cell's top left at (x, y): the glyph
// pixels in `colour`, nothing else. `dx`, when given, holds one advance per
// byte (a double-byte character advances by the sum of its two entries);
// otherwise each character advances by its width plus `extra`. Only pixels
// inside one of the clip boxes (and the surface) are written: an empty clip
// list draws nothing.
// Returns the total advance.
int draw_text(Surface16& dst, FontKey font, int x, int y, std::string_view text, std::uint16_t colour,
              std::span<const Box> clip, const int* dx = nullptr, int extra = 0);

// Draws a 1-pixel underline under `width` pixels from (x, y) of a cell (the
// row just below the baseline), clipped.
void draw_underline(Surface16& dst, FontKey font, int x, int y, int width, std::uint16_t colour,
                    std::span<const Box> clip);

// ---- DrawText layout ----------------------------------------------------------

// Format bits, with the values of the DT_ constants.
enum : unsigned {
  kDtCenter = 0x0001,
  kDtRight = 0x0002,
  kDtVCenter = 0x0004,
  kDtBottom = 0x0008,
  kDtWordBreak = 0x0010,
  kDtSingleLine = 0x0020,
  kDtNoClip = 0x0100,
  kDtCalcRect = 0x0400,
  kDtNoPrefix = 0x0800,
};

struct LayoutLine {
  std::string text;    // the bytes drawn (prefix marks removed, break spaces dropped)
  int x = 0;           // top left of the line's first cell
  int y = 0;
  int width = 0;
  int underline = -1;  // byte offset in `text` of the character marked with '&', or -1
};

struct Layout {
  std::vector<LayoutLine> lines;
  Box bounds;      // the rectangle DT_CALCRECT reports
  int result = 0;  // DrawText's return value
};

// Lays out `text` in `rect` as DrawText does with `format`.
// Lines end at "\r\n", "\r" or "\n" (not with DT_SINGLELINE). With
// DT_WORDBREAK a line that would pass the rectangle's right edge is broken
// at the last place where a break may fall: after a run of blanks (the blanks
// are dropped) or beside a double-byte character, never inside one. A word
// longer than the line stays whole. Lines are left-aligned, centred
// (DT_CENTER) or right-aligned (DT_RIGHT); a single line may be centred
// vertically (DT_VCENTER) or put at the bottom (DT_BOTTOM). Without
// DT_NOPREFIX "&&" becomes "&" and "&x" draws x underlined.
Layout layout_text(FontKey font, std::string_view text, const Box& rect, unsigned format);

}  // namespace platform::text
