// mkevent <source folder> <game folder>: compiles the four event sources
// (UTF-8) into the event tables of the game folder. Each source is turned
// into CP932, copied into "battle/event/" as the developer panel's source,
// and converted by the game's own converter into its table file. Any
// failure names the file and, where there is one, the line.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bmp_write.h"
#include "events.h"
#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "platform/host.h"

namespace {

bool to_cp932(const std::string& utf8, std::string* out, std::string* error) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *error = "no UTF-8 to CP932 conversion on this system";
    return false;
  }
  out->clear();
  int line = 1;
  std::size_t at = 0;
  bool ok = true;
  while (at < utf8.size() && ok) {
    // One line at a time, so a fault can name its line.
    std::size_t end = utf8.find('\n', at);
    if (end == std::string::npos) end = utf8.size() - 1;
    std::string in = utf8.substr(at, end - at + 1);
    std::string buf(in.size() * 2 + 8, '\0');
    char* src = in.data();
    std::size_t src_left = in.size();
    char* dst = buf.data();
    std::size_t dst_left = buf.size();
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
      *error = "line " + std::to_string(line) + ": a character CP932 does not have";
      ok = false;
    }
    out->append(buf.data(), buf.size() - dst_left);
    at = end + 1;
    ++line;
  }
  iconv_close(cd);
  return ok;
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
