// The name input IDD_MOJIINP ("名前入力"): one edit field on "bg_name.bmp",
// decide and cancel. A name may not be empty.
#pragma once

#include "platform/win32.h"

// The parameter record of the dialog.
struct MOJIINP_PARAM {
  int result;     // 1 a name was accepted, 0 cancelled
  char* buffer;   // in: the proposed name; out: the name
  int width;      // width of the edit field in characters
  int max_len;    // longest name in bytes
};

// Lets the player edit the name in `buffer` (which holds max_len + 1
// bytes). Deciding an empty field says "名前が設定されていません。" and keeps
// the dialog open; otherwise the name (at most max_len bytes, never more
// than 20, and never half a double-byte character) goes into the buffer
// and 1 is returned. Cancel or the close box return 0 with the buffer as
// it was.
short WindowMojiInp(HWND owner, char* buffer, int width, int max_len);
