// The row loops of the blits that run once a pixel: each is compiled for
// the widest vectors the processor offers and chosen at its first call.
#pragma once

#include <cstdint>

namespace platform {

// Copies the pixels of `rows` rows of n pixels of `in` that are not `key` to
// `out` (the pixels that are the key leave `out` as it was); the pitches
// count pixels. `in` and `out` share no pixels.
void keyed_rows(const std::uint16_t* in, std::ptrdiff_t in_pitch, std::uint16_t* out, std::ptrdiff_t out_pitch, int n,
                int rows, std::uint16_t key);

// The widest loops this processor runs (0: 16-byte vectors or plain loops,
// 1: 32-byte vectors, 2: 64-byte vectors with masks), and a switch to the
// loops of a width up to that one, which the pixel test uses to check every
// width against the plain paths.
int pixel_rows_widest();
void pixel_rows_use(int width);

}  // namespace platform
