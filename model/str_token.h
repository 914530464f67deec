// ClsStrToken: one line of text in a buffer of fixed size, handed out token
// by token. Tokens end at a delimiter (the comma unless the caller names
// others) or at the end of the line (NUL, LF or CR). The receiver of a token
// is itself a ClsStrToken, whose buffer size limits the token's length: a
// longer token comes out in pieces over several calls.
//
// Texts are CP932: a double-byte character is handled as one character, so
// its second byte is never taken for a delimiter and never split from its
// first byte.
#pragma once

class ClsStrToken {
 public:
  // A buffer of `size` bytes (at least 1) holding `text`.
  ClsStrToken(int size, const char* text);
  ~ClsStrToken();

  ClsStrToken(const ClsStrToken&) = delete;
  ClsStrToken& operator=(const ClsStrToken&) = delete;

  // Frees the old buffer and makes a new empty one of `size` bytes (at
  // least 1); true.
  bool Alloc(int size);
  // Clears the buffer (all zero, no cursor, count 0) and copies `text` in;
  // null leaves it empty. A text longer than the buffer keeps what fits
  // before the terminator, never half a double-byte character.
  void SetText(const char* text);
  // The buffer size given at allocation.
  int GetSize() const { return size_; }
  const char* GetText() const { return buffer_; }
  // Tokens taken since the last GetFirst.
  int GetCount() const { return count_; }

  // True when `c` is one of `delims`; null means ",".
  static bool IsDelim(char c, const char* delims);

  // Starts at the beginning of the buffer and takes the first token.
  bool GetFirst(ClsStrToken& out, const char* delims);
  // Copies the next token into `out` (cleared first; possibly empty). True
  // while a character was copied or text remains; false once the line is
  // used up and nothing was copied. `out` must be another object.
  bool GetNext(ClsStrToken& out, const char* delims);

 private:
  char* buffer_ = nullptr;
  char* cursor_ = nullptr;  // null once the line is used up
  int count_ = 0;
  int size_ = 0;
};
