// Narrations, the name input and the yes/no question (declared by the
// framework's dialogs) and the movie player, called by the rules. The
// movie player's declaration and stand-in body (stubs_framework_dialogs.cpp)
// are replaced when the framework's player exists.
#pragma once

#include "platform/win32.h"
#include "narration.h"
#include "window_moji_inp.h"
#include "window_union.h"

// Plays a movie clip modally; returns 1 when the player skipped it, -1 when
// it could not be played (an empty name among them), else 0.
int play_movie(HWND owner, int x, int y, int width, int height, const char* name, int flag);
