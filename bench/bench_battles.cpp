// The battle engines headless, one battle per iteration on the test
// fixtures: land, submarine, fleet and bombardment, with no window and no
// transcript.
#include <benchmark/benchmark.h>

#include "bombard.h"
#include "combat/battle_fixtures.h"
#include "land_battle.h"
#include "random.h"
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

}  // namespace

BENCHMARK_MAIN();
