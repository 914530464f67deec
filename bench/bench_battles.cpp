// The battle engines headless, one battle per iteration on the test
// fixtures: land, submarine, fleet and bombardment, and the air battles (a
// strike on a fleet, on an airfield, an interception, search planes), with
// no window and no transcript.
#include <benchmark/benchmark.h>

#include "air_strike.h"
#include "bombard.h"
#include "combat/battle_fixtures.h"
#include "land_battle.h"
#include "random.h"
#include "intercept.h"
#include "platform/dialog_responders.h"
#include "resource_ids.h"
#include "sea_battle.h"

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

}  // namespace

BENCHMARK_MAIN();
