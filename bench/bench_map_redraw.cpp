// The main screen's map redraw on scenario 00, wide and magnified, with
// everything shown (weather grid and symbols, search sectors, place names,
// every fleet of both sides), beside a plain copy of the 1024 x 768 frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "campaign_state.h"
#include "dev_panel.h"
#include "game_main.h"
#include "main_layout.h"
#include "main_pictures.h"
#include "map_render.h"
#include "map_view.h"
#include "platform/frontend.h"
#include "platform/win32.h"
#include "scn_load.h"
#include "support/scn_fixtures.h"
#include "support/temp_program.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
  testsupport::TempProgram prog;
  HWND window = nullptr;

  Screen() {
    platform::install_headless();
    const std::string game = std::string(MORVEL_GAME_DIR) + "/";
    scnfx::install_scenario00(prog, game);
    fs::copy(game + "battle", prog.dir() + "battle", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    scn_load("scenario/SC_00.DAT", 2);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchMain";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "BenchMain", "GAME_MAIN", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                             nullptr, nullptr);
    game_main_window_set(window);
    game_main_layout();
    // Everything shown: weather, names, every fleet of both sides.
    map_weather_shown_set(1);
    map_place_names_set(1);
    show_allied_fleets = 1;
    main_mode = MAIN_MODE_RECON;
  }
};

Screen& screen() {
  static Screen* s = new Screen;
  return *s;
}

void BM_MapRedraw(benchmark::State& state) {
  screen();
  map_view_set(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) map_redraw(0);
  state.SetLabel(state.range(0) ? "magnified" : "wide");
}
BENCHMARK(BM_MapRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameCopy(benchmark::State& state) {
  screen();
  MainPictures& p = main_pictures();
  BitmapDC from(p.clean->GetHandle());
  BitmapDC to(p.screen);
  for (auto _ : state) BitBlt(to, 0, 0, 1024, 768, from, 0, 0, SRCCOPY);
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
