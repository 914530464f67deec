// Spoken messages are a few short clips said one after the other (a
// phrase, a place name, another phrase). ClsWavJoin joins such a list of
// clips of one format into a single RIFF WAVE image in memory, which the
// caller plays with sndPlaySoundA (SND_MEMORY | SND_ASYNC) and uses to time
// its window.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class ClsWavJoin {
 public:
  ClsWavJoin();

  // Copies the folder of the clips (ending in '\') with its terminating
  // zero; returns the number of bytes copied. A text longer than the buffer
  // is cut to fit (still terminated).
  int SetFolder(const char* folder);
  const char* GetFolder() const { return folder_; }

  // Joins folder + name + ".wav" for each name of the list (ended by a null
  // or an empty name). Every clip must be a canonical 44-byte-header PCM
  // wave whose format chunk equals the first clip's. Returns the joined
  // image, owned by the caller (free it with FreeImage after playback), or
  // null when any clip is missing, unreadable, malformed or of another
  // format; then nothing stays allocated, and the reason goes to the
  // debugger output.
  std::uint8_t* Load(const char* const* names);
  static void FreeImage(std::uint8_t* image) { delete[] image; }

  // The joined sound's length in milliseconds (0 when the byte rate is 0).
  int LengthMs() const;
  // The length of one clip file (folder + name + ".wav") from its 44-byte
  // header; 0 for a null or empty name, a missing or short file or any read
  // failure.
  int wav_length_ms(const char* name) const;

  // The header of the last join.
  std::uint32_t DataSize() const { return data_size_; }
  std::uint32_t RiffSize() const { return riff_size_; }
  std::uint32_t AvgBytesPerSec() const { return avg_bytes_; }

 private:
  // The 44-byte header, little-endian as in the file.
  std::uint32_t riff_id_ = 0;
  std::uint32_t riff_size_ = 32;
  std::uint32_t wave_id_ = 0;
  std::uint32_t fmt_id_ = 0;
  std::uint32_t fmt_size_ = 16;
  std::uint16_t format_tag_ = 0;
  std::uint16_t channels_ = 0;
  std::uint32_t samples_per_sec_ = 0;
  std::uint32_t avg_bytes_ = 0;
  std::uint16_t block_align_ = 0;
  std::uint16_t bits_ = 0;
  std::uint32_t data_id_ = 0;
  std::uint32_t data_size_ = 0;

  char folder_[MAX_PATH] = {};
};
