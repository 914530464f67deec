// The difficulty and realism options dialog as the developer panel and the
// main screen call it. The shell's options dialog declares and defines it
// in full; this declaration and the stand-in in stubs_lv_sel.cpp are
// replaced by it.
#pragma once

#include "platform/win32.h"
#include "records.h"

// Runs LEVEL_SEL on the options record; view_only 1 shows them without
// changes. IDOK when the player confirmed, 0 otherwise.
int WindowLvSel(HWND owner, LEVEL_DATA* level, int view_only);
