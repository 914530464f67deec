// The program's entry and its one top-level window: a single running
// instance, the 1024 x 768 x 16 display mode, the borderless main window,
// the settings file, the master volume, the sound manager, the message loop,
// the opening movie before the title picture, and the routines the tactical
// game calls while it runs (a timed message pump, a wait until the window is
// usable, the program-wide DirectDraw object).
#pragma once

#include "platform/win32.h"
#include "platform/win_display.h"

class kvCWindow;



// Private messages of the main window.
constexpr UINT WM_TITLE_SHOW = 11034;
constexpr UINT WM_TITLE_MENU = 11035;

// The program entry; the command line is not read. 0 when the program ran
// and closed, or when another instance runs; 1 when start-up failed (the
// reason on standard error).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// The main window (null before it is made and after it is gone).
HWND main_window();
// The modeless dialog whose messages the loop offers first (0 for none).
void modeless_dialog_set(HWND dialog);
HWND modeless_dialog_get();

// Title flags: enabled once the window exists, shown once the opening
// movie has played.
bool title_shown();

// False exactly on Windows XP (NT platform, version 5.1).
bool os_not_xp();
// The first display mode of 1024 x 768 at 16 bits per pixel; copied into
// `mode` when one is given.
bool display_mode_find(DEVMODEA* mode);
bool display_mode_set();
bool display_mode_restore();
bool display_mode_reapply();
void fullscreen_apply();
void display_shutdown();

// The program-wide DirectDraw object of the tactical window.
bool ddraw_create(kvCWindow* window);
void ddraw_free();

// Dispatches window messages until more than `ms` milliseconds passed.
void msg_wait(DWORD ms);
// The window (the main window for null) is minimised or its client area is
// smaller than 1024 x 768.
bool window_too_small(HWND window);
// Waits in one-second steps, dispatching window messages, while the main
// window is too small; a quit posted meanwhile ends the wait.
void wait_window_ready();

void title_bmp_load();
void title_bmp_free();
void title_bmp_paint(HDC dc);

// Starts the sound manager; the media flags and the three sound switches of
// the settings follow whether it started.
void sound_init();

// The master volume: `volume` percent of the current setting while the
// program runs (a missing key or file leaves it as it is), and the setting
// found at start back at exit.
void mixer_volume_init();
void mixer_volume_restore();

// A warning box with the media control's text for `error`, "MCI Error".
void mci_error_box(HWND owner, DWORD error);

// The desktop's close request: the exit question, or, while a phase runs
// or another dialog is up, the same question once the main screen stops
// (a running campaign is stopped at once; the phase under way ends first)
// or the title is back. Yes in a campaign takes the interruption's way out
// (the save list after an unsaved run) and then ends the program.
void desktop_close_request();
