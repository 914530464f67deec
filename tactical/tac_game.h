// The tactical game as the rest of the program enters it: the campaign's
// battle openers and the title menu offer it a battle through tac_game_run,
// and the title menu asks about the suspended game in "save/000.dat".
#pragma once

#include "platform/win32.h"
#include "tac_launch.h"

// Offers a battle to the tactical game. 0: not fought (kind 4 is always
// refused); non-zero: fought, and the outcome is written back into the
// campaign tables, so the caller opens no battle screen of its own.
int tac_game_run(HWND owner, TAC_LAUNCH* launch);

// Whether a suspended tactical game is stored in "save/000.dat".
bool tac_suspend_exists();
// The scenario number of the suspended game (the launch record's map number
// as stored in the suspend file); -1 when there is none.
int tac_suspend_info_read();

// The tactical scenario list on the template SCNSEL: IDOK with the chosen
// scenario and the resume flag (1 for "再開"), or 0 with -1 when cancelled.
INT_PTR WindowTacScnSel(HWND owner, int* scenario, int* resume);
