// Loading a scenario: scn_load on the compiled fixture scenario (main file
// and six side files read whole, then the tables derived).
#include <benchmark/benchmark.h>

#include "campaign_state.h"
#include "officer.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

void BM_ScnLoadFixture(benchmark::State& state) {
  testsupport::TempProgram prog;
  scnfx::Folders folders;
  scnfx::install_fixture(prog);
  scn_no_set(1);
  for (auto _ : state) {
    if (!scn_load("scenario/SC_00.DAT", 2)) {
      state.SkipWithError("the fixture scenario did not load");
      return;
    }
    benchmark::DoNotOptimize(campaign().base[0].ships_in_port);
  }
  scn_no_set(0);
}
BENCHMARK(BM_ScnLoadFixture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
