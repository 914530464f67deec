// The scenario list SCNSEL as the campaign's and the tactical game's
// selections share it: set-up and layout over "SCINARIO.BMP" with the two
// bitmap buttons, the owner-drawn rows over the background, the three
// description lines, and the messages both answer alike.
#pragma once

#include <memory>

#include "dlg_back.h"
#include "kv_window.h"
#include "platform/win32.h"

struct ScnSelKit {
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
};

// Fonts, background, layout and buttons. A missing control is named in a
// box captioned "SCNSEL" and false returned (the dialog stays empty).
bool scn_sel_setup(HWND dialog, ScnSelKit& kit);
// One 16-pixel row: the background behind it, the title (at most `max`
// bytes) in white, inverted when selected.
void scn_sel_row_draw(const ScnSelKit& kit, const DRAWITEMSTRUCT& di, const char* title, int max);
// The description box restored and three lines drawn, each cut at its 50th
// byte or its line end.
void scn_sel_desc_draw(HWND dialog, ScnSelKit& kit, const char* const lines[3]);
// Paint, row height, the buttons' drawing, the list's empty background and
// the swallowed right click; false for any other message. Rows of the list
// are drawn by `row` (item number, DRAWITEMSTRUCT).
bool scn_sel_message(HWND dialog, ScnSelKit& kit, UINT msg, WPARAM wparam, LPARAM lparam, INT_PTR* result,
                     void (*row)(const DRAWITEMSTRUCT&));
