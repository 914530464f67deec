// The software mixer, and the registration of "dsound.dll": every part of
// the sound layer uses the mixer, so a program that plays any sound also
// carries the module that LoadLibraryA("dsound.dll") finds.

#include "audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/backend.h"
#include "platform/dsound.h"
#include "platform/host.h"

namespace platform::audio {

namespace {

// "dsound.dll" and its one export answer as soon as the layer starts.
struct RegisterDirectSound {
  RegisterDirectSound() {
    register_module("dsound.dll", {{"DirectSoundCreate", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&DirectSoundCreate))}});
  }
} register_direct_sound;

}  // namespace

bool pcm_format_from(const WAVEFORMATEX& wf, PcmFormat& out) {
  if (wf.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (wf.nChannels != 1 && wf.nChannels != 2) return false;
  if (wf.wBitsPerSample != 8 && wf.wBitsPerSample != 16) return false;
  if (wf.nSamplesPerSec < DSBFREQUENCY_MIN || wf.nSamplesPerSec > DSBFREQUENCY_MAX) return false;
  if (wf.nBlockAlign != wf.nChannels * wf.wBitsPerSample / 8) return false;
  out.channels = wf.nChannels;
  out.bits = wf.wBitsPerSample;
  out.rate = wf.nSamplesPerSec;
  return true;
}

std::int32_t gain_q16(LONG hundredths_db) {
  if (hundredths_db <= DSBVOLUME_MIN) return 0;
  if (hundredths_db >= 0) return 65536;
  // One power per change of volume or pan; the mixing itself is integer.
  return static_cast<std::int32_t>(std::lround(65536.0 * std::pow(10.0, hundredths_db / 2000.0)));
}

void Samples::assign(std::size_t bytes, std::uint8_t value) {
  bytes_ = zeroed_array<std::uint8_t>(bytes);
  size_ = 0;
  if (!bytes_) throw std::bad_alloc();
  size_ = bytes;
  if (value != 0) std::memset(bytes_.get(), value, bytes);
}

void Samples::assign(const std::uint8_t* first, const std::uint8_t* last) {
  assign(static_cast<std::size_t>(last - first), 0);
  if (size_ > 0) std::memcpy(bytes_.get(), first, size_);
}

void Voice::update_gains() {
  // A positive pan takes its amount off the left side, a negative one off
  // the right; the volume counts on both.
  LONG left = volume - std::max<LONG>(pan, 0);
  LONG right = volume - std::max<LONG>(-pan, 0);
  gain_left = gain_q16(left);
  gain_right = gain_q16(right);
}

Mixer& Mixer::get() {
  static Mixer m;
  return m;
}

Mixer::Guard::Guard() {
  backend().lock_audio();
  lock_ = std::unique_lock<std::mutex>(Mixer::get().mutex_);
}

Mixer::Guard::~Guard() {
  lock_.unlock();
  backend().unlock_audio();
}

bool Mixer::open_device() {
  Backend* b = &backend();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_ && opened_on_ == b) return true;
  }
  // Opened outside the mutex: the device may call back at once.
  if (!b->open_audio(kOutputRate, kOutputChannels, [this](std::int16_t* out, int frames) { mix(out, frames); }))
    return false;
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = true;
  opened_on_ = b;
  return true;
}

void Mixer::add_voice(const std::shared_ptr<Voice>& v) { voices_.push_back(v); }

void Mixer::remove_voice(const Voice* v) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [v](const auto& p) { return p.get() == v; }),
                voices_.end());
}

void Mixer::set_channel(std::shared_ptr<Voice> v) { channel_ = std::move(v); }

bool Mixer::channel_playing() const { return channel_ && channel_->playing; }

namespace {

// One sample of channel `ch` (0 left, 1 right; a mono source gives its one
// sample to both) at frame `i`, as a signed 16-bit value.
std::int32_t sample_at(const Voice& v, DWORD i, int ch) {
  const std::size_t block = static_cast<std::size_t>(v.format.block());
  const std::size_t at = i * block + (v.format.channels == 2 ? static_cast<std::size_t>(ch) * block / 2 : 0);
  if (v.format.bits == 8) return (static_cast<std::int32_t>(v.data[at]) - 128) * 256;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v.data[at] | (v.data[at + 1] << 8)));
}

}  // namespace

void Mixer::mix_voice(Voice& v, std::int32_t* acc, int frames) {
  const DWORD n = v.frames();
  if (n == 0 || v.frequency == 0) {
    v.playing = false;
    return;
  }
  // Source frames per output frame, 16.16.
  const std::uint64_t step = (static_cast<std::uint64_t>(v.frequency) << 16) / kOutputRate;
  const std::uint64_t end = static_cast<std::uint64_t>(n) << 16;
  for (int f = 0; f < frames; ++f) {
    if (v.pos >= end) {
      if (!v.looping) {
        // A sound played once stops at its end with the cursor back at the
        // start, so the next play begins it again.
        v.playing = false;
        v.pos = 0;
        return;
      }
      v.pos %= end;
    }
    const DWORD i = static_cast<DWORD>(v.pos >> 16);
    const std::int32_t frac = static_cast<std::int32_t>(v.pos & 0xFFFF);
    const DWORD next = i + 1 < n ? i + 1 : (v.looping ? 0 : i);
    for (int ch = 0; ch < 2; ++ch) {
      const std::int32_t a = sample_at(v, i, ch);
      const std::int32_t b = sample_at(v, next, ch);
      const std::int32_t s = a + static_cast<std::int32_t>((static_cast<std::int64_t>(b - a) * frac) >> 16);
      const std::int32_t g = ch == 0 ? v.gain_left : v.gain_right;
      acc[2 * f + ch] += static_cast<std::int32_t>((static_cast<std::int64_t>(s) * g) >> 16);
    }
    v.pos += step;
  }
  // The cursor never rests at the end: a loop wraps, a single play ends.
  if (v.pos >= end) {
    if (v.looping) {
      v.pos %= end;
    } else {
      v.playing = false;
      v.pos = 0;
    }
  }
}

void Mixer::mix(std::int16_t* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  acc_.assign(static_cast<std::size_t>(frames) * kOutputChannels, 0);
  for (const auto& v : voices_)
    if (v->playing) mix_voice(*v, acc_.data(), frames);
  if (channel_ && channel_->playing) mix_voice(*channel_, acc_.data(), frames);
  for (std::size_t i = 0; i < acc_.size(); ++i) {
    std::int64_t s = static_cast<std::int64_t>(acc_[i]) * master_ / kMasterMax;
    out[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(s, -32768, 32767));
  }
}

void Mixer::reset() {
  bool was_open;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    was_open = open_ && opened_on_ == &backend();
    open_ = false;
    opened_on_ = nullptr;
    for (const auto& v : voices_) v->playing = false;
    voices_.clear();
    channel_.reset();
    master_ = kMasterMax;
  }
  if (was_open) backend().close_audio();
}

}  // namespace platform::audio
