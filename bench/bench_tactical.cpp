// The tactical controller: one step with 200 units on a 48 x 48 map, a
// whole skipped battle, and one plain grid search for scale. Ten steps must
// fit in one 33 ms tick of the skip mode. The battle window: one tick's
// drawing (both views, units, bars, panels, buttons, present) beside a copy
// of the frame buffer as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/dialog_responders.h"
#include "platform/frontend.h"
#include "random.h"
#include "resource_ids.h"
#include "support/tac_window_fixtures.h"
#include "tac_window.h"
#include "support/tac_fixtures.h"
#include "support/temp_program.h"
#include "tac_battle.h"
#include "tac_data.h"
#include "tac_game.h"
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
// A fixed count: each step needs a fresh set-up outside the timing, which
// would otherwise run tens of thousands of times to fill the minimum time.
BENCHMARK(BM_ControllerStep200Units)->Unit(benchmark::kMillisecond)->Iterations(300);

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

void BM_TickDrawing(benchmark::State& state) {
  testsupport::TempProgram prog;
  platform::install_headless();
  platform::set_dialogs_interactive(false);
  write_big_scenario(prog);
  tacwin::copy_pictures(prog);
  tac_program().option[3] = 1;  // every strength bar
  platform::DialogResponder r;
  r.template_id = IDD_TACTICS;
  r.on_open = [&state](HWND h) {
    for (auto _ : state) SendMessageA(h, TAC_MSG_REDRAW, 0, 0);
    SendMessageA(h, WM_CLOSE, 0, 0);
  };
  platform::add_dialog_responder(r);
  TAC_LAUNCH l = scenario(5);
  if (tac_game_run(nullptr, &l) != 1) state.SkipWithError("the battle window did not open");
  platform::clear_dialog_responders();
}
BENCHMARK(BM_TickDrawing)->Unit(benchmark::kMillisecond);

void BM_FrameBufferCopy(benchmark::State& state) {
  std::vector<std::uint16_t> a(1024 * 768, 0x1234), b(1024 * 768);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof a[0]);
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_FrameBufferCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
