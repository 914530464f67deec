// The three small dialogs the innings open when a Japanese unit meets its
// target, and what their openers share: the layout from the font, the
// remembered place, the close item taken away.
#pragma once

#include "platform/win32.h"

// What a formation bombs at an enemy base (IDD_BASE_BOM): the target goes
// into the formation's base-target byte; 1 decided, 0 cancelled (the
// target then 0).
int WindowBaseBom(int formation, int base);
// Which ships a formation or submarine fleet attacks (IDD_SHIP_BOM) among an
// enemy task force's ships (fleet 1) or a base's (fleet 0): code 0-6, -1
// when cancelled with Esc.
int WindowShipbom(int index, int fleet, int submarine);
// A task force's stance and target in a fleet battle (IDD_SHIP_ATK).
void WindowShipAttack(int tf);

// ---- shared by the three ---------------------------------------------------------

// The font's character cell: average width and height.
struct TargetFont {
  int cw = 8;
  int ch = 16;
};
TargetFont target_font(HWND dialog);
// The dialog's font on it and its controls.
void target_font_set(HWND dialog);
// Moves control `id` to (x, y, w, h) when it exists.
void target_place(HWND dialog, int id, int x, int y, int w, int h);
// The client size, the place remembered per dialog under the display mode
// (else centred), and no close item.
void target_window_fit(HWND dialog, int client_w, int client_h, int which);
void target_window_remember(HWND dialog, int which);
// The column both bombing-target dialogs lay out, fifteen full-width
// characters and the radio mark wide, with a margin of one character: the
// title (IDC_TGT_TEXT1), `radios` radio buttons from `first_radio`, then the
// note (IDC_TGT_TEXT2) of `note_lines` lines. Gives the client width, the y
// below the note's margin (where the buttons go) and the margin.
struct TargetColumn {
  int width;
  int bottom;
  int margin;
};
TargetColumn target_radio_column(HWND dialog, int first_radio, int radios, int note_lines);
