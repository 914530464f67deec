// The yes/no question IDD_UNION: the question on the dialog picture and the
// buttons "はい" (1105) and "いいえ" (1106). Every question of the game goes
// through it.
#pragma once

#include "platform/win32.h"

// What WindowUNION returns.
constexpr int kUnionYes = 0;
constexpr int kUnionNo = 6;

// The parameter record of the dialog.
struct UNION_PARAM {
  int answer;           // 1105 yes, 1106 no
  const char* text;     // the question
  const char* caption;  // the title
  unsigned char caption_flag;
};

// Asks the question; 0 when the player chose yes, 6 otherwise (no, Escape,
// the close box). A null owner means the main screen, a null caption
// "確認・選択"; caption flag 0 takes the title bar away.
int WindowUNION(HWND owner, const char* text, const char* caption, int caption_flag);
