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
#include <cstring>

namespace platform {

// From this many pixels on, a row goes to the vector loops.
constexpr std::size_t kLongFillPixels = 16;

// Fills `rows` rows of n >= kLongFillPixels pixels, `pitch` pixels apart.
void fill_pixel_rows_long(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value);

// Sets the n < kLongFillPixels pixels of a row at dst to what `w` holds:
// two stores of the widest size that fits, the second ending at the last
// pixel (they overlap when n is not a power of two). `w` repeats its pixel.
inline void set_short_row(std::uint16_t* dst, std::size_t n, std::uint64_t w) {
  if (n >= 8) {
    std::memcpy(dst, &w, 8);
    std::memcpy(dst + 4, &w, 8);
    std::memcpy(dst + n - 8, &w, 8);
    std::memcpy(dst + n - 4, &w, 8);
  } else if (n >= 4) {
    std::memcpy(dst, &w, 8);
    std::memcpy(dst + n - 4, &w, 8);
  } else if (n >= 2) {
    std::memcpy(dst, &w, 4);
    std::memcpy(dst + n - 2, &w, 4);
  } else if (n == 1) {
    *dst = static_cast<std::uint16_t>(w);
  }
}

// Fills `rows` rows of n pixels, `pitch` pixels apart: a rectangle of the
// frame buffer or of a bitmap. Short rows (the sides of frames, the gaps
// between controls) are set in place, without a call a row.
inline void fill_pixel_rows(std::uint16_t* dst, std::ptrdiff_t pitch, std::size_t n, int rows, std::uint16_t value) {
  if (n >= kLongFillPixels) {
    fill_pixel_rows_long(dst, pitch, n, rows, value);
    return;
  }
  if (n == 0) return;
  const std::uint64_t w = 0x0001000100010001ull * value;
  for (int y = 0; y < rows; ++y, dst += pitch) set_short_row(dst, n, w);
}

inline void fill_pixels(std::uint16_t* dst, std::size_t n, std::uint16_t value) { fill_pixel_rows(dst, 0, n, 1, value); }

}  // namespace platform
