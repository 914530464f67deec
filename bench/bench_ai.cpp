// One phase of Allied thinking (air strikes, fleet operations, land
// attacks) on the compiled fixture scenario brought into contact; the load
// before each phase is not timed.
#include <benchmark/benchmark.h>

#include "ai/ai_fixtures.h"
#include "random.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

void BM_ThinkPhaseFixture(benchmark::State& state) {
  testsupport::TempProgram prog;
  scnfx::Folders folders;
  scnfx::install_fixture(prog);
  for (auto _ : state) {
    state.PauseTiming();
    if (!scn_load("scenario/SC_00.DAT", 2)) {
      state.SkipWithError("the fixture scenario did not load");
      return;
    }
    aifx::fixture_in_contact();
    kv::srand(1234);
    state.ResumeTiming();
    think_phase();
    benchmark::DoNotOptimize(campaign().af[1][0].exists);
  }
}
BENCHMARK(BM_ThinkPhaseFixture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
