// One row of 16-bit pixels set to one value: what every solid fill of the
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

// From this many pixels on, a row goes to fill_pixels_long.
constexpr std::size_t kLongFillPixels = 16;

// Fills n >= kLongFillPixels pixels.
void fill_pixels_long(std::uint16_t* dst, std::size_t n, std::uint16_t value);

inline void fill_pixels(std::uint16_t* dst, std::size_t n, std::uint16_t value) {
  if (n >= kLongFillPixels) {
    fill_pixels_long(dst, n, value);
    return;
  }
  std::fill_n(dst, n, value);
}

}  // namespace platform
