// The class library's error objects. Each carries a code and a caption, is
// thrown as a pointer (throw new ...), and is shown by its catcher through
// Report, which then deletes it:
//
//   catch (kvCError* e) { e->Report(hwnd, nullptr); delete e; }
#pragma once

#include <string>

#include "platform/win32.h"

class kvCError {
 public:
  // The caption is copied; null or empty means no caption.
  kvCError(int code, const char* caption);
  virtual ~kvCError() = default;

  // Shows `text` in a message box on `owner` with the error's caption.
  // The derived classes show the text of their code instead.
  virtual int Report(HWND owner, const char* text);

  int GetCode() const { return code_; }
  // The caption, or null when there is none.
  const char* GetCaption() const { return has_caption_ ? caption_.c_str() : nullptr; }

 protected:
  std::string caption_;
  bool has_caption_ = false;
  int code_ = 0;
};

// File failures: 0 open, 1 read, 2 write, 3 seek, 4 close, 5 size.
class kvCFileError : public kvCError {
 public:
  enum { kOpen = 0, kRead = 1, kWrite = 2, kSeek = 3, kClose = 4, kSize = 5 };
  using kvCError::kvCError;
  int Report(HWND owner, const char* text) override;
  // The text shown for a code.
  static const char* TextOf(int code);
};

// Bitmap failures: 0 create, 1 save.
class kvCBitmapError : public kvCError {
 public:
  enum { kCreate = 0, kSave = 1 };
  using kvCError::kvCError;
  int Report(HWND owner, const char* text) override;
  static const char* TextOf(int code);
};

// DirectDraw failures: the thrower's catcher passes the text to show.
class kvCDirectDrawError : public kvCError {
 public:
  using kvCError::kvCError;
};

// DirectSound failures: 0 initialisation, anything else a later error.
class kvCDirectSoundError : public kvCError {
 public:
  using kvCError::kvCError;
  int Report(HWND owner, const char* text) override;
  static const char* TextOf(int code);
};
