// Wave sounds registered under numeric ids and played, looped, stopped,
// re-volumed and unregistered by id. kvCSound plays through a
// kvCDirectSound device when DirectSound starts, falls back to PlaySoundA
// with file names when "dsound.dll" is missing, and stays silent for the
// whole run when DirectSound is there but does not work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kv_error.h"
#include "kv_file.h"
#include "platform/dsound.h"
#include "platform/win32.h"

// Play modes of every play operation.
enum {
  kSoundStop = 0,
  kSoundOnce = 1,
  kSoundLoop = 2,
  kSoundRewindOnce = 3,  // device only: back to the start, then once
};

// One wave file in memory, in the canonical RIFF WAVE layout: the format
// chunk's size at byte 16, its block at byte 20, then chunks up to "data".
class kvCWave {
 public:
  // Reads the file's headers up to its samples, the file kept open. A file
  // that cannot be opened or read throws kvCFileError (open, read); one
  // that is not a RIFF WAVE, has no "data" chunk or is cut short throws a
  // read error (code 1) with the path as caption.
  explicit kvCWave(const char* path);

  const WAVEFORMATEX* GetFormat() const { return reinterpret_cast<const WAVEFORMATEX*>(image_.data() + 20); }
  DWORD GetDataSize() const { return data_size_; }
  // Reads `bytes` of the samples from `offset` of the data chunk into `to`
  // (a read error past the chunk or the file's end).
  void ReadData(void* to, DWORD offset, DWORD bytes);

 private:
  kvCFile file_;
  std::string path_;
  std::vector<std::uint8_t> image_;  // the RIFF header and the format chunk
  std::size_t data_offset_ = 0;
  DWORD data_size_ = 0;
};

class kvCDirectSound {
 public:
  // Loads "dsound.dll" when no other device object is alive; without it a
  // kvCDirectSoundError with code 5 is thrown.
  kvCDirectSound();
  ~kvCDirectSound();
  kvCDirectSound(const kvCDirectSound&) = delete;
  kvCDirectSound& operator=(const kvCDirectSound&) = delete;

  // Starts DirectSound on the window at the normal level with a primary
  // buffer; failure throws kvCDirectSoundError code 0.
  void Init(HWND window);
  // Reads the file and makes a secondary buffer of it under the id
  // (kvCFileError from the file, kvCDirectSoundError code 4 when the buffer
  // cannot be made). A second load of an id adds a second buffer; lookups
  // find the first.
  void Load(int id, const char* path);
  // Sets the frequency (0 = the file's own) and plays by mode; -1 for an id
  // that is not loaded, otherwise the result of the last DirectSound call.
  int Play(int id, int mode, DWORD frequency);
  // The buffer of the id, or every buffer for -1; the last result, -1 for an
  // id that is not loaded.
  int SetVolume(int id, LONG volume);
  void Release(int id);
  void ReleaseAll();

  // Live device objects (the module stays loaded while there are any).
  static int LiveCount() { return live_count_; }

 private:
  struct Entry {
    IDirectSoundBuffer* buffer;
    int id;
  };
  Entry* Find(int id);

  IDirectSound* ds_ = nullptr;
  IDirectSoundBuffer* primary_ = nullptr;
  std::vector<Entry> buffers_;

  static int live_count_;
  static HMODULE module_;
};

class kvCSound {
 public:
  // Starts a device on the window; a failure is reported on the window and
  // decides the fallback (code 5: PlaySoundA; any other: disabled).
  explicit kvCSound(HWND window);
  ~kvCSound();
  kvCSound(const kvCSound&) = delete;
  kvCSound& operator=(const kvCSound&) = delete;

  // 1 when disabled; otherwise 0 once the device (if any) has loaded the
  // file. Load failures are thrown to the caller (kvCFileError,
  // kvCDirectSoundError) and register nothing.
  int Register(const char* path, int id);
  void Unregister(int id);
  // -1 for an id that is not registered; otherwise the device's result, or
  // 0 when PlaySoundA took the sound (1 when it refused it).
  int Play(int id, int mode);
  int SetVolume(int id, LONG volume);
  void UnregisterAll();

  bool HasDevice() const { return device_ != nullptr; }
  bool IsDisabled() const { return disabled_ != 0; }

 private:
  struct Entry {
    std::string path;
    int id;
  };
  const Entry* Find(int id) const;
  void Forget(int id);

  kvCDirectSound* device_ = nullptr;
  std::vector<Entry> sounds_;
  std::uint8_t disabled_ = 0;
};
