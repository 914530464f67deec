// libFuzzer targets of the tactical readers (configure with -DMORVEL_FUZZ=ON
// and clang). The first byte of the input chooses the reader.
#include <cstddef>
#include <cstdint>

#include "tac_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  tac_fuzz_one(data[0] % 7, data + 1, size - 1);
  return 0;
}
