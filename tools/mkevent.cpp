// mkevent <source folder> <game folder>: compiles the four event sources
// (UTF-8) into the event tables of the game folder. Each source is turned
// into CP932, copied into "battle/event/" as the developer panel's source,
// and converted by the game's own converter into its table file. Any
// failure names the file and, where there is one, the line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bmp_write.h"
#include "text_conv.h"
#include "events.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/host.h"

namespace {

// Line by line, so a fault can name its line.
bool to_cp932(const std::string& utf8, std::string* out, std::string* error) {
  out->clear();
  int line = 1;
  for (std::size_t at = 0; at < utf8.size(); ++line) {
    std::size_t end = utf8.find('\n', at);
    end = end == std::string::npos ? utf8.size() : end + 1;
    std::string conv;
    if (!tools::utf8_to_cp932(utf8.substr(at, end - at), &conv)) {
      *error = "line " + std::to_string(line) + ": a character CP932 does not have";
      return false;
    }
    *out += conv;
    at = end;
  }
  return true;
}

struct Source {
  const char* name;  // as the game names the source in battle/event/
  bool (*convert)();
};

const Source kSources[] = {
    {"TurnEvent.txt", turn_event_conv},
    {"OccupyEvent.txt", occupy_event_conv},
    {"dateEvent.txt", date_event_conv},
    {"DiploEvent.txt", diplo_event_conv},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkevent <source folder> <game folder>\n");
    return 2;
  }
  const std::filesystem::path src_dir = argv[1];
  const std::filesystem::path game_dir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(game_dir / "battle" / "event", ec);
  platform::set_program_path((game_dir / "mkevent").string());
  // No player: a report the converters open is logged, never waited on.
  platform::install_headless();
  for (const Source& s : kSources) {
    const std::filesystem::path in = src_dir / s.name;
    std::ifstream f(in, std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "mkevent: %s: cannot be read\n", in.c_str());
      return 1;
    }
    std::stringstream text;
    text << f.rdbuf();
    std::string cp932, error;
    if (!to_cp932(text.str(), &cp932, &error)) {
      std::fprintf(stderr, "mkevent: %s: %s\n", in.c_str(), error.c_str());
      return 1;
    }
    const std::string copy = (game_dir / "battle" / "event" / s.name).string();
    if (!tools::write_file_atomic(copy, std::vector<std::uint8_t>(cp932.begin(), cp932.end()), &error)) {
      std::fprintf(stderr, "mkevent: %s\n", error.c_str());
      return 1;
    }
    platform::message_box_log_clear();
    const bool converted = s.convert();
    for (const auto& box : platform::message_box_log())
      std::fprintf(stderr, "mkevent: %s: %s\n", in.c_str(), box.text.c_str());
    if (!converted || !platform::message_box_log().empty() || !platform::dialog_failures().empty()) return 1;
  }
  return 0;
}
