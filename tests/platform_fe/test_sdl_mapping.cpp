// The SDL front end's translations, checked without a window. SDL's key and
// modifier numbers are written out as SDL defines them (keys that type a
// character have that character as keycode; the others are their scancode
// with bit 30 set), since no SDL header may be included outside its folder.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "sdl_mapping.h"

namespace {

using platform::sdl::Viewport;

// Scancode 58 (F1), for example, becomes 0x4000003A.
constexpr std::int32_t key_of_scancode(int sc) { return sc | (1 << 30); }

TEST(SdlMapping, KeysBecomeVirtualKeyCodes) {
  // The keycode decides where it is known: ':' gives 0xBA whatever its position. A letter of
  // another script falls back to the scancode, so 0x0444 on scancode 4 is still the A key. Left
  // and right modifiers share one code, and a key known by neither gives 0.
  struct Case {
    const char* what;
    std::int32_t keycode;
    int scancode;
    int vk;
  } cases[] = {
      {"a", 'a', 4, 0x41},
      {"z", 'z', 29, 0x5A},
      {"0", '0', 39, 0x30},
      {"9", '9', 38, 0x39},
      {"Enter", '\r', 40, 0x0D},
      {"Escape", 27, 41, 0x1B},
      {"Backspace", 8, 42, 0x08},
      {"Tab", '\t', 43, 0x09},
      {"Space", ' ', 44, 0x20},
      {"Delete", 127, 76, 0x2E},
      {"F1", key_of_scancode(58), 58, 0x70},
      {"F12", key_of_scancode(69), 69, 0x7B},
      {"Insert", key_of_scancode(73), 73, 0x2D},
      {"Home", key_of_scancode(74), 74, 0x24},
      {"Page Up", key_of_scancode(75), 75, 0x21},
      {"End", key_of_scancode(77), 77, 0x23},
      {"Page Down", key_of_scancode(78), 78, 0x22},
      {"Right", key_of_scancode(79), 79, 0x27},
      {"Left", key_of_scancode(80), 80, 0x25},
      {"Down", key_of_scancode(81), 81, 0x28},
      {"Up", key_of_scancode(82), 82, 0x26},
      {"keypad Enter", key_of_scancode(88), 88, 0x0D},
      {"keypad 1", key_of_scancode(89), 89, 0x61},
      {"keypad 0", key_of_scancode(98), 98, 0x60},
      {"keypad +", key_of_scancode(87), 87, 0x6B},
      {"left Ctrl", key_of_scancode(224), 224, 0x11},
      {"left Shift", key_of_scancode(225), 225, 0x10},
      {"left Alt", key_of_scancode(226), 226, 0x12},
      {"right Ctrl", key_of_scancode(228), 228, 0x11},
      {"right Shift", key_of_scancode(229), 229, 0x10},
      {"US minus", '-', 45, 0xBD},
      {"Japanese colon", ':', 52, 0xBA},
      {"Japanese at", '@', 47, 0xC0},
      {"Cyrillic layout on the A key", 0x0444, 4, 0x41},
      {"Greek layout on the 1 key", 0x03B1, 30, 0x31},
      {"unknown key", key_of_scancode(300), 300, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::sdl::vk_from_sdl_key(c.keycode, c.scancode), c.vk) << c.what;
}

TEST(SdlMapping, Modifiers) {
  // SDL has one bit for each side of the keyboard; either side gives the same modifier, and both
  // sides may be mixed with others.
  constexpr unsigned kLShift = 0x1, kRShift = 0x2, kLCtrl = 0x40, kRCtrl = 0x80, kLAlt = 0x100, kRAlt = 0x200,
                     kNum = 0x1000, kCaps = 0x2000;
  using platform::kModAlt, platform::kModCtrl, platform::kModShift;
  EXPECT_EQ(platform::sdl::mods_from_sdl(0), 0u);
  EXPECT_EQ(platform::sdl::mods_from_sdl(kLShift), kModShift);
  EXPECT_EQ(platform::sdl::mods_from_sdl(kRShift | kRCtrl), kModShift | kModCtrl);
  EXPECT_EQ(platform::sdl::mods_from_sdl(kLCtrl | kLAlt), kModCtrl | kModAlt);
  // Num Lock and Caps Lock are dropped, so an active lock does not look like a held modifier.
  EXPECT_EQ(platform::sdl::mods_from_sdl(kRAlt | kNum | kCaps), kModAlt);
}

TEST(SdlMapping, LetterboxKeepsTheAspect) {
  struct Case {
    int out_w, out_h;
    // The picture takes the tighter dimension and is centred in the other. For 1920x1080 the
    // height decides: 1080 x 1024 / 768 = 1440 wide, with bars of (1920 - 1440) / 2 = 240. For
    // 800x800 the width decides, giving 600 high and bars of 100. An output without width gives an
    // empty viewport.
    Viewport v;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}},  {2048, 1536, {0, 0, 2048, 1536}}, {1920, 1080, {240, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}}, {1280, 1024, {0, 32, 1280, 960}}, {1366, 768, {171, 0, 1024, 768}},
      {0, 768, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Viewport v = platform::sdl::letterbox(c.out_w, c.out_h, 1024, 768);
    EXPECT_EQ(v.x, c.v.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.y, c.v.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.w, c.v.w) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.h, c.v.h) << c.out_w << "x" << c.out_h;
  }
}

TEST(SdlMapping, WindowPointsMapBackOntoTheFrame) {
  struct Case {
    const char* what;
    // Pointer positions come in window units, while the viewport is in output pixels. In the high
    // density case x = 480 is first doubled to 960, then (960 - 240) x 1024 / 1440 = 512. Points
    // on the bars or outside the window are clamped to the frame: x = 10 gives 0, while y = 500 x
    // 768 / 1080 rounds down to 355.
    int wx, wy, win_w, win_h, out_w, out_h;
    int fx, fy;
  } cases[] = {
      {"unscaled corner", 1023, 767, 1024, 768, 1024, 768, 1023, 767},
      {"wide window, picture's top left", 240, 0, 1920, 1080, 1920, 1080, 0, 0},
      {"wide window, centre", 960, 540, 1920, 1080, 1920, 1080, 512, 384},
      {"wide window, picture's bottom right", 1679, 1079, 1920, 1080, 1920, 1080, 1023, 767},
      {"left bar clamps", 10, 500, 1920, 1080, 1920, 1080, 0, 355},
      {"right bar clamps", 1900, 0, 1920, 1080, 1920, 1080, 1023, 0},
      {"half size", 256, 191, 512, 384, 512, 384, 512, 382},
      {"high density output", 480, 270, 960, 540, 1920, 1080, 512, 384},
      {"outside the window", -5, 9000, 1024, 768, 1024, 768, 0, 767},
      {"tall window, bar above", 400, 50, 800, 800, 800, 800, 512, 0},
  };
  for (const Case& c : cases) {
    // -1 is outside the frame, so an output that was never written would fail the checks.
    int fx = -1, fy = -1;
    platform::sdl::window_to_frame(c.wx, c.wy, c.win_w, c.win_h, c.out_w, c.out_h, 1024, 768, fx, fy);
    EXPECT_EQ(fx, c.fx) << c.what;
    EXPECT_EQ(fy, c.fy) << c.what;
  }
}

TEST(SdlMapping, WindowedSizeFitsTheDesktop) {
  struct Case {
    // The window is made smaller to fit but never larger than the frame. With 1280x700 usable the
    // height decides: 700 x 1024 / 768 = 933.3, cut to 933. A usable size of 0x0 gives the full
    // frame size.
    int usable_w, usable_h, w, h;
  } cases[] = {{1920, 1040, 1024, 768}, {1024, 768, 1024, 768}, {1280, 700, 933, 700}, {800, 600, 800, 600},
               {0, 0, 1024, 768}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    platform::sdl::windowed_size(c.usable_w, c.usable_h, 1024, 768, w, h);
    EXPECT_EQ(w, c.w) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(h, c.h) << c.usable_w << "x" << c.usable_h;
  }
}

}  // namespace
