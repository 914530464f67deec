// Keys and coordinates from SDL to the layer.

#include "sdl_mapping.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend.h"

namespace platform::sdl {

namespace {

struct KeyRow {
  SDL_Keycode key;
  int vk;
};

// Keys that are not letters or digits. Punctuation follows the character the
// layout puts on the key, so that the US and the Japanese keyboards both
// give the codes their own system gives them.
constexpr KeyRow kKeys[] = {
    {SDLK_RETURN, 0x0D}, {SDLK_ESCAPE, 0x1B}, {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09}, {SDLK_SPACE, 0x20},
    {SDLK_PAUSE, 0x13}, {SDLK_CAPSLOCK, 0x14}, {SDLK_PAGEUP, 0x21}, {SDLK_PAGEDOWN, 0x22}, {SDLK_END, 0x23},
    {SDLK_HOME, 0x24}, {SDLK_LEFT, 0x25}, {SDLK_UP, 0x26}, {SDLK_RIGHT, 0x27}, {SDLK_DOWN, 0x28},
    {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D}, {SDLK_DELETE, 0x2E}, {SDLK_LGUI, 0x5B}, {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},
    {SDLK_KP_0, 0x60}, {SDLK_KP_1, 0x61}, {SDLK_KP_2, 0x62}, {SDLK_KP_3, 0x63}, {SDLK_KP_4, 0x64},
    {SDLK_KP_5, 0x65}, {SDLK_KP_6, 0x66}, {SDLK_KP_7, 0x67}, {SDLK_KP_8, 0x68}, {SDLK_KP_9, 0x69},
    {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B}, {SDLK_KP_MINUS, 0x6D}, {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F}, {SDLK_KP_ENTER, 0x0D},
    {SDLK_F1, 0x70}, {SDLK_F2, 0x71}, {SDLK_F3, 0x72}, {SDLK_F4, 0x73}, {SDLK_F5, 0x74}, {SDLK_F6, 0x75},
    {SDLK_F7, 0x76}, {SDLK_F8, 0x77}, {SDLK_F9, 0x78}, {SDLK_F10, 0x79}, {SDLK_F11, 0x7A}, {SDLK_F12, 0x7B},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
    {SDLK_LSHIFT, 0x10}, {SDLK_RSHIFT, 0x10}, {SDLK_LCTRL, 0x11}, {SDLK_RCTRL, 0x11}, {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},
    {SDLK_SEMICOLON, 0xBA}, {SDLK_COLON, 0xBA}, {SDLK_EQUALS, 0xBB}, {SDLK_PLUS, 0xBB}, {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD}, {SDLK_PERIOD, 0xBE}, {SDLK_SLASH, 0xBF}, {SDLK_BACKQUOTE, 0xC0}, {SDLK_AT, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB}, {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
    {SDLK_CARET, 0xDE},
};

}  // namespace

int vk_from_sdl_key(std::int32_t keycode, int scancode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return keycode;
  for (const KeyRow& row : kKeys)
    if (row.key == keycode) return row.vk;
  // A layout without Latin letters on these keys: take the key's place.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

unsigned mods_from_sdl(unsigned sdl_mod) {
  unsigned m = 0;
  if (sdl_mod & KMOD_SHIFT) m |= kModShift;
  if (sdl_mod & KMOD_CTRL) m |= kModCtrl;
  if (sdl_mod & KMOD_ALT) m |= kModAlt;
  return m;
}

Viewport letterbox(int out_w, int out_h, int frame_w, int frame_h) {
  Viewport v;
  if (out_w <= 0 || out_h <= 0 || frame_w <= 0 || frame_h <= 0) return v;
  // Compare the aspects without rounding: out_w / out_h against frame_w / frame_h.
  if (static_cast<long long>(out_w) * frame_h <= static_cast<long long>(out_h) * frame_w) {
    v.w = out_w;
    v.h = static_cast<int>(static_cast<long long>(out_w) * frame_h / frame_w);
  } else {
    v.h = out_h;
    v.w = static_cast<int>(static_cast<long long>(out_h) * frame_w / frame_h);
  }
  v.x = (out_w - v.w) / 2;
  v.y = (out_h - v.h) / 2;
  return v;
}

void window_to_frame(int wx, int wy, int win_w, int win_h, int out_w, int out_h, int frame_w, int frame_h,
                     int& fx, int& fy) {
  fx = 0;
  fy = 0;
  if (win_w <= 0 || win_h <= 0 || frame_w <= 0 || frame_h <= 0) return;
  if (out_w <= 0 || out_h <= 0) {
    out_w = win_w;
    out_h = win_h;
  }
  Viewport v = letterbox(out_w, out_h, frame_w, frame_h);
  if (v.w <= 0 || v.h <= 0) return;
  // Window point to output pixel, then into the picture; floor so that the
  // bars left of and above the picture land below 0 and clamp there.
  auto floor_div = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  long long ox = floor_div(static_cast<long long>(wx) * out_w, win_w);
  long long oy = floor_div(static_cast<long long>(wy) * out_h, win_h);
  long long x = floor_div((ox - v.x) * frame_w, v.w);
  long long y = floor_div((oy - v.y) * frame_h, v.h);
  fx = static_cast<int>(std::clamp<long long>(x, 0, frame_w - 1));
  fy = static_cast<int>(std::clamp<long long>(y, 0, frame_h - 1));
}

void windowed_size(int usable_w, int usable_h, int frame_w, int frame_h, int& w, int& h) {
  if (usable_w <= 0 || usable_h <= 0 || (usable_w >= frame_w && usable_h >= frame_h)) {
    w = frame_w;
    h = frame_h;
    return;
  }
  Viewport v = letterbox(usable_w, usable_h, frame_w, frame_h);
  w = std::max(v.w, 1);
  h = std::max(v.h, 1);
}

}  // namespace platform::sdl
