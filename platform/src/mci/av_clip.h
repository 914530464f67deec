// One media file decoded with FFmpeg for the media control facade: the
// video frames one after the other, scaled to a requested size in RGB565,
// and the whole sound track at once in the mixer's output format.
//
// The decoder lives in a module of its own (morvel4_av.so beside the
// program, av_clip.cpp, the only code that includes FFmpeg) that open()
// loads when a clip is opened and no other is, and that goes when the last
// clip is destroyed: FFmpeg pulls in more than a hundred shared libraries
// (some 24 MiB resident), which a program that never plays a clip would
// otherwise map and relocate at start, and the game would keep between
// clips.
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
  // Also null with a reason when the decoder module cannot be loaded.
  static std::unique_ptr<AvClip> open(const std::string& host_path, std::string* error);
  virtual ~AvClip() = default;
  AvClip(const AvClip&) = delete;
  AvClip& operator=(const AvClip&) = delete;

  virtual bool has_video() const = 0;
  virtual bool has_audio() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The clip's length in milliseconds (the longer of its streams).
  virtual std::uint32_t length_ms() const = 0;

  // Decodes up to the last frame shown at `ms` from the start of the clip;
  // true when that frame differs from the one converted before, and then
  // `out` holds it scaled to w x h (RGB565 rows of `pitch` pixels). Frames
  // before the current one are not gone back to: call rewind() first.
  virtual bool frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch) = 0;
  // True once every video frame has been decoded.
  virtual bool video_ended() const = 0;
  // Back to the first frame.
  virtual bool rewind() = 0;

  // The whole sound track as interleaved 16-bit stereo at `rate` Hz
  // (empty without one).
  virtual std::vector<std::int16_t> decode_audio(int rate) = 0;

 protected:
  AvClip() = default;
};

// The decoder module's one entry point: AvClip::open's work, the clip
// owned by the caller.
using AvOpenFn = AvClip* (*)(const char* host_path, std::string* error);
inline constexpr const char* kAvOpenSymbol = "morvel_av_open";

}  // namespace platform::mci
