// One row of 16-bit pixels set to one value: what every solid fill of the
// layer (window frames, the desktop, brushes) comes down to. A long row goes
// through the processor's string store, which writes whole cache lines
// without reading them first: on a frame buffer that is out of cache it
// fills a full-width row about half again as fast as vector stores. Short
// rows, where the string store's start-up cost shows, take the vector loop.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {

// From this many pixels on, a row is filled by the string store.
constexpr std::size_t kStringFillPixels = 512;

inline void fill_pixels(std::uint16_t* dst, std::size_t n, std::uint16_t value) {
#if defined(__x86_64__)
  if (n >= kStringFillPixels) {
    asm volatile("rep stosw" : "+D"(dst), "+c"(n) : "a"(value) : "memory");
    return;
  }
#endif
  std::fill_n(dst, n, value);
}

}  // namespace platform
