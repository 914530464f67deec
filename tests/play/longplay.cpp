// The long play: every scenario as a new campaign from the title, played
// with the turn button to its last turn or its end code, the computer side
// on and every dialog of the player's side answered as a player answers it
// (plays::turn_answers), twice from one seed. A run fails on an error box,
// a missing file, a dialog nobody answers or a stand-in (the harness); the
// tables are checked before every turn and at the ending
// (support/table_invariants.h); the save the campaign would write before
// every turn must be the same bytes in both runs. Each scenario prints its
// turns, its end, the CPU time a turn took and the peak resident size.
//
// Not a CTest entry (a campaign to its end runs for minutes): `make play`
// runs it, a few scenarios at a time (scripts/longplay);
// `longplay --gtest_filter='*/05'` plays one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "play_scripts.h"
#include "save_game.h"
#include "support/table_invariants.h"

namespace {

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status in MiB (the file gives kB).
double status_mib(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::stod(line.substr(n + 1)) / 1024.0;
  return -1.0;
}

// What one run saw, filled by the looks of its script.
struct Seen {
  std::vector<int> turns;              // the turn at each look
  std::vector<double> cpu;             // the process's CPU time at each look
  std::vector<std::uint64_t> saves;    // a digest of the save bytes at each look (the time of saving cleared)
  std::vector<std::string> breaches;   // each breach once, "from turn 12: ...", the first ones
  std::size_t breach_count = 0;        // breaches of every look
  double wall_start = 0, wall_end = 0;
};

// The look before every turn and at the ending: the tables checked, the
// save the campaign would write now, the clock.
void look_now(Seen& seen) {
  seen.cpu.push_back(seconds(CLOCK_PROCESS_CPUTIME_ID));
  const int turn = campaign().date.turn;
  seen.turns.push_back(turn);
  for (const std::string& b : invariants::check(campaign())) {
    ++seen.breach_count;
    const bool known = std::any_of(seen.breaches.begin(), seen.breaches.end(), [&b](const std::string& old) {
      return old.size() >= b.size() && old.compare(old.size() - b.size(), b.size(), b) == 0;
    });
    if (!known && seen.breaches.size() < 30) seen.breaches.push_back("from turn " + std::to_string(turn) + ": " + b);
  }
  std::string bytes;
  for (const auto& block : save_blocks_build(SAVE_VERSION)) bytes.append(block.begin(), block.end());
  if (bytes.size() >= 20) std::memset(&bytes[2], 0, 18);
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char ch : bytes) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  seen.saves.push_back(h);
}

// Scenario `no` from the title to its end, then EXIT from the title.
void whole_campaign(play::Script& s, int no, std::shared_ptr<Seen> seen) {
  play::Answer& main = plays::campaign_from_the_title(s, {no, IDC_LV_NORMAL, false});
  main.look([seen](HWND) { seen->wall_start = seconds(CLOCK_MONOTONIC); });
  play::Answer round;
  round.look([seen](HWND) { look_now(*seen); });
  round.click(plays::kTurnButton).wait("the turn run to stop", [] { return plays::run_idle() || game_ended != 0; });
  main.repeat("the campaign's end", [] { return game_ended != 0; }, round, 4000);
  s.expect(IDD_SCN_OPEN, "the ending")
      .look([seen](HWND) {
        look_now(*seen);
        seen->wall_end = seconds(CLOCK_MONOTONIC);
      })
      .click_until_closed(512, 384);
  plays::exit_from_title(s);
}

struct Figures {
  int first_turn = 0, last_turn = 0, turns = 0;
  std::string end;           // the transcript's last line
  double median_ms = 0, mean_ms = 0, max_ms = 0;
  int max_turn = 0;          // the turn that took longest
  double wall_s = 0, peak_mib = 0;
};

Figures figures(const Seen& seen, const play::RunResult& r) {
  Figures f;
  if (seen.turns.size() < 2) return f;
  f.first_turn = seen.turns.front();
  f.last_turn = seen.turns.back();
  // A look comes before every press of the turn button, and a report that
  // stops the run mid-turn brings another press: the rounds that start in
  // one turn add up to its time.
  std::vector<double> ms;
  for (std::size_t k = 1; k < seen.cpu.size(); ++k) {
    const double round = (seen.cpu[k] - seen.cpu[k - 1]) * 1000.0;
    if (k == 1 || seen.turns[k - 1] != seen.turns[k - 2])
      ms.push_back(round);
    else
      ms.back() += round;
    if (ms.back() > f.max_ms) {
      f.max_ms = ms.back();
      f.max_turn = seen.turns[k - 1];
    }
  }
  f.turns = static_cast<int>(ms.size());
  f.mean_ms = (seen.cpu.back() - seen.cpu.front()) * 1000.0 / static_cast<double>(ms.size());
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
  f.median_ms = ms[ms.size() / 2];
  f.wall_s = seen.wall_end - seen.wall_start;
  f.end = r.transcript.empty() ? "" : r.transcript.back();
  return f;
}

// The files the program asked for and did not find (a read of a name
// that is not there); the harness fails on the missing-file box already,
// this names what a probe looked for in vain.
std::vector<std::string> not_found(const play::RunResult& r) {
  std::vector<std::string> out;
  for (const play::FileOpened& f : r.files)
    if (!f.opened && !f.write && std::find(out.begin(), out.end(), f.path) == out.end()) out.push_back(f.path);
  return out;
}

class EveryCampaign : public ::testing::TestWithParam<int> {};

TEST_P(EveryCampaign, ToItsEndTwiceAlike) {
  const int no = GetParam();
  const int seed = 5100 + no;
  Seen seen[2];
  Figures fig[2];
  for (int k = 0; k < 2; ++k) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    play::Script s("scenario " + std::to_string(no) + " to its end");
    auto run_seen = std::make_shared<Seen>();
    whole_campaign(s, no, run_seen);
    play::Harness h;
    play::RunOptions o;
    o.seed = seed;
    o.limit_ms = 0xF0000000u;
    const play::RunResult r = h.run(s, o);
    seen[k] = *run_seen;
    fig[k] = figures(seen[k], r);
    fig[k].peak_mib = status_mib("VmHWM");
    for (const std::string& f : not_found(r)) std::printf("  run %d: not found: %s\n", k + 1, f.c_str());
    std::printf(
        "scenario %02d run %d: turns %d-%d (%d), %s; CPU a turn median %.1f ms, mean %.1f ms, most %.1f ms (turn %d); "
        "wall %.1f s; peak %.1f MiB\n",
        no, k + 1, fig[k].first_turn, fig[k].last_turn, fig[k].turns, fig[k].end.c_str(), fig[k].median_ms,
        fig[k].mean_ms, fig[k].max_ms, fig[k].max_turn, fig[k].wall_s, fig[k].peak_mib);
    std::fflush(stdout);
    EXPECT_EQ(seen[k].breach_count, 0u) << [&] {
      std::string t;
      for (const std::string& b : seen[k].breaches) t += "  " + b + "\n";
      return t;
    }();
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(r.exit_code, 0);
  }
  ASSERT_EQ(seen[0].turns, seen[1].turns) << "the two runs played different turns";
  for (std::size_t k = 0; k < seen[0].saves.size(); ++k)
    if (seen[0].saves[k] != seen[1].saves[k]) {
      ADD_FAILURE() << "one seed, two different saves from turn " << seen[0].turns[k];
      break;
    }
}

INSTANTIATE_TEST_SUITE_P(Sc, EveryCampaign, ::testing::Range(0, 13), [](const ::testing::TestParamInfo<int>& p) {
  return std::string(p.param < 10 ? "0" : "") + std::to_string(p.param);
});

}  // namespace
