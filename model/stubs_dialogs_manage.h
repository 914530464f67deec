// Management screens the turn engine opens. The management dialogs module
// declares and defines them in full; these declarations and the stand-in
// bodies in stubs_dialogs_manage.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

// The plant screen's free capacity, ac_plant_cap_left, lives with the
// production rules (turn/production.h).
// The aircraft-plant screen; the third argument is not read.
void WindowAcPlant(HWND owner, int plant, int unused);
// The crew placement (mode 1 from the turn start), only with the aircrew
// option.
void WindowPIL02(HWND owner, int mode);
