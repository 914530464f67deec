/*
 * Keeps one shared window handle, null until the setter stores one.
 */
#include "main_window.h"

namespace {
HWND g_main_window = nullptr;
}

HWND game_main_window() { return g_main_window; }
void game_main_window_set(HWND window) { g_main_window = window; }
