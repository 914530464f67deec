// The tactical controller: one step with 200 units on a 48 x 48 map, a
// whole skipped battle, and one plain grid search for scale. Ten steps must
// fit in one 33 ms tick of the skip mode.
#include <benchmark/benchmark.h>

#include "random.h"
#include "support/tac_fixtures.h"
#include "support/temp_program.h"
#include "tac_battle.h"
#include "tac_data.h"
#include "tac_session.h"
#include "tac_unit.h"

namespace {

// A 48 x 48 scenario map with 100 units a side: ships, submarines and air
// groups facing each other across the map.
void write_big_scenario(const testsupport::TempProgram& prog) {
  tacfx::write_unit_files(prog);
  auto m = tacfx::sea_map(1, 5);
  for (int i = 0; i < 200; ++i) {
    const int side = i >= 100;
    const int k = i % 100;
    const int x = side ? 40 + k % 6 : 2 + k % 6;
    const int y = 2 + k / 6 * 2 + (k % 2);
    const unsigned type = k % 5 == 0 ? 0x200 : k % 7 == 0 ? 0x800 : 0x401;
    TAC_UNIT& u = tacfx::map_unit(*m, i, type, side, x, y, side ? 3 : 0);
    if (type == 0x200) {
      u.slot[0].index = static_cast<i16>(side * 100);
      u.slot[0].strength = 10;
    } else {
      u.slot[0].index = static_cast<i16>(side * SHIP_MAX + (type == 0x800 ? 20 : k % 10));
    }
  }
  tacfx::write_map(prog, "tactics/scnmap/", 5, *m);
}

TAC_LAUNCH scenario(int no) {
  TAC_LAUNCH l{};
  l.map_no = no;
  return l;
}

void BM_ControllerStep200Units(benchmark::State& state) {
  testsupport::TempProgram prog;
  write_big_scenario(prog);
  for (auto _ : state) {
    state.PauseTiming();
    kv::srand(7);
    if (!tac_setup(scenario(5))) state.SkipWithError(tac_setup_error().c_str());
    tac_session().force_ratio = 100;
    state.ResumeTiming();
    tac_session().ctl.Step();
  }
  tac_session_reset();
}
BENCHMARK(BM_ControllerStep200Units)->Unit(benchmark::kMillisecond);

void BM_SkippedBattle(benchmark::State& state) {
  testsupport::TempProgram prog;
  write_big_scenario(prog);
  for (auto _ : state) {
    kv::srand(7);
    int code = 0;
    if (!tac_battle_headless(scenario(5), true, &code, 500)) state.SkipWithError(tac_setup_error().c_str());
    benchmark::DoNotOptimize(code);
    state.counters["steps"] = tac_session().clock.step_count;
  }
  tac_session_reset();
}
BENCHMARK(BM_SkippedBattle)->Unit(benchmark::kMillisecond);

void BM_PlainGridSearch(benchmark::State& state) {
  testsupport::TempProgram prog;
  write_big_scenario(prog);
  if (!tac_setup(scenario(5))) state.SkipWithError(tac_setup_error().c_str());
  for (auto _ : state) {
    tac_session().map.search(24, 24, 100, false);
    benchmark::DoNotOptimize(tac_session().map.reached());
  }
  tac_session_reset();
}
BENCHMARK(BM_PlainGridSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
