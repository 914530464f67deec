// The base information dialog, called by the campaign helpers. The fleet
// dialogs module declares and defines it in full; this declaration and the
// stand-in body in stubs_dialogs_fleet.cpp are replaced by it.
#pragma once

#include "platform/win32.h"

// Runs the base information dialog IDD_COM19 for the base, owned by the
// main screen; returns 0.
int RunDlgCOM19(int base);

// The retreat of a beaten Japanese garrison (IDD_COMNEW2): up to five
// candidate bases (255 = none); with one the garrison goes there, with
// several the player chooses, and the troops, stocks and crews move.
int WindowCOMNEW2(int base, const int candidates[5], HWND owner);
