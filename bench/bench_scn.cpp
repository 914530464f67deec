// Loading a scenario: scn_load on the compiled fixture scenario and on
// scenario 00 (main file and six side files read whole, then the tables
// derived), beside open, read and close of scenario 00's seven files.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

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

// The seven files scn_load reads for scenario 00, by host path below `dir`.
const char* const kScenario00Files[] = {"scenario/SC_00.DAT", "AC_00.DAT",  "SHIP_00.DAT", "SUBM_00.DAT",
                                        "scenario/BASE_00.DAT", "SHIPD_00.DAT", "SUBMD_00.DAT"};

void BM_ScnLoadScenario00(benchmark::State& state) {
  testsupport::TempProgram prog;
  scnfx::Folders folders;
  if (!scnfx::install_scenario00(prog, std::string(MORVEL_GAME_DIR) + "/"))
    return state.SkipWithError("scenario 00 is not in the game folder");
  for (auto _ : state) {
    if (!scn_load("scenario/SC_00.DAT", 2)) return state.SkipWithError("scenario 00 did not load");
    benchmark::DoNotOptimize(campaign().base[0].ships_in_port);
  }
}
BENCHMARK(BM_ScnLoadScenario00)->Unit(benchmark::kMicrosecond);

// The yardstick: the same seven files opened, read whole and closed.
void BM_ScnFilesRead(benchmark::State& state) {
  testsupport::TempProgram prog;
  if (!scnfx::install_scenario00(prog, std::string(MORVEL_GAME_DIR) + "/"))
    return state.SkipWithError("scenario 00 is not in the game folder");
  std::vector<char> buf(1 << 20);
  for (auto _ : state) {
    for (const char* f : kScenario00Files) {
      const int fd = ::open((prog.dir() + f).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return state.SkipWithError(f);
      while (::read(fd, buf.data(), buf.size()) > 0) {
      }
      ::close(fd);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScnFilesRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
