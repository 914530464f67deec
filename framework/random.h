// The game's one random generator. Given the same seed and the same draws a
// campaign repeats exactly, so every random decision goes through here.
//
// The generator lives in namespace kv so that it never mixes with the C
// library's rand and srand.
#pragma once

#include <cstdint>

namespace kv {

// state := seed.
void srand(std::uint32_t seed);
// state := state * 214013 + 2531011 (mod 2^32); returns bits 16-30 of the
// state, 0-32767.
int rand();
// The state as it stands (for saving and for tests).
std::uint32_t rand_state();
// Draws taken since the program started (tests count a turn's draws with it;
// seeding does not reset it).
std::uint64_t rand_draws();

}  // namespace kv

// Seeds from the millisecond tick count.
void rand_init();
// lo + rand() % n with n = hi - lo + 1 in unsigned 32-bit arithmetic (0
// becomes 65535). A range of more than 32,768 values never reaches its top.
int rand_range(int lo, int hi);
