// The placing of controls that several dialog classes share (the base
// air-formation dialogs and the number input): one window moved and sized
// to a rectangle given as position and size.
#pragma once

#include "platform/win32.h"

// A control's place: top-left corner and size.
struct CTRL_RECT {
  int x;
  int y;
  int width;
  int height;
};

class ClsDlgCOM60 {
 public:
  // MoveWindow with the rectangle's four values.
  static void MoveWindow(HWND window, const CTRL_RECT& rect, BOOL repaint);
};
