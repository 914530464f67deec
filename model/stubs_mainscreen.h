// The main screen's window, the owner of the dialogs the campaign helpers
// open; declared by the main-screen module.
#pragma once

#include "game_main.h"
