// One full campaign turn (six phases through the phase clock, with the
// innings, the turn advance and the turn start) on the fixture scenarios;
// the "phase" counter is the time of one phase.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "campaign_state.h"
#include "phase_clock.h"
#include "support/turn_driver.h"

namespace {

// Six phases a turn: the counter shows the time of one.
benchmark::Counter per_phase() {
  return benchmark::Counter(6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void turn_loop(benchmark::State& state, turndrv::Driver& run) {
  run.seed(1);
  // Every turn starts from the same tables, so the game never runs out of time.
  auto snapshot = std::make_unique<CampaignTables>();
  std::memcpy(static_cast<void*>(snapshot.get()), static_cast<const CampaignTables*>(&campaign()),
              sizeof(CampaignTables));
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(static_cast<void*>(static_cast<CampaignTables*>(&campaign())), snapshot.get(),
                sizeof(CampaignTables));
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

}  // namespace

BENCHMARK_MAIN();
