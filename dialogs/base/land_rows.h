// What the two landing dialogs draw alike: a formation's entries (type,
// origin ship, total) from a first row.
#pragma once

#include "platform/win32.h"

// Entries of side 0's formation from row `first`, up to 16, at (x, y) with
// the given columns for the origin ship and the total.
void land_entry_rows(HDC dc, int formation, int first, int x, int y, int ship_x, int total_x);
// The ship's name, at most the record's 20 bytes.
const char* land_ship_name(int ship);
