/*
 * Forwards to the global MoveWindow, whose name the member hides.
 */
#include "dlg_com60.h"

void ClsDlgCOM60::MoveWindow(HWND window, const CTRL_RECT& rect, BOOL repaint) {
  ::MoveWindow(window, rect.x, rect.y, rect.width, rect.height, repaint);
}
