// The main campaign screen GAME_MAIN as other modules see it: its window,
// the owner of the reports and questions the campaign shows, the dialog's
// procedure that the title flow runs, its mode word and its private
// messages.
#pragma once

#include <cstdint>

#include "main_window.h"
#include "platform/win32.h"

// The screen's procedure; the title flow opens template IDD_GAME_MAIN
// modally with parameter 0 and reads end_code afterwards (7: interrupted).
INT_PTR CALLBACK DlgGameMain(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The same, as the title flow calls it: runs GAME_MAIN on the owner and
// returns the dialog's result.
INT_PTR game_main_run(HWND owner);

// Mode flags of the map input: route input, reconnaissance display, target
// input; 0 normal.
enum { MAIN_MODE_ROUTE = 2, MAIN_MODE_RECON = 4, MAIN_MODE_TARGET = 8 };
extern std::int32_t main_mode;

// Private messages of the route and target inputs.
constexpr UINT BTMM_SET_TARGET_END = 32758;
constexpr UINT BTMM_SET_TARGET_START = 32759;
constexpr UINT BTMM_DISP_RECONNOIT_END = 32760;
constexpr UINT BTMM_DISP_RECONNOIT_START = 32761;
constexpr UINT BTMM_SET_RUTE_CANCEL = 32763;
constexpr UINT BTMM_SET_RUTE_END = 32764;
constexpr UINT BTMM_SET_RUTE_START = 32765;

// The screen reseeds the random generator from the clock's seconds when it
// opens; a fixed seed (0 or more) makes a scripted campaign repeat, and is
// set again after every save from the system menu, so that the run that
// goes on and a run loaded from that save draw alike; -1 goes back to the
// clock (tests).
void game_main_seed_fix(int seed);

// The interruption once it is agreed to (ゲーム中断 after its question, and
// the desktop's close after the exit question): the save list first after
// an unsaved run, then the screen closes with end code 7 and the land
// transports are dropped.
void game_main_interrupt(HWND w);

// The main screen's part of a new campaign: mode, route record, marks.
void game_main_reset();
