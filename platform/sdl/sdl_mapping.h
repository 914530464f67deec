// What the SDL front end translates between SDL's world and the layer's:
// keys to virtual-key codes, modifier bits, and the letterboxed picture's
// place in the window. Plain integers only, so that this header shows no SDL
// type and the tables can be checked without a window.
#pragma once

#include <cstdint>

namespace platform::sdl {

// The Windows virtual-key code for an SDL key (its keycode and scancode, as
// SDL numbers them); 0 for a key the game's system has no code for. Letters
// and digits fall back on the key's position when the layout gives them no
// Latin keycode.
int vk_from_sdl_key(std::int32_t keycode, int scancode);

// The layer's kMod* bits for SDL's modifier state.
unsigned mods_from_sdl(unsigned sdl_mod);

struct Viewport {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The largest rectangle of the frame's aspect that fits (out_w, out_h),
// centred: black bars fill the rest.
Viewport letterbox(int out_w, int out_h, int frame_w, int frame_h);

// A window point (window coordinates; the renderer's output may have more
// pixels on high-density displays) as a frame-buffer pixel, clamped to the
// frame when it lies in a bar or outside the window.
void window_to_frame(int wx, int wy, int win_w, int win_h, int out_w, int out_h, int frame_w, int frame_h,
                     int& fx, int& fy);

// The window's size when it is not full screen: the frame at its own size
// when the desktop's usable area holds it, else scaled down to fit.
void windowed_size(int usable_w, int usable_h, int frame_w, int frame_h, int& w, int& h);

}  // namespace platform::sdl
