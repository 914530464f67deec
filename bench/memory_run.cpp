// The peak memory of a scripted campaign, played through the whole program
// on the headless front end (the play harness): the opening clip and the
// title, NEW GAME of scenario 01 with the tactical switch on, phases until
// a battle has been fought in the tactical game, five turns with their
// battle screens and clips, a save, the title and the load of that save.
// Each stage's peak resident size (VmHWM, set back to the resident size at
// the start of the next stage through /proc/self/clear_refs) and the peak
// of the whole run are printed beside the bound (bench/measured_bounds.json);
// with MORVEL_MEMORY_MAPS=1 also the mappings that hold the most at the end
// of each stage. Not a test: `make memory` runs it. `memory_run <folder>`
// also writes the whole run's peak with its bound into
// <folder>/memory_run.json (measured_figure.h).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "measured_figure.h"
#include "play_scripts.h"

namespace {

// A field of /proc/self/status in MiB (its figure is in kB).
double status_mib(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::stod(line.substr(n + 1)) / 1024.0;
  return -1.0;
}

// The peak resident size starts again from the resident size now.
void peak_restart() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Stage {
  std::string name;
  double peak = 0, resident = 0;
};

// With MORVEL_MEMORY_MAPS set, the mappings of the process that hold the
// most resident memory now (heap, program, libraries), largest first.
void print_mappings() {
  std::ifstream in("/proc/self/smaps");
  std::map<std::string, double> by_name;
  std::string line, name;
  while (std::getline(in, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode;
      fields >> range >> perms >> offset >> dev >> inode;
      std::getline(fields, name);
      const std::size_t first = name.find_first_not_of(' ');
      name = first == std::string::npos ? "[anonymous]" : name.substr(first);
    } else if (line.compare(0, 4, "Rss:") == 0) {
      by_name[name] += std::stod(line.substr(4)) / 1024.0;
    }
  }
  std::vector<std::pair<double, std::string>> sorted;
  for (const auto& [n, mib] : by_name) sorted.emplace_back(mib, n);
  std::sort(sorted.rbegin(), sorted.rend());
  for (std::size_t i = 0; i < sorted.size() && i < 12; ++i)
    std::printf("    %7.1f MiB  %s\n", sorted[i].first, sorted[i].second.c_str());
}

// A look that closes the stage `name`: its peak and the resident size at
// its end are kept, and the next stage's peak starts from here.
std::function<void(HWND)> stage_end(std::shared_ptr<std::vector<Stage>> stages, std::string name) {
  return [stages, name](HWND) {
    stages->push_back({name, status_mib("VmHWM"), status_mib("VmRSS")});
    if (std::getenv("MORVEL_MEMORY_MAPS") != nullptr) {
      std::printf("at the end of: %s\n", name.c_str());
      print_mappings();
    }
    peak_restart();
  };
}

}  // namespace

int main(int argc, char** argv) {
  auto stages = std::make_shared<std::vector<Stage>>();
  auto fought = std::make_shared<int>(0);
  play::Script s("the memory run");
  if (std::getenv("MORVEL_MEMORY_NO_CLIPS") != nullptr)
    s.respond_box("Error", "a clip that is not played").click(IDOK);
  plays::program_start(s);
  plays::new_campaign(s, {1, IDC_LV_NORMAL, true});
  s.respond(IDD_BAT09, "a battle's loss summary").click_until_closed(100, 100);
  plays::tactical_battles(s, fought, "");
  plays::turn_answers(s);
  play::Answer& main_screen = s.expect(IDD_GAME_MAIN, "the main screen");
  main_screen.look(stage_end(stages, "the opening clip, the title, NEW GAME to the main screen"));
  plays::phases_until_tactical(s, main_screen, fought, 60);
  main_screen.look(stage_end(stages, "phases until a battle in the tactical game"));
  plays::turns_more(main_screen, 5);
  main_screen.look(stage_end(stages, "five turns with their battle screens"));
  plays::save_to(s, main_screen, 1);
  plays::interrupt(s, main_screen);
  plays::load_from_title(s, 0);
  play::Answer& loaded = s.expect(IDD_GAME_MAIN, "the main screen, loaded");
  loaded.look(stage_end(stages, "the save, the title and the load"));
  plays::interrupt(s, loaded);
  plays::exit_from_title(s);

  peak_restart();
  play::Harness h;
  const play::RunResult r = h.run(s, 2024);
  if (!r.ok()) {
    std::fprintf(stderr, "the scripted run failed:\n%s\n", r.report().c_str());
    return 1;
  }
  double peak = 0;
  for (const Stage& st : *stages) {
    std::printf("%-60s peak %6.1f MiB, resident at its end %6.1f MiB\n", st.name.c_str(), st.peak, st.resident);
    peak = std::max(peak, st.peak);
  }
  const measured::Bound& bound = measured::kBound;
  std::printf("%-60s peak %6.1f %s   bound %.0f MB (%.1f %s) %s\n", "the whole run", peak, bound.unit,
              bound.limit * 1024 * 1024 / 1e6, bound.limit, bound.unit, peak <= bound.limit ? "holds" : "MISSED");
  std::printf("tactical battles fought: %d\n", *fought);
  if (argc > 1 && !measured::write_figure(argv[1], "memory_run", bound, peak)) return 1;
  return 0;
}
