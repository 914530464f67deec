/*
 * Converts strings between UTF-8 and CP932 through iconv, with one descriptor per direction that
 * is opened on first use and kept for later calls.
 */
#include "text_conv.h"

#include <iconv.h>

#include <cerrno>

namespace tools {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool run(const std::string& in, std::string& out) {
    out.clear();
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    // Resets the conversion state, which a failed earlier call may have left in the middle of a
    // text.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string src = in;
    char* ip = src.data();
    std::size_t il = src.size();
    char buf[1024];
    while (il > 0) {
      char* op = buf;
      std::size_t ol = sizeof buf;
      const std::size_t r = iconv(cd_, &ip, &il, &op, &ol);
      out.append(buf, static_cast<std::size_t>(op - buf));
      // E2BIG just means that buf is full: its bytes are already appended and the loop goes on
      // from ip.
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    char* op = buf;
    std::size_t ol = sizeof buf;
    // A call without input writes out whatever the converter still holds back.
    if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return false;
    out.append(buf, static_cast<std::size_t>(op - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool utf8_to_cp932(const std::string& in, std::string* out) {
  static Iconv c("CP932", "UTF-8");
  return c.run(in, *out);
}

bool cp932_to_utf8(const std::string& in, std::string* out) {
  static Iconv c("UTF-8", "CP932");
  return c.run(in, *out);
}

}  // namespace tools
