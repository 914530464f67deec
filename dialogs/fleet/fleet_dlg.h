// What the fleet dialogs share beyond the dialog kit: a table of bitmap
// buttons, enabling by id, the number input, the endings of the menus, and
// the state block that a modal dialog of this module reaches through one
// static pointer.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>

#include "dlg_common.h"
#include "dlg_kit.h"
#include "platform/win32.h"

struct FleetButton {
  int id;
  const char* strip;
  int x, y, w, h;
};

inline void fleet_buttons(ClsPictureDlg& picture, std::initializer_list<FleetButton> buttons) {
  for (const FleetButton& b : buttons) picture.Button(b.id, b.strip, b.x, b.y, b.w, b.h);
}

inline void fleet_enable(HWND dialog, int id, bool on) {
  if (HWND c = GetDlgItem(dialog, id)) EnableWindow(c, on ? TRUE : FALSE);
}

// The number input from `start` up to `maximum`; true and *value set on OK.
bool fleet_number(HWND owner, int start, int maximum, int* value);

// The standard messages of a picture dialog without a list: owner-drawn
// buttons and WM_PAINT. True when handled.
bool fleet_paint_message(HWND dialog, UINT msg, LPARAM lparam, ClsPictureDlg& picture);

// The endings of a menu of order buttons: a button from `first` to `last`
// ends the dialog with its id, kept in *result; the button `close`, the
// cancel key and the close box end it as closed with -1. Every WM_COMMAND
// is handled. True when the message was one of them.
bool fleet_menu_message(HWND dialog, UINT msg, WPARAM wparam, int first, int last, int close, int* result);

// The end of a dialog that keeps its result in its parameter block: `result`
// written to *slot, the dialog ended with it (0 as closed).
void fleet_end(HWND dialog, int* slot, int result);
