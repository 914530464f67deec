// Text between the host (UTF-8) and the game (CP932), the characters keys
// type, and the choice of front end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/host.h"

namespace {

// u8 literals stay UTF-8 whatever the narrow literals are compiled to.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
using Chars = std::vector<std::uint16_t>;

// The malformed case holds a lead byte without its continuation (C3 before b), a byte UTF-8 never
// uses (FF), a three-byte sequence cut short (E3 81) and an encoded surrogate (ED A0 80). The
// letters b, c and d must survive, so a decoder may not swallow the byte that breaks a sequence.
// The literal is split before them because a hex escape would take them as further digits.
TEST(FrontEndText, Utf8InputBecomesCp932Characters) {
  struct Case {
    const char* what;
    std::string in;
    // A two-byte character has its lead byte in the high half, so 82 A0 is 0x82A0; a one-byte
    // character stands alone, as 0xB1 does.
    Chars out;
  } cases[] = {
      {"ascii", "Ab1 ", {'A', 'b', '1', ' '}},
      {"hiragana", utf8(u8"あい"), {0x82A0, 0x82A2}},
      {"kanji and full-width digit", utf8(u8"戦闘４"), {0x90ED, 0x93AC, 0x8253}},
      {"trail byte that is a backslash", utf8(u8"ソ"), {0x835C}},
      {"half-width katakana", utf8(u8"ｱｶﾞ"), {0xB1, 0xB6, 0xDE}},
      {"wave dash as CP932 has it", utf8(u8"～"), {0x8160}},
      {"circled digit of the CP932 extensions", utf8(u8"①"), {0x8740}},
      {"characters CP932 lacks are left out", utf8(u8"a😀é한b"), {'a', 'b'}},
      {"malformed sequences are left out", "a\xC3" "b\xFF\xE3\x81" "c\xED\xA0\x80" "d", {'a', 'b', 'c', 'd'}},
      {"overlong form refused", "\xC0\xAFx", {'x'}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::utf8_to_cp932_chars(c.in), c.out);
  }
}

TEST(FrontEndText, Cp932SplitsIntoCharactersAndConvertsForTheHost) {
  // Pairing has to run from the left: the trail byte of 0x8382 is itself a valid lead byte, and
  // 0xA2 is a whole character with no trail.
  EXPECT_EQ(platform::cp932_chars("aソ｢モ"), (Chars{'a', 0x835C, 0xA2, 0x8382}));
  EXPECT_EQ(platform::cp932_chars("a\x82"), (Chars{'a'}));  // a lead byte cut off at the end
  EXPECT_EQ(platform::cp932_to_utf8("モルベル４"), utf8(u8"モルベル４"));
  // The bytes are 83 5C 5C 78: the first 5C is a trail byte, the second a real backslash.
  EXPECT_EQ(platform::cp932_to_utf8("ソ\\x"), utf8(u8"ソ\\x"));
  // A lead byte with no valid trail: the replacement character, and the
  // byte after it is read on its own.
  EXPECT_EQ(platform::cp932_to_utf8("\x81 x"), utf8(u8"\uFFFD x"));
  // Here the cut-off lead byte shows up as U+FFFD, while cp932_chars drops it.
  EXPECT_EQ(platform::cp932_to_utf8("a\x82"), utf8(u8"a\uFFFD"));
  EXPECT_EQ(platform::cp932_to_utf8(""), "");
}

// Enter, Backspace, Tab and Escape carry their character with the key; letters and space give 0.
// The codes 0x25 (Left) and 0x2E (Delete) equal '%' and '.' in ASCII, so passing the key code
// through would type stray characters.
TEST(FrontEndText, KeysThatTypeACharacter) {
  struct Case {
    int vk;
    std::uint16_t ch;
  } cases[] = {{0x0D, 0x0D}, {0x08, 0x08}, {0x09, 0x09}, {0x1B, 0x1B}, {0x41, 0}, {0x20, 0}, {0x25, 0}, {0x2E, 0}};
  for (const Case& c : cases) EXPECT_EQ(platform::key_text_char(c.vk), c.ch) << c.vk;
}

// Sets the display variables for one case and puts them back after.
class DisplayEnv : public ::testing::Test {
 protected:
  // The order is shared with the arguments of set() and the entries of saved_, which are matched
  // by index.
  static constexpr const char* kVars[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  void SetUp() override {
    for (const char* v : kVars) {
      const char* s = getenv(v);
      // The value is copied because a later setenv may invalidate the pointer from getenv; nullopt
      // keeps an unset variable apart from an empty one.
      saved_.push_back(s ? std::optional<std::string>(s) : std::nullopt);
    }
  }
  // gtest runs this after a failed ASSERT too, so a case's settings don't reach the next test.
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) setenv(kVars[i], saved_[i]->c_str(), 1);
      else unsetenv(kVars[i]);
    }
  }
  // Null unsets the variable, while "" sets it to an empty value.
  void set(const char* display, const char* wayland, const char* driver) {
    const char* values[] = {display, wayland, driver};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(kVars[i], values[i], 1);
      else unsetenv(kVars[i]);
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

// One named variable is enough, and an empty value counts as not set.
TEST_F(DisplayEnv, WindowOnlyWhenADisplayIsNamed) {
  struct Case {
    const char *display, *wayland, *driver;
    bool available;
  } cases[] = {
      {nullptr, nullptr, nullptr, false}, {"", "", "", false},        {":0", nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, true}, {nullptr, nullptr, "dummy", true},
  };
  for (const Case& c : cases) {
    set(c.display, c.wayland, c.driver);
    EXPECT_EQ(platform::display_available(), c.available)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " " << (c.driver ? c.driver : "-");
  }
}

TEST_F(DisplayEnv, NoDisplayInstallsTheHeadlessHarness) {
  set(nullptr, nullptr, nullptr);
  platform::Backend& b = platform::install_front_end();
  EXPECT_STREQ(b.name(), "headless");
  EXPECT_EQ(&platform::backend(), &b);
  EXPECT_TRUE(platform::clock_is_virtual());
  // The backend and the clock choice outlive the test body, so both are put back for the tests
  // that follow.
  platform::set_backend(nullptr);
  platform::use_real_clock();
}

}  // namespace

// SDL's dummy drivers need no display: the whole SDL front end starts, shows
// frames, waits, and runs the mixer on its sound thread.
TEST_F(DisplayEnv, DummyDriverStartsTheSdlFrontEnd) {
  set(nullptr, nullptr, "dummy");
  const char* audio_env = getenv("SDL_AUDIODRIVER");
  // The fixture restores just its own three variables, so the audio driver is saved and put back
  // by hand.
  std::optional<std::string> saved_audio = audio_env ? std::optional<std::string>(audio_env) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  platform::Backend& b = platform::install_front_end();
  ASSERT_STREQ(b.name(), "sdl");
  EXPECT_FALSE(platform::clock_is_virtual());
  int w = 0, h = 0;
  b.desktop_size(w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  b.set_title("モルベル４");
  b.present(platform::screen());
  b.set_fullscreen(true);
  b.set_fullscreen(false);
  EXPECT_FALSE(b.is_minimized());
  platform::InputEvent e;
  while (b.poll_event(e)) {
  }
  b.wait_event(5);

  // Atomic, because the mixer callback adds to it on the sound thread while the loop below reads
  // it.
  std::atomic<int> frames{0};
  ASSERT_TRUE(b.open_audio(22050, 2, [&](std::int16_t* out, int n) {
    out[0] = 1;
    frames += n;
  }));
  // The clock is real here, so this waits at most about 200 x 10 ms, or two seconds, and stops
  // once the callback has run.
  for (int i = 0; i < 200 && frames.load() == 0; ++i) platform::clock_sleep(10);
  b.lock_audio();
  b.unlock_audio();
  // The device is closed before the count is checked and before frames goes out of scope, since
  // the callback holds a reference to it.
  b.close_audio();
  EXPECT_GT(frames.load(), 0);
  EXPECT_FALSE(b.open_audio(22050, 5, [](std::int16_t*, int) {}));

  platform::set_backend(nullptr);
  if (saved_audio) setenv("SDL_AUDIODRIVER", saved_audio->c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}
