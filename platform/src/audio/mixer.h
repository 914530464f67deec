// The layer's software mixer: every DirectSound secondary buffer and the one
// PlaySoundA channel are voices, mixed into the front end's audio device at
// 44100 Hz, stereo, 16 bits. Changes from the game's thread are made under
// Mixer::Guard, which holds the audio callback off (Backend::lock_audio) and
// takes the mixer's own mutex; the callback takes the same mutex.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win_mm.h"
#include "zeroed_pages.h"

namespace platform {
class Backend;
}

namespace platform::audio {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr DWORD kMasterMax = 65535;

// A PCM layout the mixer can play.
struct PcmFormat {
  int channels = 1;      // 1 or 2
  int bits = 16;         // 8 (unsigned) or 16 (signed)
  DWORD rate = 22050;    // samples per second
  int block() const { return channels * bits / 8; }
};

// Checks a format block: PCM, 1-2 channels, 8 or 16 bits, a rate the
// buffers accept and a block alignment that matches. False refuses it.
bool pcm_format_from(const WAVEFORMATEX& wf, PcmFormat& out);

// Gain in 1/65536 for an attenuation in hundredths of a decibel (<= 0);
// -10000 and below is silence.
std::int32_t gain_q16(LONG hundredths_db);

// A voice's sample bytes, made once at their size and never resized. A
// buffer made silent takes fresh zeroed pages (zeroed_pages.h): the game
// writes its sound into it at once, so clearing it first would only double
// the writing. Like a vector, `assign` throws std::bad_alloc without memory.
class Samples {
 public:
  // `bytes` bytes of `value`.
  void assign(std::size_t bytes, std::uint8_t value);
  // A copy of [first, last).
  void assign(const std::uint8_t* first, const std::uint8_t* last);
  std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  std::uint8_t operator[](std::size_t at) const { return bytes_[at]; }

 private:
  ZeroedArray<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

// One sound being mixed. Positions count frames in 16.16 fixed point.
struct Voice {
  Samples data;
  PcmFormat format;
  bool playing = false;
  bool looping = false;
  std::uint64_t pos = 0;           // frame << 16 | fraction
  DWORD frequency = 0;             // the rate it plays at
  LONG volume = 0;                 // hundredths of a dB, -10000..0
  LONG pan = 0;                    // -10000..10000
  std::int32_t gain_left = 65536;  // from volume and pan
  std::int32_t gain_right = 65536;

  DWORD frames() const { return static_cast<DWORD>(data.size() / static_cast<std::size_t>(format.block())); }
  DWORD byte_pos() const { return static_cast<DWORD>(pos >> 16) * static_cast<DWORD>(format.block()); }
  // Recomputes the two gains after a change of volume or pan.
  void update_gains();
};

class Mixer {
 public:
  static Mixer& get();

  // Holds the audio callback off while the game changes what is mixed.
  class Guard {
   public:
    Guard();
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    std::unique_lock<std::mutex> lock_;
  };

  // Opens the front end's audio device unless it is open already; false
  // when the front end has none.
  bool open_device();

  // Voices of DirectSound buffers (call under a Guard).
  void add_voice(const std::shared_ptr<Voice>& v);
  void remove_voice(const Voice* v);

  // The PlaySoundA channel (call under a Guard): a new voice replaces the
  // old one; null stops it.
  void set_channel(std::shared_ptr<Voice> v);
  bool channel_playing() const;

  // The master volume behind the mixer control, 0-65535 (call under a Guard
  // when the device may run).
  DWORD master_volume() const { return master_; }
  void set_master_volume(DWORD v) { master_ = v > kMasterMax ? kMasterMax : v; }

  // Fills `frames` interleaved stereo frames: the audio callback.
  void mix(std::int16_t* out, int frames);

  // Closes the device and forgets every voice and the master volume (for
  // tests that install a new front end).
  void reset();

 private:
  Mixer() = default;
  void mix_voice(Voice& v, std::int32_t* acc, int frames);

  std::mutex mutex_;
  bool open_ = false;
  Backend* opened_on_ = nullptr;
  std::vector<std::shared_ptr<Voice>> voices_;
  std::shared_ptr<Voice> channel_;
  std::vector<std::int32_t> acc_;
  DWORD master_ = kMasterMax;
};

}  // namespace platform::audio
