// The common message window, called by the campaign rules for reports to
// the player. The framework's message window replaces this declaration and
// the stand-in body in stubs_message.cpp.
#pragma once

#include "platform/win32.h"

// Shows the text in the modal message window and waits until it is closed;
// returns the dialog result (1). A null owner means the active window.
int WindowMessage(const char* text, int multi_line, int caption_flag, const char* caption,
                  HWND owner);
