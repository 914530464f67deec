// The shell's screens the main screen opens: save and load, the options
// and settings, the music. The shell declares and defines them in full;
// these declarations and the stand-in bodies in stubs_shell_dialogs.cpp are
// replaced by it.
#pragma once

#include "platform/win32.h"
#include "records.h"

// 1 when the game was saved / loaded, 0 otherwise.
int WindowSaveGame(HWND owner);
int WindowLoadGame(HWND owner);
// The settings; 1 after OK.
int WindowSystem(HWND owner, int in_game);
// The music selection over the track value.
int WindowBGMSEL(HWND owner, i16* track);

// What the stand-ins answer next (tests).
struct SHELL_DIALOG_STUB {
  int save = 0;
  int load = 0;
};
SHELL_DIALOG_STUB& shell_dialog_stub();
