// The shell's dialogs as the title flow and the main screen open them.
#pragma once

#include "platform/win32.h"
#include "records.h"

// The load list (1 when a game was loaded) and the save list (1 when the
// game was saved), both on the template LOADGAME.
int WindowLoadGame(HWND owner);
int WindowSaveGame(HWND owner);

// The scenario list: IDOK or 0. The chosen row's file name is kept for
// new_game_start whatever the result.
INT_PTR WindowScnSel(HWND owner);
// The chosen scenario file ("SC_05.DAT") and row.
const char* scn_chosen_file();
int scn_chosen_row();
// Starts the chosen campaign: the options, the reset and the scenario load,
// the settings, the events and the opening. False when the player cancelled
// a step or the scenario could not be loaded (the title menu comes back).
bool new_game_start(HWND owner);

// The options (IDOK or 0): editable before a new campaign, view-only in
// game (nothing in the record changes then).
INT_PTR WindowLvSel(HWND owner, LEVEL_DATA* level, int view_only);

// The settings: 1 after OK, 0 after Cancel or closing. In game the music
// switch acts on the music at once.
int WindowSystem(HWND owner, int in_game);
// The music selection, the track value edited in place.
INT_PTR WindowBGMSEL(HWND owner, i32* track);
// A check without effect the main screen makes once when it opens.
bool always_true();

// The opening of the campaign named by `opening` (e.g. "scenario/SC_03_O.CTF")
// and the ending of end code `code`.
INT_PTR WindowScnOpen(HWND owner, const char* opening);
INT_PTR WindowScnEnd(HWND owner, int code);
