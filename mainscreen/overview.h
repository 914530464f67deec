// The overview map at (24, 8) of the main screen and the two ways of
// scrolling the main map: dragging it with the right button, and pressing
// or dragging inside the overview with the left.
#pragma once

#include "platform/win32.h"

// Loads "battle/map_hq.bmp" and darkens the parts of the world outside the
// scenario's bounds.
void overview_prepare();
void overview_free();
// The main view's visible part in overview pixels, offset by (24, 8).
RECT overview_view_rect();
// Draws the overview with its frame into the screen bitmap.
void overview_draw();
// Starts an overview drag inside 25 <= x <= 423, 9 <= y <= 163.
bool overview_press(int x, int y);
// Moves the main view to the overview point while the left button drags.
bool overview_drag(unsigned flags, int x, int y);
// The right-button drag of the map.
void map_drag_start(int x, int y);
bool map_drag_move(unsigned flags, int x, int y);
// True when the release ended a drag (so it is no right click).
bool map_drag_end();
