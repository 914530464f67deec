// One full campaign turn (six phases through the phase clock, with the
// innings, the turn advance and the turn start) on the fixture scenarios;
// the "phase" counter is the time of one phase. And one phase whose air
// inning flies a strike of each side to its target and home again.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "campaign_state.h"
#include "events.h"
#include "game_reset.h"
#include "phase_clock.h"
#include "random.h"
#include "save_game.h"
#include "support/scn_fixtures.h"
#include "support/turn_driver.h"

namespace {

// Six phases a turn: the counter shows the time of one.
benchmark::Counter per_phase() {
  return benchmark::Counter(6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::unique_ptr<CampaignTables> tables_copy() {
  auto copy = std::make_unique<CampaignTables>();
  std::memcpy(static_cast<void*>(copy.get()), static_cast<const CampaignTables*>(&campaign()),
              sizeof(CampaignTables));
  return copy;
}

void tables_restore(const CampaignTables& copy) {
  std::memcpy(static_cast<void*>(static_cast<CampaignTables*>(&campaign())), &copy, sizeof(CampaignTables));
}

void turn_loop(benchmark::State& state, turndrv::Driver& run) {
  run.seed(1);
  // Every turn starts from the same tables, so the game never runs out of time.
  const auto snapshot = tables_copy();
  for (auto _ : state) {
    state.PauseTiming();
    tables_restore(*snapshot);
    state.ResumeTiming();
    benchmark::DoNotOptimize(run.turns(1));
  }
  state.counters["phase"] = per_phase();
}

// The built scenario: bases with troops and stocks, no fleets.
void BM_FullTurn(benchmark::State& state) {
  turndrv::Driver run;
  auto scn = turndrv::fixture_scenario();
  if (!run.load(*scn)) {
    state.SkipWithError("fixture scenario did not load");
    return;
  }
  turn_loop(state, run);
}
BENCHMARK(BM_FullTurn)->Unit(benchmark::kMicrosecond);

// The compiled fixture: task forces, transport and submarine fleets under
// way through the fleet inning.
void BM_FullTurnWithFleets(benchmark::State& state) {
  turndrv::Driver run;
  if (!run.load_fixture()) {
    state.SkipWithError("compiled fixture scenario did not load");
    return;
  }
  turn_loop(state, run);
}
BENCHMARK(BM_FullTurnWithFleets)->Unit(benchmark::kMicrosecond);

// The compiled fixture with a Japanese strike from 木更津 on ヒッカム and an
// Allied one from ヒッカム on 横須賀, each out and home in one air inning.
void BM_AirInningPhase(benchmark::State& state) {
  turndrv::Driver run;
  campaign().reset();
  campaign().level.weather = 0;  // a campaign option: every crew flies
  run.seed(1);
  if (!run.load_fixture()) {
    state.SkipWithError("compiled fixture scenario did not load");
    return;
  }
  const auto snapshot = tables_copy();
  for (auto _ : state) {
    state.PauseTiming();
    tables_restore(*snapshot);
    const CampaignState& c = campaign();
    const WAYPOINT kisarazu{c.base[1].x, c.base[1].y};
    const WAYPOINT hickam{c.base[4].x, c.base[4].y};
    const WAYPOINT yokosuka{c.base[0].x, c.base[0].y};
    turndrv::strike_from(0, 0, 1, 2, {hickam, kisarazu});
    turndrv::strike_from(1, 0, 4, 3, {yokosuka, hickam});
    state.ResumeTiming();
    benchmark::DoNotOptimize(run.phases(1));
  }
}
BENCHMARK(BM_AirInningPhase)->Unit(benchmark::kMicrosecond);

// ---- scenario 00 as a new campaign ------------------------------------------------

// Scenario 00 and its event files in a program folder, for the program;
// null when the game folder lacks them.
turndrv::Driver* scenario00() {
  static auto* d = [] {
    auto* drv = new turndrv::Driver;
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    if (!scnfx::install_scenario00(drv->program(), game) || !scnfx::install_events(drv->program(), game)) {
      delete drv;
      return static_cast<turndrv::Driver*>(nullptr);
    }
    return drv;
  }();
  return d;
}

// Everything program-wide as a new campaign leaves it (the state of a
// program start: tables, sighting, diplomacy, event counters, transports,
// interceptions, map views, battle screens, run flags), then scenario 00
// loaded with its events, the main screen open, the generator seeded.
bool new_campaign(turndrv::Driver& drv) {
  game_state_reset();
  turndrv::dialogs().clear();
  drv.seed(20251);
  return drv.load_installed(0, true);
}

// One whole turn (six phases, computer side on, every dialog answered) of a
// freshly loaded scenario 00.
void BM_Scenario00Turn(benchmark::State& state) {
  if (scenario00() == nullptr) return state.SkipWithError("scenario 00 is not in the game folder");
  turndrv::Driver& drv = *scenario00();
  for (auto _ : state) {
    state.PauseTiming();
    if (!new_campaign(drv)) return state.SkipWithError("scenario 00 did not load");
    state.ResumeTiming();
    benchmark::DoNotOptimize(drv.turns(1));
  }
  state.counters["phase"] = per_phase();
}
BENCHMARK(BM_Scenario00Turn)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Phase N of that turn alone (the phases before it run untimed).
void BM_Scenario00Phase(benchmark::State& state) {
  if (scenario00() == nullptr) return state.SkipWithError("scenario 00 is not in the game folder");
  turndrv::Driver& drv = *scenario00();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (!new_campaign(drv)) return state.SkipWithError("scenario 00 did not load");
    drv.phases(n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(drv.phases(1));
  }
}
BENCHMARK(BM_Scenario00Phase)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Scenario 00 of seed 20251 at the start of turn 63: the campaign plays that
// turn without a battle or a word to the player (no screen opens), so its
// time is the rules alone: the six phases' movements, sightings and
// detections, the computer side's thinking, the turn's advance and start.
// The campaign is played there and saved once; every timed turn starts
// from the load of that save with the generator where it stood.
constexpr int kQuietTurn = 63;

// The generator's state at the save; 0 until saved.
std::uint32_t quiet_turn_saved(turndrv::Driver& drv) {
  static const std::uint32_t state = [&drv]() -> std::uint32_t {
    if (!new_campaign(drv)) return 0;
    drv.turns(kQuietTurn - 1);
    if (campaign().date.turn != kQuietTurn || !game_save("SAVE09.DAT")) return 0;
    return kv::rand_state();
  }();
  return state;
}

// The timed turn, a function of its own so that a profiler can be told to
// count only inside it (valgrind --tool=callgrind --toggle-collect='*quiet_turn*').
[[gnu::noinline]] int quiet_turn(turndrv::Driver& drv) { return drv.turns(1); }

void BM_Scenario00QuietTurn(benchmark::State& state) {
  if (scenario00() == nullptr) return state.SkipWithError("scenario 00 is not in the game folder");
  turndrv::Driver& drv = *scenario00();
  const std::uint32_t generator = quiet_turn_saved(drv);
  if (generator == 0) return state.SkipWithError("scenario 00 did not reach its quiet turn");
  std::size_t told = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!game_load("SAVE09.DAT")) return state.SkipWithError("the quiet turn's save did not load");
    turndrv::Driver::open_main_screen();
    turndrv::dialogs().clear();
    drv.seed(generator);
    state.ResumeTiming();
    benchmark::DoNotOptimize(quiet_turn(drv));
    state.PauseTiming();
    told += turndrv::Driver::messages().size();
    state.ResumeTiming();
  }
  state.counters["phase"] = per_phase();
  // Anything told in the timed turn means it was not the quiet one.
  state.counters["told"] = static_cast<double>(told) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Scenario00QuietTurn)->Unit(benchmark::kMicrosecond);

// The yardstick: one copy of the whole campaign tables.
void BM_TablesCopy(benchmark::State& state) {
  auto copy = std::make_unique<CampaignTables>();
  for (auto _ : state) {
    std::memcpy(static_cast<void*>(copy.get()), static_cast<const CampaignTables*>(&campaign()),
                sizeof(CampaignTables));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sizeof(CampaignTables)));
}
BENCHMARK(BM_TablesCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
