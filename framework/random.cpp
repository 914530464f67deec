/*
 * A single 32-bit state feeds every draw: rand advances it, and rand_range folds the result into a
 * span.
 */
#include "random.h"

#include "platform/win32.h"

namespace {
std::uint32_t g_state = 1;  // before any seeding
std::uint64_t g_draws = 0;
}

namespace kv {

void srand(std::uint32_t seed) { g_state = seed; }

int rand() {
  g_state = g_state * 214013u + 2531011u;
  ++g_draws;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}

std::uint32_t rand_state() { return g_state; }

std::uint64_t rand_draws() { return g_draws; }

}  // namespace kv

void rand_init() { kv::srand(GetTickCount()); }

int rand_range(int lo, int hi) {
  std::uint32_t n = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
  if (n == 0) n = 65535;
  // For 1 to 6, n is 6; a draw of 41 leaves 5, which gives 6.
  std::uint32_t r = static_cast<std::uint32_t>(kv::rand()) % n;
  return static_cast<int>(static_cast<std::uint32_t>(lo) + r);
}
