// Reading a RIFF WAVE image for the wave player: every chunk header and
// size is checked against the bytes that are really there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/mixer.h"

namespace platform::audio {

struct WaveImage {
  PcmFormat format;
  const std::uint8_t* data = nullptr;  // the "data" chunk's samples
  std::size_t data_bytes = 0;          // whole frames only
};

// Parses `size` bytes of a RIFF WAVE image: "RIFF", a RIFF size that fits in
// `size`, "WAVE", then chunks (each padded to an even size) inside the RIFF
// size until "data"; a "fmt " chunk of at least 16 bytes with a PCM format
// the mixer plays must come first. Anything else is refused (false).
bool parse_wave(const std::uint8_t* bytes, std::size_t size, WaveImage& out);

// The extent of an in-memory image, read from its first 12 bytes: the RIFF
// size + 8, or 0 when they are not "RIFF" .... "WAVE".
std::size_t memory_image_size(const std::uint8_t* bytes);

}  // namespace platform::audio
