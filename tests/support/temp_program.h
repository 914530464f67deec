// A throw-away program folder for a test: the layer's program file is moved
// into it, so relative game paths and the program folder of the framework
// resolve there. Removed again when the fixture ends.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/host.h"

namespace testsupport {

class TempProgram {
 public:
  // A folder that cannot be made is an error (thrown: the test fails in
  // its fixture): the folder is removed whole at the end, so it is never a
  // folder other programs share, such as /tmp itself.
  explicit TempProgram(const char* exe_name = "morvel4") {
    char tmpl[] = "/tmp/morvel-test-XXXXXX";
    if (mkdtemp(tmpl) == nullptr)
      throw std::runtime_error(std::string("no program folder for the test: ") + std::strerror(errno));
    dir_ = tmpl;
    dir_ += '/';
    saved_ = platform::program_path();
    platform::set_program_path(dir_ + exe_name);
  }
  ~TempProgram() {
    platform::set_program_path(saved_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempProgram(const TempProgram&) = delete;
  TempProgram& operator=(const TempProgram&) = delete;

  // Host folder, ending in '/'.
  const std::string& dir() const { return dir_; }
  // The folder in the game's form, ending in '\'.
  std::string game_dir() const { return platform::to_game_path(dir_); }

  // Writes a file (folders made as needed) at a host path below the folder.
  void write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(dir_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void mkdir(const std::string& rel) const { std::filesystem::create_directories(std::filesystem::path(dir_) / rel); }
  std::string read(const std::string& rel) const {
    std::ifstream in(std::filesystem::path(dir_) / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(std::filesystem::path(dir_) / rel); }

 private:
  std::string dir_;
  std::string saved_;
};

#ifdef MORVEL_GAME_DIR
// Folders of the build's game folder ("bmp/back", "tactics/button") copied
// with their files into the program folder `to`, each made first; a file
// already there is replaced, or kept with `keep_existing`.
inline void copy_game_folders(const std::string& to, std::initializer_list<const char*> folders,
                              bool keep_existing = false) {
  namespace fs = std::filesystem;
  const fs::path game(MORVEL_GAME_DIR);
  const auto how = fs::copy_options::recursive |
                   (keep_existing ? fs::copy_options::skip_existing : fs::copy_options::overwrite_existing);
  for (const char* folder : folders) {
    std::error_code ec;
    fs::create_directories(fs::path(to) / folder, ec);
    fs::copy(game / folder, fs::path(to) / folder, how, ec);
  }
}
#endif

}  // namespace testsupport
