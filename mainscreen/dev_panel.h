// The developer panels of the campaign screen: the cheat panel
// (IDD_INCHIKI, a right click on the map with Shift, Ctrl and Alt held), its
// sound-check panel (IDD_SECHECK) and the debug dialog behind the hidden
// button 1504. Their switches live in memory only; none is saved.
#pragma once

#include "platform/win32.h"
#include "records.h"

// Base drawing style of the strategic map: icons while 1.
extern i32 map_base_icons;
// 1: Allied fleets are drawn whether sighted or not.
extern i16 show_allied_fleets;

// The panels, modal on the owner.
void WindowINCHIKI(HWND owner);
void WindowSECHECK(HWND owner);
// The debug dialog: the event-file converters and the occupation list;
// its X, Y and check box are kept between openings.
void WindowDebug(HWND owner);

// What the debug dialog keeps between its openings.
struct DEBUG_VALUES {
  i16 x = 0;
  i16 y = 0;
  int offset_move = 1;  // the check box, checked at first
};
DEBUG_VALUES& debug_values();

// The caption a cheat-panel toggle shows for the state its switch is in
// now (ids 1106-1110 and 1114); null for the other buttons.
const char* inchiki_caption(int id);
