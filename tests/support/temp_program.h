// A throw-away program folder for a test: the layer's program file is moved
// into it, so relative game paths and the program folder of the framework
// resolve there. Removed again when the fixture ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host.h"

namespace testsupport {

class TempProgram {
 public:
  explicit TempProgram(const char* exe_name = "morvel4") {
    char tmpl[] = "/tmp/morvel-test-XXXXXX";
    const char* made = mkdtemp(tmpl);
    dir_ = made ? made : "/tmp";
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

}  // namespace testsupport
