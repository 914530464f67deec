// The time from the click on the opening's last page to the main screen of
// a new campaign, played through the whole program on the headless front
// end (the play harness): NEW GAME of scenario 01 five times over, each
// campaign interrupted back to the title. The figure is the CPU time of the
// process from the last page's click to the main screen waiting for the
// player's input (its window made, its pictures loaded, its first frame
// drawn), the median of the five beside the bound
// (bench/measured_bounds.json). Not a test: `make opening` runs it.
// `opening_run <folder>` also writes the median with its bound into
// <folder>/opening_run.json (measured_figure.h).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "measured_figure.h"
#include "play_scripts.h"

namespace {

constexpr int kRounds = 5;

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Times {
  HWND opening = nullptr;
  double last_click = 0;
  double first_screen = -1;  // the first screen after the opening, this round
  std::vector<double> figures, to_main;
  // The first screen the player sees after the opening.
  void seen() {
    if (first_screen < 0) first_screen = cpu_ms() - last_click;
  }
};

// NEW GAME up to its opening, whose pages are clicked one by one, the time
// of each click kept: the last one kept is the click that closed it.
void new_campaign_timed(play::Script& s, std::shared_ptr<Times> t) {
  const plays::NewGame g{1, IDC_LV_NORMAL, false};
  plays::title_menu(s, "new campaign").click(IDC_TITLE_NEW);
  s.expect(IDD_SCNSEL, "the scenario list").row(IDC_SHELL_LIST, g.scenario).click(IDOK);
  s.expect(IDD_LEVEL_SEL, "the options").click(g.level).click(IDC_LV_OK);
  s.expect(IDD_SYSTEM, "the settings").click(plays::kSysTacticalOn + 1).click(IDOK);
  play::Answer page;
  page.look([t](HWND w) {
    t->opening = w;
    t->last_click = cpu_ms();
  });
  page.click_at(320, 240);
  s.expect(IDD_SCN_OPEN, "the opening").repeat("its pages", [t] { return t->opening && !IsWindow(t->opening); },
                                               page, 64);
}

}  // namespace

int main(int argc, char** argv) {
  auto t = std::make_shared<Times>();
  play::Script s("the opening to the main screen");
  plays::program_start(s);
  // The campaign's first messages come over the main screen.
  s.respond(IDD_WIN_MSG, "a message").look([t](HWND) { t->seen(); }).click(IDC_MSG_OK);
  plays::turn_answers(s);
  for (int round = 0; round < kRounds; ++round) {
    new_campaign_timed(s, t);
    play::Answer& main_screen = s.expect(IDD_GAME_MAIN, "the main screen");
    main_screen.look([t](HWND) {
      t->seen();
      t->figures.push_back(t->first_screen);
      t->to_main.push_back(cpu_ms() - t->last_click);
      t->opening = nullptr;
      t->first_screen = -1;
    });
    plays::interrupt(s, main_screen);
  }
  plays::exit_from_title(s);
  play::Harness h;
  const play::RunResult r = h.run(s, 2024);
  if (!r.ok()) {
    std::fprintf(stderr, "the scripted run failed:\n%s\n", r.report().c_str());
    return 1;
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  std::printf("to the main screen's first frame (CPU ms):");
  for (double f : t->figures) std::printf(" %.1f", f);
  std::printf("\nwith its first messages answered (CPU ms):");
  for (double f : t->to_main) std::printf(" %.1f", f);
  const double m = median(t->figures);
  const measured::Bound& bound = measured::kBound;
  std::printf("\nthe opening's last page to the main screen: median %.1f %s   bound %.0f %s %s\n", m, bound.unit,
              bound.limit, bound.unit, m <= bound.limit ? "holds" : "MISSED");
  if (argc > 1 && !measured::write_figure(argv[1], "opening_run", bound, m)) return 1;
  return 0;
}
