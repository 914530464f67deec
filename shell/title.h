// The title flow: every left click on the title picture runs one pass of
// the title menu SELECTGAME (new campaign, load, tactical game new or
// resumed, exit), then the campaign on the main screen and its ending, or
// the tactical game; afterwards the title picture is back with music 0.
#pragma once

#include "platform/win32.h"

// Choice codes of the title menu (low 16 bits of the selection word).
enum TitleChoice {
  kTitleExit = 0,
  kTitleLoaded = 1,
  kTitleNewGame = 2,
  kTitleTacNew = 3,
  kTitleTacResume = 4,
  kTitleClosed = 0xFFFF,
};

// One pass of the title flow; 0 makes the main window close.
int WindowSelectGame(HWND main_window);

// The desktop's close answered yes while a campaign is on: the main screen
// is interrupted (the save offered after an unsaved run, end code 7, no
// ending) and the title flow then ends the program.
void title_exit_after_campaign();
// Whether `window` is the running main screen.
bool title_main_screen_is(HWND window);
// Whether `window` is the title menu itself, waiting for a choice (none of
// the dialogs it opens is up over it).
bool title_menu_is(HWND window);
