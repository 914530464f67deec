// The main screen's owner-drawn popup menus: five menus whose items are
// 120 x 20 pictures cut from menu strips (normal, selected and disabled
// columns), sending their command ids 4000-4019 to the main screen.
#pragma once

#include "platform/win32.h"

constexpr int POPUP_MENUS = 5;
constexpr int POPUP_FIRST_ID = 4000;
constexpr int POPUP_LAST_ID = 4019;

// Creates the five menus for the main screen (a menu that cannot be made
// is left out); 1.
int popup_menu_init(HWND main);
// Opens menu `menu` with its top-left corner at the screen point (x, y),
// tracking the left button; the choice goes to the main screen as
// WM_COMMAND. Menu 0 first greys "搭乗員" unless the aircrew option is on.
void popup_menu_track(HWND main, int menu, int x, int y);
// WM_MEASUREITEM of an item: 20 high, 120 - (dpi x 0.125 + 2) wide.
void popup_menu_measure(MEASUREITEMSTRUCT* item);
// WM_DRAWITEM: draws items 4000-4019 from their strip and returns 1; 0 for
// anything else (the main screen's own buttons).
int popup_menu_draw(const DRAWITEMSTRUCT* item);
// Destroys the menus.
void popup_menu_free();
// The menu's handle while the main screen is open; null otherwise.
HMENU popup_menu_get(int menu);
