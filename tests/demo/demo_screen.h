// What the demo programs that show dialogs over a plain screen share: the
// SDL front end started with the game folder the build made as the program
// folder (the pictures lie there), dialogs answered by responders, and a
// dark green full-screen window for the dialogs to open over.
#pragma once

#include <string>

#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace demo {

// The front end for program `name`, run from the build's game folder.
inline void start_in_game_folder(const char* name) {
  platform::set_program_path(std::string(MORVEL_GAME_DIR) + "/" + name);
  platform::install_front_end();
  platform::set_dialogs_interactive(false);
}

inline LRESULT CALLBACK plain_screen_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH b = CreateSolidBrush(RGB(40, 60, 40));
    FillRect(dc, &rc, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

// start_in_game_folder, then the plain screen, shown and painted.
inline HWND open_plain_screen(const char* name) {
  start_in_game_folder(name);
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain_screen_proc;
  wc.lpszClassName = "DemoScreen";
  RegisterClassA(&wc);
  HWND screen = CreateWindowExA(0, "DemoScreen", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                                nullptr, nullptr);
  UpdateWindow(screen);
  return screen;
}

// Every message waiting, dispatched.
inline void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

}  // namespace demo
