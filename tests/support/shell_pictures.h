// The shell's pictures (backgrounds, buttons, scenario pictures) copied from
// the game folder into a test's program folder, so that the shell's screens
// open there without a missing-picture box.
#pragma once

#include "support/temp_program.h"

namespace testsupport {

inline void install_shell_pictures(const TempProgram& prog) {
  copy_game_folders(prog.dir(), {"bmp/back", "bmp/button", "bmp/scn"});
}

}  // namespace testsupport
