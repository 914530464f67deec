// Text between the host and the game: the host speaks UTF-8, the game CP932.
// Conversion goes one character at a time, so that a character CP932 lacks
// costs only itself.

#include <errno.h>
#include <iconv.h>

#include "platform/frontend.h"

namespace platform {

namespace {

// One iconv conversion of a whole (short) input; false when any byte fails.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  bool convert(std::string_view in, std::string& out) {
    if (!ok()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = buf;
    std::size_t dst_left = sizeof buf;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0) return false;
    out.assign(buf, static_cast<std::size_t>(dst - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

bool is_cp932_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The length of the well-formed UTF-8 sequence at the front of `s`, 0 when
// it is malformed (iconv refuses overlong forms and surrogates).
std::size_t utf8_length(std::string_view s) {
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t n = b < 0x80 ? 1 : (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::vector<std::uint16_t> utf8_to_cp932_chars(std::string_view utf8) {
  std::vector<std::uint16_t> out;
  Converter conv("CP932", "UTF-8");
  std::string bytes;
  while (!utf8.empty()) {
    std::size_t n = utf8_length(utf8);
    if (n == 0) {
      utf8.remove_prefix(1);
      continue;
    }
    if (conv.convert(utf8.substr(0, n), bytes)) {
      for (std::uint16_t ch : cp932_chars(bytes)) out.push_back(ch);
    }
    utf8.remove_prefix(n);
  }
  return out;
}

std::vector<std::uint16_t> cp932_chars(std::string_view cp932) {
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    auto b = static_cast<unsigned char>(cp932[i]);
    if (is_cp932_lead(b)) {
      if (i + 1 >= cp932.size()) break;
      out.push_back(static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(cp932[i + 1])));
      ++i;
    } else {
      out.push_back(b);
    }
  }
  return out;
}

std::string cp932_to_utf8(std::string_view cp932) {
  std::string out;
  Converter conv("UTF-8", "CP932");
  std::string bytes;
  for (std::size_t i = 0; i < cp932.size();) {
    std::size_t n = is_cp932_lead(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    if (conv.convert(cp932.substr(i, n), bytes)) {
      out += bytes;
    } else {
      out += "\xEF\xBF\xBD";
      // A byte that cannot trail a lead byte starts the next character.
      auto t = n == 2 ? static_cast<unsigned char>(cp932[i + 1]) : 0;
      if (n == 2 && !((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) n = 1;
    }
    i += n;
  }
  return out;
}

std::uint16_t key_text_char(int vk) {
  switch (vk) {
    case 0x0D:  // Enter
    case 0x08:  // Backspace
    case 0x09:  // Tab
    case 0x1B:  // Escape
      return static_cast<std::uint16_t>(vk);
    default:
      return 0;
  }
}

}  // namespace platform
