// What the dialog template tables share: the styles of a modal dialog, of
// an owner-drawn bitmap button and of a vertical scroll bar, and one row
// for each of the two controls.
#pragma once

#include "platform/dlg_template.h"
#include "platform/win32.h"

namespace tpl {

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kOwnerButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kVBar = WS_VISIBLE | WS_CHILD | SBS_VERT;

// An owner-drawn button (its strip replaces the text), 96 x 24 unless
// given.
constexpr platform::DialogItemTemplate owner_button(int id, const char* text, int x, int y, int cx = 96,
                                                    int cy = 24) {
  return {"Button", id, text, kOwnerButton, x, y, cx, cy};
}

// A vertical scroll bar.
constexpr platform::DialogItemTemplate vbar(int id, int x, int y, int cx, int cy) {
  return {"ScrollBar", id, "", kVBar, x, y, cx, cy};
}

}  // namespace tpl
