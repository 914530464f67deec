// One media file decoded with FFmpeg for the media control facade: the
// video frames one after the other, scaled to a requested size in RGB565,
// and the whole sound track at once in the mixer's output format. The only
// place of the program that includes FFmpeg.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::mci {

class AvClip {
 public:
  // Opens `host_path`; null with a reason when the file cannot be read or
  // holds neither a video nor a sound stream that can be decoded.
  static std::unique_ptr<AvClip> open(const std::string& host_path, std::string* error);
  ~AvClip();
  AvClip(const AvClip&) = delete;
  AvClip& operator=(const AvClip&) = delete;

  bool has_video() const;
  bool has_audio() const;
  int width() const;
  int height() const;
  // The clip's length in milliseconds (the longer of its streams).
  std::uint32_t length_ms() const;

  // Decodes up to the last frame shown at `ms` from the start of the clip;
  // true when that frame differs from the one converted before, and then
  // `out` holds it scaled to w x h (RGB565 rows of `pitch` pixels). Frames
  // before the current one are not gone back to: call rewind() first.
  bool frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch);
  // True once every video frame has been decoded.
  bool video_ended() const;
  // Back to the first frame.
  bool rewind();

  // The whole sound track as interleaved 16-bit stereo at `rate` Hz
  // (empty without one).
  std::vector<std::int16_t> decode_audio(int rate);

 private:
  AvClip();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::mci
