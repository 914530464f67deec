// The front-end demo: a test pattern drawn straight into the frame buffer,
// a cross that follows the mouse, marks where buttons go down, a short tone
// on the sound device, typed characters echoed in CP932 codes. The window's
// close box (or Escape) ends it.
//
//   morvel_demo [--seconds N] [--fullscreen]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/frontend.h"
#include "platform/host.h"

namespace {

using platform::Surface16;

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

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  bool fullscreen = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--fullscreen") == 0) fullscreen = true;
  }

  platform::Backend& b = platform::install_front_end();
  std::printf("front end: %s\n", b.name());
  if (std::strcmp(b.name(), "sdl") != 0) {
    std::fprintf(stderr, "morvel_demo needs a display, e.g. xvfb-run -a -s \"-screen 0 1024x768x24\" morvel_demo\n");
    return 1;
  }
  int dw = 0, dh = 0;
  b.desktop_size(dw, dh);
  std::printf("desktop: %dx%d\n", dw, dh);
  b.set_title("モルベル４ front-end demo");
  if (fullscreen) b.set_fullscreen(true);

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
