// Narrations, the name input and the yes/no question (declared by the
// framework's dialogs) and the movie player, called by the rules.
#pragma once

#include "platform/win32.h"
#include "narration.h"
#include "window_moji_inp.h"
#include "window_union.h"

#include "movie.h"
