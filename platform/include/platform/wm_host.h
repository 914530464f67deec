// The window manager's controls for the front ends, start-up code and tests.
// Game code does not include this header.
//
// Input: the window manager takes the front end's events only through
// backend().poll_event (backend.h). GetMessageA and PeekMessageA pump them
// themselves; each event becomes its messages at once, hit-tested through
// the z-order at that moment:
// - mouse events go to the capture window, else to the topmost visible
//   window under the point (WM_NCHITTEST decides client or frame; disabled
//   children pass the point to their parent, a disabled top-level window
//   gets nothing), after WM_SETCURSOR, and with WM_MOUSEACTIVATE /
//   activation when a button goes down on an inactive window;
// - key events go to the focus window (WM_KEYDOWN/UP; WM_SYSKEYDOWN/UP with
//   Alt, F10, or when no window has the focus, to the active window);
// - a Char event that follows a KeyDown belongs to it: TranslateMessage of
//   that key-down posts it as WM_CHAR. A Char without a key (input method)
//   is queued as WM_CHAR for the focus window. A double-byte character
//   becomes two WM_CHAR messages, lead byte first;
// - Close: WM_SYSCOMMAND SC_CLOSE to the active top-level window;
//   Minimized / Restored: the front end's is_minimized() is what IsIconic
//   answers for top-level windows, and restoring repaints everything.
//
// Waiting: when nothing is queued, GetMessageA calls backend().wait_event
// with the time to the next timer. On the virtual clock the time then jumps
// to that timer. When nothing can ever arrive (virtual clock, no timer, no
// queued message, no input after waiting) GetMessageA posts WM_QUIT (exit
// code 0) and notes it in the debug log, so a headless run ends instead of
// waiting forever.
//
// Presenting: after DispatchMessageA, UpdateWindow, and when GetMessageA /
// PeekMessageA return, changed screen pixels are shown with
// backend().present(screen()) - except while further WM_PAINTs are due, so
// that a repaint is shown once it is complete.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/region.h"
#include "platform/win_types.h"

namespace platform {

// Moves every pending front-end event into the input queue.
void wm_pump_input();

// The top-level windows, frontmost first (hidden ones included).
std::vector<HWND> wm_z_order();
// The window's rectangle on the screen (empty for a stale handle).
Rect wm_window_screen_rect(HWND hwnd);
// The part of the screen the window's client area shows (empty when hidden
// or covered).
Region wm_visible_client_region(HWND hwnd);

// Shows the changed part of the frame buffer now (nothing when none).
void wm_present();
// Shows the whole frame buffer now.
void wm_present_all();
// The changed part not yet shown (empty when none).
Rect wm_dirty_rect();
// How many times the frame buffer was handed to the front end.
std::uint64_t wm_present_count();

// The desktop's close request (the front end's Close) goes to `target` as
// the posted message `message` (no parameters) instead of SC_CLOSE to the
// active window; a null or destroyed target gives the default again.
void wm_set_close_target(HWND target, UINT message);

// True once GetMessageA posted WM_QUIT because nothing could arrive.
bool wm_idle_quit_happened();

// Back to the start state: destroys every window (without messages to them),
// forgets the classes, queued messages, timers, hooks, focus, capture and
// key state. For tests and the end of a headless run.
void wm_reset();

}  // namespace platform
