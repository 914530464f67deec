// One libFuzzer target: the reader MORVEL_FUZZ_READER of fuzz_readers.h,
// run in a program folder over the game folder that the environment's
// MORVEL_FUZZ_GAME_DIR names (build/game under the working folder when it is
// unset; no path is compiled in, so the objects stay on the compiler cache
// in a clone at another path). With MORVEL_FUZZ_SEEDS_OUT=<folder>
// in the environment the reader's seeds are written there first, so that a
// run given that folder starts from the build's real files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_readers.h"

namespace {
const fuzz::Reader* g_reader = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("MORVEL_FUZZ_GAME_DIR");
  const std::string game = dir && *dir ? dir : "build/game";
  if (!fuzz::environment(game)) {
    std::fprintf(stderr, "fuzz: the game folder %s lacks scenario 00\n", game.c_str());
    std::exit(2);
  }
  g_reader = fuzz::reader(MORVEL_FUZZ_READER);
  if (const char* out = std::getenv("MORVEL_FUZZ_SEEDS_OUT"); out && *out) {
    std::filesystem::create_directories(out);
    const std::vector<std::string> seeds = fuzz::seeds(*g_reader);
    for (std::size_t i = 0; i < seeds.size(); ++i)
      std::ofstream(std::filesystem::path(out) / ("seed_" + std::to_string(i)), std::ios::binary) << seeds[i];
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  g_reader->run(data, size);
  return 0;
}
