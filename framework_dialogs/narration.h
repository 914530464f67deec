// The numbered narrations: battle results, alarms and turn reports, each
// with a spoken clip T1_01 to T1_69 and a default text, shown in the message
// window IDD_WIN_MSG. With timed messages on and a campaign running the
// window closes itself 1 s after its clip (4 s when nothing was spoken).
#pragma once

#include "platform/win32.h"

constexpr int kNarrationCount = 69;

// One narration: its clip (in "Sound\") and its default text.
struct NARRATION {
  const char* clip;
  const char* text;
};
// Entries 0-68. Some default texts begin or end with full-width blanks;
// they are part of the text.
extern const NARRATION narration_table[kNarrationCount];

// Shows narration `number` (0-68) and plays its clip: the given text, or
// the entry's default text when text is null; a null owner means the
// active window, else the main screen. Returns when the window closes. Any
// other number only shows the box "無効なナレーション番号が指定されました".
void narration(int number, const char* text, HWND owner);
