// The MPEG-1 system stream (program stream) of the game's movie clips, split
// into its two elementary streams: the picture (stream 0xE0) and the sound
// (stream 0xC0). Pack headers, system headers and padding are stepped over;
// anything else (an MPEG-2 pack, another stream, bytes that are no start
// code, a packet that runs past the end) is refused with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::mci {

struct MpegStreams {
  std::vector<std::uint8_t> video;  // the mpeg1video elementary stream
  std::vector<std::uint8_t> audio;  // the MPEG audio elementary stream
  // The least and the greatest presentation time of each stream's packets
  // in 1/90000 s (-1 without any).
  std::int64_t video_first = -1, video_last = -1;
  std::int64_t audio_first = -1, audio_last = -1;
};

// Splits `size` bytes of a system stream; false with the reason in `error`
// (and `out` emptied) when they are not one.
bool split_mpeg1_system(const std::uint8_t* data, std::size_t size, MpegStreams& out, std::string* error);

}  // namespace platform::mci
