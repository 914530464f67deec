/*
 * Walks the chunks of a RIFF WAVE image until it has a playable format and the samples after it.
 * For an image in memory, memory_image_size gives the extent that parse_wave then takes as its
 * limit. The result points into the caller's bytes, which must outlive it.
 */
#include "audio/wave_image.h"

#include <cstring>

namespace platform::audio {

namespace {

// Builds the value from little-endian bytes, whatever the alignment: 24 08 00 00 (hex) gives
// 0x824, or 2084.
std::uint32_t u32_at(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::size_t memory_image_size(const std::uint8_t* bytes) {
  if (!bytes || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return 0;
  return static_cast<std::size_t>(u32_at(bytes + 4)) + 8;
}

bool parse_wave(const std::uint8_t* bytes, std::size_t size, WaveImage& out) {
  if (!bytes || size < 12) return false;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  const std::size_t riff_end = static_cast<std::size_t>(u32_at(bytes + 4)) + 8;
  if (riff_end > size) return false;  // truncated
  bool have_format = false;
  PcmFormat format;
  std::size_t pos = 12;
  while (pos + 8 <= riff_end) {
    const std::uint8_t* chunk = bytes + pos;
    const std::size_t chunk_size = u32_at(chunk + 4);
    const std::size_t body = pos + 8;
    // The loop condition keeps body at or below riff_end, so this subtraction cannot wrap.
    if (chunk_size > riff_end - body) return false;  // runs past the image
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunk_size < 16) return false;
      WAVEFORMATEX wf{};
      std::memcpy(&wf, bytes + body, 16);
      if (!pcm_format_from(wf, format)) return false;
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return false;
      out.format = format;
      out.data = bytes + body;
      const std::size_t block = static_cast<std::size_t>(format.block());
      // A partial last frame is dropped: 1023 bytes in 4-byte frames become 1020.
      out.data_bytes = chunk_size / block * block;
      return true;
    }
    pos = body + chunk_size + (chunk_size & 1);
  }
  return false;  // no "data" chunk
}

}  // namespace platform::audio
