// The libFuzzer program of every reader of fuzz_readers.h: started as
// fuzz_<reader> (the build links each such name to it), it fuzzes that
// reader, run in a program folder over the game folder that the environment's
// MORVEL_FUZZ_GAME_DIR names (build/game under the working folder when it is
// unset; no path is compiled in, so the objects stay on the compiler cache
// in a clone at another path).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_readers.h"

namespace {
const fuzz::Reader* g_reader = nullptr;
}

// Before libFuzzer reads its options and corpora: the environment, the
// seeds written where MORVEL_FUZZ_SEEDS_OUT says, and, unless given, a
// -max_len of the longest seed (at least 4 KB), so that the mutations reach
// every byte of the largest real file.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string name = std::filesystem::path((*argv)[0]).filename().string();
  if (name.rfind("fuzz_", 0) == 0) name.erase(0, 5);
  g_reader = fuzz::reader(name);
  if (!g_reader) {
    std::fprintf(stderr, "fuzz: no reader %s; start this program as fuzz_<reader>, one of:", name.c_str());
    for (const fuzz::Reader& r : fuzz::readers()) std::fprintf(stderr, " %s", r.name);
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  const char* dir = std::getenv("MORVEL_FUZZ_GAME_DIR");
  const std::string game = dir && *dir ? dir : "build/game";
  if (!fuzz::environment(game)) {
    std::fprintf(stderr, "fuzz: the game folder %s lacks scenario 00\n", game.c_str());
    std::exit(2);
  }
  const std::vector<std::string> seeds = fuzz::seeds(*g_reader);
  // Written once: the processes that fork mode starts find them there.
  if (const char* out = std::getenv("MORVEL_FUZZ_SEEDS_OUT");
      out && *out && (!std::filesystem::exists(out) || std::filesystem::is_empty(out))) {
    std::filesystem::create_directories(out);
    for (std::size_t i = 0; i < seeds.size(); ++i)
      std::ofstream(std::filesystem::path(out) / ("seed_" + std::to_string(i)), std::ios::binary) << seeds[i];
  }
  std::size_t longest = 4096;
  for (const std::string& s : seeds) longest = std::max(longest, s.size());
  static std::vector<std::string> own;
  static std::vector<char*> args;
  bool given = false;
  for (int i = 0; i < *argc; ++i) given = given || std::strncmp((*argv)[i], "-max_len=", 9) == 0;
  if (!given) {
    own.push_back("-max_len=" + std::to_string(longest));
    args.assign(*argv, *argv + *argc);
    // Options go before the corpus folders.
    args.insert(args.begin() + 1, own.back().data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::run(*g_reader, data, size);
  return 0;
}
