// The battle engines headless, one battle per iteration on the test
// fixtures: land, submarine, fleet and bombardment, and the air battles (a
// strike on a fleet, on an airfield, an interception, search planes), with
// no window and no transcript.
//
// Then the battle screens themselves, each fought on its screen with the
// common dialogs answered (BM_BattleFrame/<screen>): the CPU time of the
// whole screen, from its opening to its closing with its messages and loss
// summary, over the frames the window manager presented, beside a copy of
// the screen's pixels (BM_ScreenPixelsCopy). The front end's own present
// (the upload to a display) is not part of the figure: the benchmark's
// front end counts the presents and shows nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "air_screens.h"
#include "air_strike.h"
#include "battle_frame.h"
#include "battle_screens.h"
#include "bombard.h"
#include "combat/battle_fixtures.h"
#include "land_battle.h"
#include "random.h"
#include "intercept.h"
#include "platform/backend.h"
#include "platform/dialog_responders.h"
#include "platform/host.h"
#include "platform/wm_host.h"
#include "resource_ids.h"
#include "sea_battle.h"
#include "support/dialog_fixtures.h"
#include "support/quiet_front_end.h"
#include "support/temp_program.h"

namespace {

void BM_LandBattle(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    btlfx::land_fixture(120, 60, 1);
    bs_data_get(20).defences = 40;
    kv::srand(1941);
    state.ResumeTiming();
    LandBattle b;
    if (land_battle_setup(b, 0, 0)) land_battle_fight(b, view);
    benchmark::DoNotOptimize(b.outcome);
  }
}
BENCHMARK(BM_LandBattle);

void BM_SubBattle(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    btlfx::sub_fixture(8, 12, 2, 1, 60);
    kv::srand(1941);
    state.ResumeTiming();
    sub_battle_fight(3, 2, 0, view);
  }
}
BENCHMARK(BM_SubBattle);

void BM_FleetBattle(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    btlfx::fleet_fixture(600, 12);
    ship_class_get(1, 1).set_torpedo(40);
    kv::srand(1941);
    state.ResumeTiming();
    FleetBattle fb;
    fleet_battle_fight(fb, 0, 1, 0, view);
    benchmark::DoNotOptimize(fb.round);
  }
}
BENCHMARK(BM_FleetBattle);

void BM_Bombardment(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    btlfx::bombard_fixture(1);
    bs_data_get(20).troops[0] = 200;
    kv::srand(1941);
    state.ResumeTiming();
    Bombardment b;
    bombard_setup(b, 0, 20, 0);
    bombard_fight(b, view);
    benchmark::DoNotOptimize(b.hits);
  }
}
BENCHMARK(BM_Bombardment);

// The air battles on the shared air fixtures. The ship bombing reports its
// hits and sinkings itself: the reports end at once.
void air_fresh() {
  static const bool answered = [] {
    platform::DialogResponder r = platform::respond_end(IDD_WIN_MSG, 1);
    r.once = false;
    platform::add_dialog_responder(r);
    return true;
  }();
  (void)answered;
  fx::empty_campaign();
  fx::idle_production();
  campaign().env.movies = 0;
  sunk_list_clear(0, 0);
  sunk_list_clear(0, 1);
}

void BM_FleetStrike(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    air_fresh();
    btlfx::air_raid_on(1);
    btlfx::air_target_fleet();
    kv::srand(1941);
    state.ResumeTiming();
    FleetStrike f;
    fleet_strike_setup(f, 0, 2, 0, 0);
    fleet_strike_fight(f, view);
    benchmark::DoNotOptimize(f.lost);
  }
}
BENCHMARK(BM_FleetStrike);

void BM_AirfieldStrike(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    air_fresh();
    btlfx::air_raid_on(1);
    const int base = btlfx::air_allied_base();
    kv::srand(1941);
    state.ResumeTiming();
    base_strike_fight(STRIKE_AIRFIELD, 0, base, 0, view);
  }
}
BENCHMARK(BM_AirfieldStrike);

void BM_Interception(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    air_fresh();
    btlfx::air_raid_on(0);
    fx::formation(0, 5, 0, 0, {fx::member(btlfx::air::FIGHTER, {6, 4, 2, 0})});
    kv::srand(1941);
    state.ResumeTiming();
    Intercept it;
    intercept_fight(it, 5, 0, 0);
    benchmark::DoNotOptimize(it.side);
  }
}
BENCHMARK(BM_Interception);

void BM_SearchAttack(benchmark::State& state) {
  BattleView view;
  for (auto _ : state) {
    state.PauseTiming();
    air_fresh();
    btlfx::air_hunted_boats();
    AF_MEMBER m[2] = {fx::member(btlfx::air::RECON, {2}), fx::member(btlfx::air::BOMBER, {2, 2, 1, 0})};
    kv::srand(1941);
    state.ResumeTiming();
    search_attack_fight(1, 2, m, 3, view);
  }
}
BENCHMARK(BM_SearchAttack);

// ---- the screens ------------------------------------------------------------------

// The program folder with the screens' pictures and the common dialogs'
// answers, made once for the whole program.
struct ScreenRig {
  testsupport::TempProgram program;
  std::unique_ptr<dlgfx::CommonDialogs> dialogs;
  ScreenRig() {
    platform::set_backend(std::make_unique<testsupport::QuietFrontEnd>());
    platform::use_virtual_clock();
    platform::set_dialogs_interactive(false);
    dialogs = std::make_unique<dlgfx::CommonDialogs>();
    // The picture cache keeps no file changed in the last seconds: the
    // pictures just copied into the folder settle before the timing, or
    // the first figures would decode them at every load.
    sleep(3);
  }
};
ScreenRig& rig() {
  static ScreenRig* r = new ScreenRig;
  return *r;
}

void screen_fresh() {
  air_fresh();
  rig().dialogs->clear();
  campaign().env.tactical = 0;
  campaign().env.track = 3;
  platform::message_box_log_clear();
}

// One screen per iteration: the set-up untimed, the screen timed; the
// figure is the time over the frames presented ("frames" per iteration).
void screen_frames(benchmark::State& state, void (*setup)(), void (*open)()) {
  rig();
  battle_screens_reset();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    screen_fresh();
    setup();
    kv::srand(1941);
    const std::uint64_t before = platform::wm_present_count();
    state.ResumeTiming();
    open();
    frames += platform::wm_present_count() - before;
  }
  if (!platform::message_box_log().empty()) state.SkipWithError(platform::message_box_log()[0].text.c_str());
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_BattleFrame_Fleet(benchmark::State& state) {
  screen_frames(
      state, [] { btlfx::fleet_fixture(600, 12); }, [] { WindowBAT08(0, 1, 0); });
}
BENCHMARK(BM_BattleFrame_Fleet)->Name("BM_BattleFrame/fleet");

void BM_BattleFrame_Submarine(benchmark::State& state) {
  screen_frames(
      state, [] { btlfx::sub_fixture(8, 12, 2, 1, 60); }, [] { WindowBAT07(3, 2, 0); });
}
BENCHMARK(BM_BattleFrame_Submarine)->Name("BM_BattleFrame/submarine");

void BM_BattleFrame_Airfield(benchmark::State& state) {
  screen_frames(
      state, [] { btlfx::air_raid_on(1), btlfx::air_allied_base(); },
      [] { WindowBAT10(0, btlfx::air::AL, 0); });
}
BENCHMARK(BM_BattleFrame_Airfield)->Name("BM_BattleFrame/airfield");

void BM_BattleFrame_FleetStrike(benchmark::State& state) {
  screen_frames(
      state, [] { btlfx::air_raid_on(1), btlfx::air_target_fleet(); }, [] { WindowBAT06(0, 2, 0); });
}
BENCHMARK(BM_BattleFrame_FleetStrike)->Name("BM_BattleFrame/fleet_strike");

void BM_BattleFrame_Interception(benchmark::State& state) {
  screen_frames(
      state,
      [] {
        btlfx::air_raid_on(0);
        fx::formation(0, 5, 0, 0, {fx::member(btlfx::air::FIGHTER, {6, 4, 2, 0})});
      },
      [] { WindowBAT15(5, 0, 0, 0); });
}
BENCHMARK(BM_BattleFrame_Interception)->Name("BM_BattleFrame/interception");

// The yardstick: a copy of a screen's client pixels (640 x 540, 16 bits),
// row by row as a blit of the frame would read and write them.
void BM_ScreenPixelsCopy(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<std::uint16_t> from(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0x1234), to(from.size());
  for (auto _ : state) {
    for (int y = 0; y < h; ++y)
      std::memcpy(&to[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                  &from[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)],
                  static_cast<std::size_t>(w) * sizeof(std::uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenPixelsCopy)->Args({640, 540});

}  // namespace

BENCHMARK_MAIN();
