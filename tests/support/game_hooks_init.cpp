// Linked into every test program of the game's libraries: the hooks of the
// records and the rules are set as the program's start-up sets them, before
// the first test runs, so that rules tested without the shell still open
// the real screens.
#include "game_hooks.h"

namespace {
[[maybe_unused]] const bool g_installed = (game_hooks_install(), true);
}  // namespace
