// Saving and loading a campaign: game_save and game_load on the campaign of
// the fixture scenario after a few turns, beside a plain write and read of a
// file of the same size, which is the floor the save code stands on.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "campaign_state.h"
#include "events.h"
#include "save_game.h"
#include "support/scn_fixtures.h"
#include "support/turn_driver.h"

namespace {

// The files of the game folder a load reads: the four event files and the
// land mask every time, the two map pictures once (the main screen keeps
// them from one load to the next).
const char* const kEventFiles[] = {"battle/event/turnEvent00.dat", "battle/event/occupyEvent00.dat",
                                   "battle/event/dateEvent00.dat", "battle/event/diploEvent00.dat"};
const char* const kLandMask = "battle/landmap0.dat";
const char* const kMaps[] = {"battle/map.bmp", "battle/map_MAG.bmp"};

// The fixture campaign five turns on, with the files a load reads from the
// game folder, loaded once (the maps decoded); one for the whole program.
struct Campaign {
  turndrv::Driver run;
  std::size_t bytes = 0;
  bool ok = false;
  Campaign() {
    scnfx::install_fixture(run.program());
    std::vector<const char*> files(std::begin(kEventFiles), std::end(kEventFiles));
    files.push_back(kLandMask);
    files.insert(files.end(), std::begin(kMaps), std::end(kMaps));
    for (const char* f : files) {
      std::FILE* in = std::fopen((std::string(MORVEL_GAME_DIR) + "/" + f).c_str(), "rb");
      std::string data;
      if (in) {
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) data.append(buf, n);
        std::fclose(in);
      }
      run.program().write(f, data);
      // As installed with the game: written long before it is played.
      std::filesystem::last_write_time(run.program().dir() + f,
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    }
    if (!run.load_installed(0, true)) return;
    run.seed(1);
    run.turns(5);
    ok = game_save("SAVE00.DAT") && game_load("SAVE00.DAT");
    bytes = run.program().read("save/SAVE00.DAT").size();
  }
};

Campaign& fixture() {
  static auto* c = new Campaign;
  return *c;
}

void BM_GameSave(benchmark::State& state) {
  Campaign& c = fixture();
  if (!c.ok) return state.SkipWithError("the fixture campaign could not be saved and loaded");
  for (auto _ : state)
    if (!game_save("SAVE01.DAT")) return state.SkipWithError("game_save failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_GameSave)->Unit(benchmark::kMillisecond);

void BM_GameLoad(benchmark::State& state) {
  Campaign& c = fixture();
  if (!c.ok) return state.SkipWithError("the fixture campaign could not be saved and loaded");
  for (auto _ : state)
    if (!game_load("SAVE00.DAT")) return state.SkipWithError("game_load failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_GameLoad)->Unit(benchmark::kMillisecond);

// The same number of bytes written to a new file: plain (argument 0), with
// the flush to disk (1), and as game_save puts its file in place: written
// beside, flushed, renamed over the old one and the folder flushed (2).
void BM_PlainWrite(benchmark::State& state) {
  Campaign& c = fixture();
  const std::string data(c.bytes, 'x');
  const std::string folder = c.run.program().dir() + "save/";
  const std::string path = folder + "plain.dat";
  const std::string beside = folder + "plain.tmp";
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::FILE* f = std::fopen((mode == 2 ? beside : path).c_str(), "wb");
    benchmark::DoNotOptimize(std::fwrite(data.data(), 1, data.size(), f));
    if (mode >= 1) {
      std::fflush(f);
      fsync(fileno(f));
    }
    std::fclose(f);
    if (mode == 2) {
      std::rename(beside.c_str(), path.c_str());
      const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      fsync(dir);
      ::close(dir);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The save read whole, and with it the four event files and the land mask
// a load reads back.
void BM_PlainRead(benchmark::State& state) {
  Campaign& c = fixture();
  const std::string dir = c.run.program().dir();
  std::vector<std::string> files = {dir + "save/SAVE00.DAT", dir + kLandMask};
  for (const char* f : kEventFiles) files.push_back(dir + f);
  std::vector<char> data(1 << 20);
  for (auto _ : state) {
    for (const std::string& p : files) {
      const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return state.SkipWithError(p.c_str());
      while (::read(fd, data.data(), data.size()) > 0) {
      }
      ::close(fd);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
