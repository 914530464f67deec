// The front-end demo: a framed window with a caption on the SDL front end,
// and a modal dialog with a button over it, both through the layer's window
// and dialog managers. A click in the window opens the dialog again; the
// window's close box ends the program. `--pattern` shows the front end's own
// test pattern instead (mouse cross, click marks, key echo, a short tone),
// drawn straight into the frame buffer.
//
//   morvel_demo [--pattern] [--seconds N] [--fullscreen]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/dlg_template.h"
#include "platform/frontend.h"
#include "platform/host.h"
#include "platform/win32.h"

namespace {

using platform::Surface16;

// ---- the window and the dialog ---------------------------------------------

constexpr int kDemoDialog = 9001;
constexpr int kTextId = 100;
constexpr UINT kOpenDialog = WM_APP + 1;

const platform::DialogItemTemplate kDialogItems[] = {
    {"Static", kTextId, "ボタンを押すとダイアログが閉じます。", SS_CENTER | WS_VISIBLE, 10, 16, 320, 20},
    {"Button", IDOK, "了解", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 130, 52, 80, 26},
};
const platform::DialogTemplate kDialog =
    platform::dialog_template(kDemoDialog, "確認", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              0, 0, 340, 92, nullptr, 16, kDialogItems);

INT_PTR CALLBACK demo_dialog_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        std::printf("dialog ended with %d\n", static_cast<int>(LOWORD(wparam)));
        std::fflush(stdout);
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

LRESULT CALLBACK demo_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      HBRUSH sea = CreateSolidBrush(RGB(24, 56, 104));
      FillRect(dc, &rc, sea);
      DeleteObject(sea);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      const char* line = "モルベル４ ― ウィンドウとダイアログの試験";
      TextOutA(dc, 16, 16, line, static_cast<int>(std::strlen(line)));
      const char* hint = "クリックでダイアログ、閉じるボタンで終了";
      TextOutA(dc, 16, 40, hint, static_cast<int>(std::strlen(hint)));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONUP:
      PostMessageA(hwnd, kOpenDialog, 0, 0);
      return 0;
    case kOpenDialog:
      DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDemoDialog), hwnd, demo_dialog_proc, 0);
      return 0;
    case WM_CLOSE:
      std::printf("window closed\n");
      std::fflush(stdout);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

int run_windows() {
  platform::register_dialog_template(kDialog);
  WNDCLASSA wc{};
  wc.lpfnWndProc = demo_window_proc;
  wc.lpszClassName = "MorvelDemo";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  if (!RegisterClassA(&wc)) {
    std::fprintf(stderr, "cannot register the window class\n");
    return 1;
  }
  HWND hwnd = CreateWindowExA(0, "MorvelDemo", "モルベル４ デモ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 112, 84, 800,
                              600, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) {
    std::fprintf(stderr, "cannot create the window\n");
    return 1;
  }
  UpdateWindow(hwnd);
  PostMessageA(hwnd, kOpenDialog, 0, 0);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// ---- the test pattern --------------------------------------------------------
constexpr std::uint16_t rgb(int r, int g, int b) {
  return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

void fill(Surface16& s, int x, int y, int w, int h, std::uint16_t c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, s.height); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, s.width); ++xx) s.row(yy)[xx] = c;
}

void frame_rect(Surface16& s, int x, int y, int w, int h, std::uint16_t c) {
  fill(s, x, y, w, 1, c);
  fill(s, x, y + h - 1, w, 1, c);
  fill(s, x, y, 1, h, c);
  fill(s, x + w - 1, y, 1, h, c);
}

// Colour bars, grey and colour ramps, a 64-pixel grid and a border one pixel
// inside the edge, so that scaling and cropping show at a glance.
void draw_pattern(Surface16& s) {
  const std::uint16_t bars[] = {rgb(255, 255, 255), rgb(255, 255, 0), rgb(0, 255, 255), rgb(0, 255, 0),
                                rgb(255, 0, 255), rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 0, 0)};
  for (int i = 0; i < 8; ++i) fill(s, i * 128, 0, 128, 256, bars[i]);
  for (int x = 0; x < 1024; ++x) {
    int v = x * 255 / 1023;
    fill(s, x, 256, 1, 64, rgb(v, v, v));
    fill(s, x, 320, 1, 64, rgb(v, 0, 0));
    fill(s, x, 384, 1, 64, rgb(0, v, 0));
    fill(s, x, 448, 1, 64, rgb(0, 0, v));
  }
  fill(s, 0, 512, 1024, 256, rgb(16, 32, 64));
  for (int x = 0; x < 1024; x += 64) fill(s, x, 512, 1, 256, rgb(90, 110, 150));
  for (int y = 512; y < 768; y += 64) fill(s, 0, y, 1024, 1, rgb(90, 110, 150));
  frame_rect(s, 0, 0, 1024, 768, rgb(255, 128, 0));
  frame_rect(s, 1, 1, 1022, 766, rgb(0, 0, 0));
  // A pretend close box in the top right corner: a click there ends the demo.
  fill(s, 1024 - 26, 4, 22, 22, rgb(192, 192, 192));
  frame_rect(s, 1024 - 26, 4, 22, 22, rgb(0, 0, 0));
  for (int i = 0; i < 12; ++i) {
    fill(s, 1024 - 21 + i, 9 + i, 2, 1, rgb(0, 0, 0));
    fill(s, 1024 - 10 - i, 9 + i, 2, 1, rgb(0, 0, 0));
  }
}

bool in_close_box(int x, int y) { return x >= 1024 - 26 && x < 1024 - 4 && y >= 4 && y < 26; }

void draw_cross(Surface16& s, int x, int y, std::uint16_t c) {
  fill(s, x - 10, y, 21, 1, c);
  fill(s, x, y - 10, 1, 21, c);
}

int run_pattern(platform::Backend& b, double seconds) {
  int dw = 0, dh = 0;
  b.desktop_size(dw, dh);
  std::printf("desktop: %dx%d\n", dw, dh);
  b.set_title("モルベル４ front-end demo");

  // A 660 Hz tone for a quarter second, quietly.
  int tone_left = 22050 / 4;
  double phase = 0;
  bool audio = b.open_audio(22050, 2, [&](std::int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i) {
      std::int16_t v = 0;
      if (tone_left > 0) {
        --tone_left;
        v = static_cast<std::int16_t>(3000 * std::sin(phase));
        phase += 2 * 3.14159265358979 * 660 / 22050;
      }
      out[2 * i] = out[2 * i + 1] = v;
    }
  });
  std::printf("audio: %s\n", audio ? "open" : "not available");

  Surface16& s = platform::screen();
  draw_pattern(s);
  b.present(s);
  std::fflush(stdout);

  std::uint32_t start = platform::clock_now();
  int cross_x = -100, cross_y = -100;
  bool running = true;
  while (running) {
    bool changed = false;
    platform::InputEvent e;
    while (b.poll_event(e)) {
      using T = platform::InputEvent::Type;
      switch (e.type) {
        case T::Close: running = false; break;
        case T::MouseMove:
          draw_pattern(s);
          cross_x = e.x;
          cross_y = e.y;
          changed = true;
          break;
        case T::MouseDown:
          std::printf("button %d down at (%d, %d) mods %u\n", e.button, e.x, e.y, e.mods);
          if (e.button == 0 && in_close_box(e.x, e.y)) running = false;
          fill(s, e.x - 3, e.y - 3, 7, 7, rgb(255, 0, 0));
          changed = true;
          break;
        case T::KeyDown:
          std::printf("key 0x%02X down mods %u\n", e.vk, e.mods);
          if (e.vk == 0x1B) running = false;
          break;
        case T::Char: std::printf("char 0x%04X\n", e.ch); break;
        case T::Minimized: std::printf("minimized\n"); break;
        case T::Restored: std::printf("restored\n"); break;
        default: break;
      }
    }
    if (changed) {
      draw_cross(s, cross_x, cross_y, rgb(255, 255, 255));
      b.present(s);
    }
    std::fflush(stdout);
    if (seconds > 0 && platform::clock_now() - start > static_cast<std::uint32_t>(seconds * 1000)) break;
    if (running) b.wait_event(50);
  }
  b.close_audio();
  std::printf("bye\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  bool fullscreen = false, pattern = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--fullscreen") == 0) fullscreen = true;
    else if (std::strcmp(argv[i], "--pattern") == 0) pattern = true;
  }

  platform::Backend& b = platform::install_front_end();
  std::printf("front end: %s\n", b.name());
  if (std::strcmp(b.name(), "sdl") != 0) {
    std::fprintf(stderr, "morvel_demo needs a display, e.g. xvfb-run -a -s \"-screen 0 1024x768x24\" morvel_demo\n");
    return 1;
  }
  if (fullscreen) b.set_fullscreen(true);
  if (pattern) return run_pattern(b, seconds);
  b.set_title("モルベル４ demo");
  return run_windows();
}
