#include "str_token.h"

#include <cstring>
#include <string>

namespace {

bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool is_trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Bytes of the character at `p`: 2 for a whole double-byte character, else 1.
int char_len(const char* p) {
  return is_lead(static_cast<unsigned char>(p[0])) && is_trail(static_cast<unsigned char>(p[1])) ? 2 : 1;
}

}  // namespace

ClsStrToken::ClsStrToken(int size, const char* text) {
  Alloc(size);
  SetText(text);
}

ClsStrToken::~ClsStrToken() { delete[] buffer_; }

bool ClsStrToken::Alloc(int size) {
  delete[] buffer_;
  // Room for the terminator at least: a buffer of 0 bytes could hold no text.
  size_ = size < 1 ? 1 : size;
  buffer_ = new char[static_cast<std::size_t>(size_)]();
  cursor_ = nullptr;
  count_ = 0;
  return true;
}

void ClsStrToken::SetText(const char* text) {
  std::memset(buffer_, 0, static_cast<std::size_t>(size_));
  cursor_ = nullptr;
  count_ = 0;
  if (!text) return;
  int n = 0;
  while (text[n]) {
    int len = char_len(text + n);
    if (n + len > size_ - 1) break;
    n += len;
  }
  std::memcpy(buffer_, text, static_cast<std::size_t>(n));
}

bool ClsStrToken::IsDelim(char c, const char* delims) {
  if (!delims) delims = ",";
  for (const char* d = delims; *d; ++d) {
    if (*d == c) return true;
  }
  return false;
}

bool ClsStrToken::GetFirst(ClsStrToken& out, const char* delims) {
  cursor_ = buffer_;
  count_ = 0;
  return GetNext(out, delims);
}

bool ClsStrToken::GetNext(ClsStrToken& out, const char* delims) {
  // Handing a token to the line itself would wipe the line.
  if (&out == this) return false;
  const int room = out.size_ - 1;
  std::string work;
  int copied = 0;
  if (cursor_) {
    for (;;) {
      const char c = *cursor_;
      if (c == '\0' || c == '\n' || c == '\r') {
        // End of the line: cut it here, so that a later GetFirst stops here too.
        *cursor_ = '\0';
        cursor_ = nullptr;
        break;
      }
      const int len = char_len(cursor_);
      if (len == 1 && IsDelim(c, delims)) {
        ++cursor_;
        break;
      }
      if (copied + len > room) {
        // The token is full: the rest stays for the next call. A character
        // that cannot fit even into an empty token is dropped, so that every
        // call moves on and a reading loop always ends.
        if (copied == 0) cursor_ += len;
        break;
      }
      work.append(cursor_, static_cast<std::size_t>(len));
      copied += len;
      cursor_ += len;
    }
    ++count_;
  }
  out.SetText(work.c_str());
  return copied > 0 || cursor_ != nullptr;
}
