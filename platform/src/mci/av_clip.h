// One media file decoded for the media control facade: the video frames
// one after the other, scaled to a requested size in RGB565, and the whole
// sound track at once in the mixer's output format. A movie clip is an
// MPEG-1 system stream (mpeg_system.h) whose picture libmpeg2 decodes and
// whose sound libmpg123 decodes; a sound is a RIFF WAVE file of PCM.
#pragma once

#include <cstddef>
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
  // The same for a file's `size` bytes, which must outlive the call only.
  static std::unique_ptr<AvClip> open_image(const std::uint8_t* data, std::size_t size, std::string* error);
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

}  // namespace platform::mci
