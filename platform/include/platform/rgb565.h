// The one colour rule of the layer: 8-bit channels narrow to RGB565 by
// rounding to the nearest step, and widen back to the nearest 8-bit value,
// so every RGB565 pixel survives the round trip exactly. The GDI, the
// picture reader and the headless frame dumps all use these two functions.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint16_t rgb565_pack(unsigned r, unsigned g, unsigned b) {
  return static_cast<std::uint16_t>((((r & 0xFFu) * 31u + 127u) / 255u) << 11 |
                                    (((g & 0xFFu) * 63u + 127u) / 255u) << 5 |
                                    (((b & 0xFFu) * 31u + 127u) / 255u));
}

// 0x00RRGGBB.
constexpr std::uint32_t rgb565_unpack(std::uint16_t p) {
  std::uint32_t r = (((p >> 11) & 31u) * 255u + 15u) / 31u;
  std::uint32_t g = (((p >> 5) & 63u) * 255u + 31u) / 63u;
  std::uint32_t b = ((p & 31u) * 255u + 15u) / 31u;
  return r << 16 | g << 8 | b;
}

}  // namespace platform
