// The landing-ship dialog the formation return opens for the player.
#pragma once

#include "platform/win32.h"

// Lets the player place a returning formation's aircraft on the ships of
// the fleet (kind 0 task force, 1 submarine fleet). Stand-in: places
// nothing, so aircraft not landed are lost with the formation.
int WindowCOM53(HWND owner, int formation, int kind, int fleet);
