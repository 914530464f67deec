// CP932 decoding and the Shift-JIS to JIS X 0208 arithmetic.
#include <iconv.h>

#include <cerrno>
#include <mutex>

#include "platform/text_engine.h"

namespace platform::text {

// An index at or past the end gives a default Cp932Char. A lead byte that ends the text comes back
// as a one-byte character, so nothing beyond the view is read.
Cp932Char decode_at(std::string_view text, std::size_t i) {
  if (i >= text.size()) return {};
  const auto b = static_cast<std::uint8_t>(text[i]);
  if (is_lead_byte(b) && i + 1 < text.size()) {
    const auto t = static_cast<std::uint8_t>(text[i + 1]);
    return {static_cast<std::uint16_t>(b << 8 | t), 2};
  }
  return {b, 1};
}

std::vector<Cp932Char> decode(std::string_view text) {
  std::vector<Cp932Char> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Cp932Char c = decode_at(text, i);
    out.push_back(c);
    // The index is in range here, so c.bytes is 1 or 2: the loop ends, and a trail byte is never
    // decoded on its own.
    i += static_cast<std::size_t>(c.bytes);
  }
  return out;
}

// Returns 0 for a code outside the table, which sends the glyph renderer to its fallback font.
// 0x82A0 starts at row 0x23; its trail A0 moves it to row 0x24, cell 0x22, giving 0x2422.
std::uint16_t sjis_to_jis(std::uint16_t sjis) {
  unsigned s1 = sjis >> 8;
  const unsigned s2 = sjis & 0xFF;
  // Leads 81-9F and E0-EF cover the 94 rows of JIS X 0208, two rows each.
  if (!((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF))) return 0;
  if (s2 < 0x40 || s2 == 0x7F || s2 > 0xFC) return 0;
  // Closes the gap between the two lead ranges: E0 becomes A0, directly after 9F.
  if (s1 >= 0xE0) s1 -= 0x40;
  unsigned row = (s1 - 0x81) * 2 + 0x21;
  unsigned cell;
  if (s2 >= 0x9F) {
    // Trail 9F-FC: the even row.
    row += 1;
    cell = s2 - 0x9F + 0x21;
  } else {
    // Trail 40-7E and 80-9E: the odd row; 7F is not a trail byte.
    cell = s2 - 0x40 + 0x21 - (s2 >= 0x80 ? 1 : 0);
  }
  return static_cast<std::uint16_t>(row << 8 | cell);
}

namespace {

struct Converter {
  // The descriptor carries conversion state, so to_unicode holds this from the reset through the
  // conversion.
  std::mutex mutex;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  Converter() { cd = iconv_open("UTF-32LE", "CP932"); }
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

Converter& converter() {
  static Converter c;
  return c;
}

}  // namespace

char32_t to_unicode(std::uint16_t code) {
  Converter& c = converter();
  if (c.cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[2];
  std::size_t in_len = 0;
  if (code > 0xFF) in[in_len++] = static_cast<char>(code >> 8);
  in[in_len++] = static_cast<char>(code & 0xFF);
  unsigned char out[8] = {};
  std::lock_guard<std::mutex> lock(c.mutex);
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  char* in_p = in;
  char* out_p = reinterpret_cast<char*>(out);
  std::size_t out_left = sizeof out;
  // Accepts exactly one four-byte unit with all input consumed. The buffer has room for two, so a
  // longer result is noticed and refused.
  if (iconv(c.cd, &in_p, &in_len, &out_p, &out_left) == static_cast<std::size_t>(-1) || in_len != 0 ||
      out_left != sizeof out - 4) {
    return 0;
  }
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24);
}

}  // namespace platform::text
