// PlaySoundA and sndPlaySoundA: the program's one wave channel, mixed with
// the DirectSound buffers. A new sound always stops the one before.

#include <memory>
#include <new>
#include <vector>

#include "audio/mixer.h"
#include "audio/wave_image.h"
#include "platform/host.h"
#include "platform/win_kernel.h"
#include "platform/win_mm.h"

using platform::audio::Mixer;
using platform::audio::Voice;
using platform::audio::WaveImage;

namespace {

void stop_channel() {
  Mixer::Guard guard;
  Mixer::get().set_channel(nullptr);
}

bool read_whole_file(const char* path, std::vector<std::uint8_t>& out) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(h, nullptr);
  bool ok = size != INVALID_FILE_SIZE;
  if (ok) {
    try {
      out.resize(size);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  DWORD got = 0;
  if (ok && size > 0) ok = ReadFile(h, out.data(), size, &got, nullptr) && got == size;
  CloseHandle(h);
  return ok;
}

std::shared_ptr<Voice> voice_of(const WaveImage& w, bool loop) {
  auto v = std::make_shared<Voice>();
  v->data.assign(w.data, w.data + w.data_bytes);
  v->format = w.format;
  v->frequency = w.format.rate;
  v->looping = loop;
  v->playing = true;
  return v;
}

}  // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
  stop_channel();
  if (!sound || (flags & SND_PURGE)) return TRUE;
  const bool async = (flags & SND_ASYNC) != 0;
  const bool loop = (flags & SND_LOOP) != 0;
  if (loop && !async) return FALSE;

  WaveImage wave;
  std::vector<std::uint8_t> file;
  if (flags & SND_MEMORY) {
    // The image carries no length but its own RIFF size; nothing past it is
    // read.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sound);
    std::size_t size = platform::audio::memory_image_size(bytes);
    if (size == 0 || !platform::audio::parse_wave(bytes, size, wave)) return FALSE;
  } else {
    if (!read_whole_file(sound, file) || !platform::audio::parse_wave(file.data(), file.size(), wave)) return FALSE;
  }
  if (!Mixer::get().open_device()) return FALSE;

  std::shared_ptr<Voice> v;
  try {
    v = voice_of(wave, loop);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  const DWORD frames = v->frames();
  const DWORD rate = v->format.rate;
  {
    Mixer::Guard guard;
    Mixer::get().set_channel(v);
  }
  if (async) return TRUE;

  // Waits for the end by the layer's clock, so that a front end that pulls
  // no frames (or the virtual clock) cannot hold the caller for longer than
  // the sound lasts.
  const std::uint32_t length_ms = static_cast<std::uint32_t>(static_cast<std::uint64_t>(frames) * 1000 / rate);
  const std::uint32_t start = platform::clock_now();
  for (;;) {
    {
      Mixer::Guard guard;
      if (!v->playing) break;
      if (platform::clock_now() - start > length_ms + 50) {
        v->playing = false;
        break;
      }
    }
    platform::clock_sleep(10);
  }
  return TRUE;
}

BOOL sndPlaySoundA(LPCSTR sound, UINT flags) {
  DWORD f = flags & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP);
  if (!(f & SND_MEMORY)) f |= SND_FILENAME;
  return PlaySoundA(sound, nullptr, f);
}
