// What a window shows on the frame buffer, for the checks that drawn texts
// and figures stay inside their frames: the bounding box of the pixels of
// one colour within a part of the window's client area.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/win32.h"
#include "platform/wm_host.h"

namespace testsupport {

// The frame buffer's RGB565 value of a colour.
inline std::uint16_t shown_colour(COLORREF c) {
  return platform::rgb888_to_rgb565(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Paints what waits to be painted in the window and its children, and
// composes the screen.
inline void show_now(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  platform::wm_present_all();
}

// The pixel at client point (x, y) of `window` as the screen shows it.
inline std::uint16_t shown_pixel(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  const platform::Surface16& s = platform::screen();
  if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height) return 0;
  return s.row(p.y)[p.x];
}

// The box, in client coordinates, of the pixels of `colour` inside `part`
// (clipped to the client area); empty (right <= left) when there are none.
inline RECT shown_ink(HWND window, RECT part, COLORREF colour) {
  show_now(window);
  RECT client{};
  GetClientRect(window, &client);
  IntersectRect(&part, &part, &client);
  const std::uint16_t want = shown_colour(colour);
  RECT box{0x7FFF, 0x7FFF, 0, 0};
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x) {
      if (shown_pixel(window, x, y) != want) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  if (box.right <= box.left) return RECT{0, 0, 0, 0};
  return box;
}

// How many pixels of the one-pixel ring just outside `ink` (a box that
// shown_ink gave) are not `ground`: 0 when the figures stand clear of the
// frames round them.
inline int ring_off_ground(HWND window, RECT ink, COLORREF ground) {
  const std::uint16_t want = shown_colour(ground);
  int off = 0;
  for (int x = ink.left - 1; x <= ink.right; ++x)
    off += (shown_pixel(window, x, ink.top - 1) != want) + (shown_pixel(window, x, ink.bottom) != want);
  for (int y = ink.top; y < ink.bottom; ++y)
    off += (shown_pixel(window, ink.left - 1, y) != want) + (shown_pixel(window, ink.right, y) != want);
  return off;
}

}  // namespace testsupport
