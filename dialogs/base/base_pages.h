// The base dialog's two child pages: the aircraft page (the base's stacks,
// their repair and the order formations draw on them) and the ship page
// (the ships in port in four views, each ship's order menu).
#pragma once

#include "platform/win32.h"

// Sent by the base dialog to its pages: draw again (the ship page rebuilds
// its roster first).
constexpr UINT kBaseRedraw = 11025;

INT_PTR CALLBACK DlgBaseAir(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DlgBaseSea(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);

// The ship page's view (0 condition, 1 combat values, 2 size and fuel,
// 3 aircraft) and first row, for tests.
int base_sea_view();
int base_sea_first();
