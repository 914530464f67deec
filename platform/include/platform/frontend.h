// Choosing and installing the front end, and the text helpers both front ends
// share. For start-up code, tests and the front ends themselves; game code
// does not include this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace platform {

class HeadlessBackend;

// True when the environment names a display that SDL can open: DISPLAY or
// WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER chooses a driver (such as
// "dummy" for smoke runs). Empty values count as unset.
bool display_available();

// Installs the front end of this run: the SDL window (with the real clock)
// when a display is available, the headless harness (with the virtual clock)
// otherwise, or when SDL cannot start (the reason goes to standard error).
// Returns the installed front end. Needs the platform_sdl library.
Backend& install_front_end();

// Installs a fresh headless front end and the virtual clock (from 0, 1 ms
// per read). The returned object lives until another front end is installed.
HeadlessBackend& install_headless();

// Named mutexes made after this call live in `scope` (empty: the user's,
// machine-wide, as the game's one-instance rule wants). Tests that start the
// whole program give each test process its own scope, so a game a player
// runs, or another test process, does not end their run at once.
void set_mutex_scope(const std::string& scope);

// ---- text input ------------------------------------------------------------

// UTF-8 text (what a keyboard or input method produces) as CP932 characters:
// a single byte, or lead << 8 | trail for a double-byte character. Characters
// that CP932 cannot show, and malformed UTF-8 sequences, are left out.
std::vector<std::uint16_t> utf8_to_cp932_chars(std::string_view utf8);

// CP932 bytes split into characters of the same form. A lead byte without a
// trail byte at the end is dropped.
std::vector<std::uint16_t> cp932_chars(std::string_view cp932);

// CP932 text as UTF-8, for the host (window titles). Bytes that are no
// CP932 character become U+FFFD.
std::string cp932_to_utf8(std::string_view cp932);

// The character that a key types besides its key events: Enter 0x0D,
// Backspace 0x08, Tab 0x09, Escape 0x1B; 0 for every other key. Host text
// input carries printable characters only, so both front ends add these
// after the key-down, as the keyboard of the game's system does.
std::uint16_t key_text_char(int vk);

}  // namespace platform
