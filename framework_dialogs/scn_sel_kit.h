// The scenario list SCNSEL as the campaign's and the tactical game's
// selections share it: set-up and layout over "SCINARIO.BMP" with the two
// bitmap buttons, the rows put into the list, the owner-drawn rows over the
// background, the three description lines, and the messages both answer
// alike (the list, OK, Cancel, closing).
#pragma once

#include <functional>
#include <memory>

#include "dlg_back.h"
#include "kv_window.h"
#include "platform/win32.h"

struct ScnSelKit {
  ClsDlgBack back;
  std::unique_ptr<kvCWindowRef> ref;
  // What each selection does its own way: draw a row of the list (the
  // item number is in the DRAWITEMSTRUCT), answer a change of the list's
  // selection (the row LB_GETCURSEL gives), and take the choice of OK or a
  // double click on a row.
  void (*row)(const DRAWITEMSTRUCT&) = nullptr;
  void (*changed)(HWND dialog, int row) = nullptr;
  void (*chosen)(HWND dialog) = nullptr;
};

// Fonts, background, layout and buttons. A missing control is named in a
// box captioned "SCNSEL" and false returned (the dialog stays empty).
bool scn_sel_setup(HWND dialog, ScnSelKit& kit);
// `count` titles (each at most `max` bytes) into the list and the hidden
// list, which keeps each row's number as its item data; row 0 selected.
void scn_sel_fill(HWND dialog, int count, int max, const std::function<const char*(int)>& title);
// One 16-pixel row: the background behind it, the title (at most `max`
// bytes) in white, inverted when selected.
void scn_sel_row_draw(const ScnSelKit& kit, const DRAWITEMSTRUCT& di, const char* title, int max);
// The description box restored and three lines drawn, each cut at its 50th
// byte or its line end.
void scn_sel_desc_draw(HWND dialog, ScnSelKit& kit, const char* const lines[3]);
// Paint, row height, the rows' and the buttons' drawing, the list's empty
// background, the swallowed right click, the list's selection change and
// double click, OK, Cancel and closing (both end the dialog with 0), and
// the background freed at destruction; false for any other message.
bool scn_sel_message(HWND dialog, ScnSelKit& kit, UINT msg, WPARAM wparam, LPARAM lparam, INT_PTR* result);
