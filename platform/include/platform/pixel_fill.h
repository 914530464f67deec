// Rows of 16-bit pixels set to one value: what every solid fill of the
// layer (window frames, the desktop, brushes) comes down to. A row of a few
// pixels is filled in place; a longer one goes to the widest vector stores
// the processor has (chosen once, at the first long fill): the frame buffer
// is larger than the second-level cache, and the fill of a screen of
// windows is bound by the number of stores more than by anything else.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {

// From this many pixels on, a row goes to the vector loops.
constexpr std::size_t kLongFillPixels = 16;

// Fills `rows` rows of n >= kLongFillPixels pixels, `pitch` pixels apart.
void fill_pixel_rows_long(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value);

// Fills `rows` rows of n pixels, `pitch` pixels apart: a rectangle of the
// frame buffer or of a bitmap, in one call to the vector loops. Short rows
// (the sides of frames, the gaps between controls) are set in place, a
// pixel at a time: wider stores that overlap one another cost more here.
inline void fill_pixel_rows(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value) {
  if (n >= kLongFillPixels) {
    fill_pixel_rows_long(dst, pitch, n, rows, value);
    return;
  }
  for (int y = 0; y < rows; ++y, dst += pitch) std::fill_n(dst, n, value);
}

inline void fill_pixels(std::uint16_t* dst, std::size_t n, std::uint16_t value) { fill_pixel_rows(dst, 0, n, 1, value); }

}  // namespace platform
