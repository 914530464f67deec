// The aircrew transport of the base command dialogs, which the base sortie
// calls. Its module defines it in full; this declaration and the stand-in
// in stubs_base_cmd.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

// The crews a formation that can carry passengers takes along from the
// base; 1 when the player confirmed (always, without the aircrew option).
int WindowCOM07(HWND owner, int formation, int base);
