// Narrations, the name input, the yes/no question and the movie player
// (all declared by the framework), called by the rules.
#pragma once

#include "platform/win32.h"
#include "movie.h"
#include "narration.h"
#include "window_moji_inp.h"
#include "window_union.h"
