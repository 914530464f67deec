// The orders given on the map: the main screen's end of the private
// messages (BTMM_*, game_main.h) through which the modeless route and target
// dialogs, the reconnaissance displays and the base dialog tell it where an
// input stands, and the program's modeless handle while a dialog is open.
#pragma once

#include "dlg_picture.h"
#include "platform/win32.h"

struct rute_set_st;

// Opens the modeless input dialog on template `id`, owned by the main
// screen (by `owner` while no main screen is open), with the record as its
// parameter; it is the program's modeless dialog while it is open. When the
// window is not the one the dialog stored in the record, the box `text`
// captioned `caption`. The window, null when none stayed open.
HWND order_input_create(int id, HWND owner, DLGPROC proc, rute_set_st* rs, const char* text, const char* caption);
// An input dialog is destroyed: the record and the program no longer name
// it. Its place on the screen, for the next opening.
POINT order_input_destroyed(HWND dialog, rute_set_st* rs);

// The state an input dialog keeps in its window (DWLP_USER) while it is
// open: at least its record `rs` and its picture `picture`.
//
// WM_INITDIALOG: the record comes as the parameter; without one the box
// "lParam == NULL !!" captioned `caption` and the dialog goes (null).
// Otherwise a new state naming the record, bound to the window.
template <class State>
State* order_input_begin(HWND dialog, LPARAM lparam, const char* caption) {
  if (lparam == 0) {
    MessageBoxA(dialog, "lParam == NULL !!", caption, MB_OK);
    DestroyWindow(dialog);
    return nullptr;
  }
  auto* st = new State;
  st->rs = reinterpret_cast<rute_set_st*>(lparam);
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(st));
  return st;
}

// The state bound to the window, null before WM_INITDIALOG and after
// WM_DESTROY.
template <class State>
State* order_input_state(HWND dialog) {
  return reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// WM_DESTROY: order_input_destroyed, the picture closed, the state unbound
// and freed. The dialog's place, for the next opening.
template <class State>
POINT order_input_end(HWND dialog, State* st) {
  const POINT place = order_input_destroyed(dialog, st->rs);
  st->picture.Close(nullptr);
  SetWindowLongPtrA(dialog, DWLP_USER, 0);
  delete st;
  return place;
}

// The main screen `w` receives `message`: a BTMM_* message switches the
// map's input mode and, when an input ends, carries out its end and reopens
// the dialog of the unit that gave the order. True when it was one of them.
bool order_input_message(HWND w, UINT message, rute_set_st* rs);
