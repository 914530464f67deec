// The base information dialog, called by the campaign helpers. The fleet
// dialogs module declares and defines it in full; this declaration and the
// stand-in body in stubs_dialogs_fleet.cpp are replaced by it.
#pragma once

// Runs the base information dialog IDD_COM19 for the base, owned by the
// main screen; returns 0.
int RunDlgCOM19(int base);
