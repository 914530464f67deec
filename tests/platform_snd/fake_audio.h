// A front end with an audio device and nothing else, for sound tests: the
// test pulls mixed frames from it as a device thread would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace testsupport {

class FakeAudio final : public platform::NullBackend {
 public:
  explicit FakeAudio(bool has_device = true) : has_device_(has_device) {}

  const char* name() const override { return "fake-audio"; }
  bool open_audio(int rate, int channels, AudioCallback callback) override {
    ++opens_;
    if (!has_device_) return false;
    rate_ = rate;
    channels_ = channels;
    callback_ = std::move(callback);
    return true;
  }
  void close_audio() override { callback_ = nullptr; }
  void lock_audio() override { ++locks_; }

  // Mixes `frames` stereo frames; empty when no device is open.
  std::vector<std::int16_t> pull(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 0x5555);
    if (!callback_) return {};
    callback_(out.data(), frames);
    return out;
  }
  // The left (0) or right (1) samples of `frames` pulled frames.
  std::vector<int> pull_side(int frames, int side) {
    std::vector<std::int16_t> all = pull(frames);
    std::vector<int> one;
    for (std::size_t i = static_cast<std::size_t>(side); i < all.size(); i += 2) one.push_back(all[i]);
    return one;
  }

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  int opens() const { return opens_; }
  int locks() const { return locks_; }
  bool is_open() const { return static_cast<bool>(callback_); }

 private:
  bool has_device_;
  AudioCallback callback_;
  int rate_ = 0;
  int channels_ = 0;
  int opens_ = 0;
  int locks_ = 0;
};

// A PCM RIFF WAVE image in the canonical 44-byte layout. `extra` chunks
// (already framed) go between the format and the data chunk.
inline std::string wave_bytes(int channels, int bits, std::uint32_t rate, const std::vector<int>& samples,
                              const std::string& extra = "") {
  auto u16 = [](std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  std::string data;
  for (int v : samples) {
    if (bits == 8) {
      data += static_cast<char>(static_cast<unsigned char>(v));
    } else {
      u16(data, static_cast<unsigned>(v) & 0xFFFF);
    }
  }
  const unsigned block = static_cast<unsigned>(channels * bits / 8);
  std::string s = "RIFF";
  u32(s, static_cast<std::uint32_t>(36 + extra.size() + data.size()));
  s += "WAVEfmt ";
  u32(s, 16);
  u16(s, 1);
  u16(s, static_cast<unsigned>(channels));
  u32(s, rate);
  u32(s, rate * block);
  u16(s, block);
  u16(s, static_cast<unsigned>(bits));
  s += extra;
  s += "data";
  u32(s, static_cast<std::uint32_t>(data.size()));
  s += data;
  return s;
}

// A 16-bit mono wave of `frames` samples all of value `level`.
inline std::string level_wave(int level, int frames, std::uint32_t rate = 44100) {
  return wave_bytes(1, 16, rate, std::vector<int>(static_cast<std::size_t>(frames), level));
}

}  // namespace testsupport
