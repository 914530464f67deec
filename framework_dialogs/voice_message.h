// The spoken message window on IDD_WIN_MSG that WindowWinMsg and the
// narrations share: the text in the single-line layout, the voice started
// once the window is up, and the self-closing 1 s after the voice ends.
#pragma once

#include "platform/win32.h"

struct VoiceMessage {
  const char* text = nullptr;
  // The clips said one after another (names without ".wav"); none: silent.
  const char* clips[3] = {nullptr, nullptr, nullptr};
  int clip_count = 0;
  UINT_PTR timer_id = 0;
  // Join the clips in memory (WindowWinMsg) or play the one file (narration).
  bool join = false;
  // The narration sets font_16 on its window.
  bool font_16 = false;
};

// Runs the window modally on the owner; returns the dialog result.
INT_PTR voice_message_run(const VoiceMessage& message, HWND owner);
