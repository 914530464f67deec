// The common message window, called by the campaign rules for reports to
// the player; declared by the framework's message window.
#pragma once

#include "window_message.h"
