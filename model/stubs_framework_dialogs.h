// Narrations, the name input, the yes/no question (window_union.h) and the
// movie player,
// called by the rules.
// The framework's dialogs declare and define them in full; these
// declarations and the stand-in bodies in stubs_framework_dialogs.cpp are
// replaced by them.
#pragma once

#include "platform/win32.h"
#include "window_union.h"

// Shows narration `number` (0-68) with its clip: the given text, or the
// entry's default text when text is null; a null owner means the active
// window, any other the main screen. Returns when the window closes.
void narration(int number, const char* text, HWND owner);

// The name input IDD_MOJIINP: the buffer holds the proposed name and
// receives the accepted one (at most max_len bytes). Returns 1 when a name
// was accepted, 0 when cancelled (the buffer unchanged).
short WindowMojiInp(HWND owner, char* buffer, int width, int max_len);


// Plays a movie clip modally; returns 1 when the player skipped it, -1 when
// it could not be played (an empty name among them), else 0.
int play_movie(HWND owner, int x, int y, int width, int height, const char* name, int flag);
