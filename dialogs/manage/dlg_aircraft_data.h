// The aircraft data sheet (IDD_DATA, "航空機データ"): the type's picture, its
// figures from the type record and its description, two pages (display
// data, equipment data), the movie when there is one and, opened from the
// performance table, previous and next through the type numbers.
#pragma once

#include "platform/win32.h"
#include "sheet_rules.h"

// Reads the type's description; when that fails no sheet opens and 0 is
// returned. Otherwise runs the sheet modally and returns its result (1).
int WindowDAT03(HWND owner, int side, int type, int browse);

INT_PTR CALLBACK DlgDAT03(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam);
