// One libFuzzer target: the reader MORVEL_FUZZ_READER of fuzz_readers.h,
// run in a program folder over the game folder MORVEL_FUZZ_GAME_DIR (the
// environment's MORVEL_FUZZ_GAME_DIR wins).
#include <cstdio>
#include <cstdlib>

#include "fuzz_readers.h"

namespace {
const fuzz::Reader* g_reader = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("MORVEL_FUZZ_GAME_DIR");
  if (!fuzz::environment(dir && *dir ? dir : MORVEL_FUZZ_GAME_DIR)) {
    std::fprintf(stderr, "fuzz: the game folder lacks scenario 00\n");
    std::exit(2);
  }
  g_reader = fuzz::reader(MORVEL_FUZZ_READER);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  g_reader->run(data, size);
  return 0;
}
