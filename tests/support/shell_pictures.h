// The shell's pictures (backgrounds, buttons, scenario pictures) copied from
// the game folder into a test's program folder, so that the shell's screens
// open there without a missing-picture box.
#pragma once

#include <filesystem>
#include <system_error>

#include "support/temp_program.h"

namespace testsupport {

inline void install_shell_pictures(const TempProgram& prog) {
  namespace fs = std::filesystem;
  const fs::path game(MORVEL_GAME_DIR);
  for (const char* dir : {"bmp/back", "bmp/button", "bmp/scn"}) {
    std::error_code ec;
    fs::create_directories(fs::path(prog.dir()) / dir, ec);
    for (const auto& e : fs::directory_iterator(game / dir, ec))
      fs::copy_file(e.path(), fs::path(prog.dir()) / dir / e.path().filename(), fs::copy_options::overwrite_existing,
                    ec);
  }
}

}  // namespace testsupport
