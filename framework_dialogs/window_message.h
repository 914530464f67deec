// The message window IDD_WIN_MSG: white text on the dialog picture and an
// OK button. Almost every report of the game to the player goes through
// WindowMessage; WindowWinMsg speaks an announcement joined from three
// voice clips (the landings). With timed messages on and a campaign
// running, the window closes itself after 4 s, or 1 s after its clip.
#pragma once

#include "platform/win32.h"

// Private message the spoken windows post to themselves once they are up,
// to start their voice.
constexpr UINT kMsgVoiceStart = 32649;

// The timers of the three message windows, each ticking every 10 ms.
constexpr UINT_PTR kWinMsgTimer = 6274;
constexpr UINT_PTR kWinMsgVoiceTimer = 3578;
constexpr UINT_PTR kNarrationTimer = 1593;

// Shows the text and waits until the window is closed; returns 1 (0 when
// the window's timer cannot be set). A text of 84 bytes or more is shown in
// the layout for several lines whatever `multi_line` says. Caption flag 0
// takes the title bar away; a caption text becomes the title. A null owner
// means the active window, or the main screen when there is none.
int WindowMessage(const char* text, int multi_line, int caption_flag, const char* caption, HWND owner);

// The spoken announcement: the text in the single-line layout and the
// sentence's opening phrase, the place name of base `place` (0-164) and the
// sentence's closing phrase for `ending` (sentence 0: endings 0-3, sentence
// 1: endings 0-2). Selectors outside those ranges show the text unspoken.
void WindowWinMsg(const char* text, int sentence, int place, int ending, HWND owner);
