// One full campaign turn (six phases through the phase clock, with the turn
// advance and the turn start) on the fixture scenario.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "campaign_state.h"
#include "phase_clock.h"
#include "support/turn_driver.h"

namespace {

void BM_FullTurn(benchmark::State& state) {
  turndrv::Driver run;
  auto scn = turndrv::fixture_scenario();
  if (!run.load(*scn)) {
    state.SkipWithError("fixture scenario did not load");
    return;
  }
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
}
BENCHMARK(BM_FullTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
