// The list pictures that grow with their rows (the sea transport's fleets,
// a ship's carried aircraft): the source picture laid on the button face,
// its row strip once more for every row past the first, and the work copy
// painted whole.
#pragma once

#include "kv_gdi.h"
#include "platform/win32.h"

// On `dc` (a work copy `height` high, as wide as the source): the button
// face, the source with its key colour left out, and for `rows` of `pitch`
// pixels from `row_top` the row strip again for each row past the first,
// the source's rest below the last.
void grown_list_lay(kvCDC& dc, const kvCBitmap& source, int height, int row_top, int pitch, int rows);
// WM_PAINT: the work copy, or the button face while there is none.
void grown_list_paint(HWND dialog, const kvCBitmap* work);
