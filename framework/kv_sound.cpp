#include "kv_sound.h"

#include <algorithm>
#include <cstring>

#include "kv_file.h"

// ---- kvCWave ---------------------------------------------------------------

namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool id_at(const std::vector<std::uint8_t>& b, std::size_t at, const char* id) {
  return std::memcmp(b.data() + at, id, 4) == 0;
}

}  // namespace

kvCWave::kvCWave(const char* path) : file_(path, kvCFile::kModeRead), path_(path ? path : "") {
  const std::size_t n = file_.GetSize();
  // Only the headers are read here: the samples go from the file to
  // where they are played (ReadData), not through a copy of the file.
  auto read_into_image = [&](std::size_t count) {
    const std::size_t at = image_.size();
    image_.resize(at + count);
    if (count > 0 && file_.Read(image_.data() + at, static_cast<DWORD>(count)) != count)
      throw new kvCFileError(kvCFileError::kRead, path);
  };

  // The chunk walk is bounded by the file's size: a file that is not a RIFF
  // WAVE, is cut short or has no "data" chunk is refused here rather than
  // read past its end later.
  bool ok = n >= 20 + 16;
  if (ok) read_into_image(20);
  ok = ok && id_at(image_, 0, "RIFF") && id_at(image_, 8, "WAVE") && id_at(image_, 12, "fmt ");
  std::size_t pos = 0;
  if (ok) {
    const std::size_t fmt_size = u32_at(image_, 16);
    ok = fmt_size >= 16 && fmt_size <= n - 20;
    if (ok) read_into_image(fmt_size);
    pos = 20 + fmt_size;
  }
  std::vector<std::uint8_t> head(8);
  while (ok) {
    if (pos > n || n - pos < 8) {
      ok = false;
      break;
    }
    file_.Seek(static_cast<LONG>(pos), FILE_BEGIN);
    if (file_.Read(head.data(), 8) != 8) throw new kvCFileError(kvCFileError::kRead, path);
    const std::size_t chunk_size = u32_at(head, 4);
    if (chunk_size > n - pos - 8) {
      ok = false;
      break;
    }
    if (id_at(head, 0, "data")) {
      data_offset_ = pos + 8;
      data_size_ = static_cast<DWORD>(chunk_size);
      return;
    }
    // Chunks are padded to an even size.
    pos += 8 + chunk_size + (chunk_size & 1);
  }
  throw new kvCFileError(kvCFileError::kRead, path_.c_str());
}

void kvCWave::ReadData(void* to, DWORD offset, DWORD bytes) {
  if (bytes == 0) return;
  if (offset > data_size_ || bytes > data_size_ - offset) throw new kvCFileError(kvCFileError::kRead, path_.c_str());
  file_.Seek(static_cast<LONG>(data_offset_ + offset), FILE_BEGIN);
  if (file_.Read(to, bytes) != bytes) throw new kvCFileError(kvCFileError::kRead, path_.c_str());
}

// ---- kvCDirectSound --------------------------------------------------------

int kvCDirectSound::live_count_ = 0;
HMODULE kvCDirectSound::module_ = nullptr;

kvCDirectSound::kvCDirectSound() {
  if (live_count_ == 0) module_ = LoadLibraryA("dsound.dll");
  // Counted only once the module is there: an object whose construction
  // threw never runs its destructor, and a count it left behind would keep
  // every later device from loading the module again.
  if (!module_) throw new kvCDirectSoundError(5, nullptr);
  ++live_count_;
}

kvCDirectSound::~kvCDirectSound() {
  ReleaseAll();
  if (--live_count_ == 0 && module_) {
    FreeLibrary(module_);
    module_ = nullptr;
  }
}

void kvCDirectSound::Init(HWND window) {
  ReleaseAll();
  // Through the type that matches every function, as a procedure address is.
  auto create = reinterpret_cast<LPDIRECTSOUNDCREATE>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_, "DirectSoundCreate")));
  if (!create || FAILED(create(nullptr, &ds_, nullptr)) || !ds_) {
    ds_ = nullptr;
    throw new kvCDirectSoundError(0, nullptr);
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  if (FAILED(ds_->SetCooperativeLevel(window, DSSCL_NORMAL)) ||
      FAILED(ds_->CreateSoundBuffer(&desc, &primary_, nullptr))) {
    ReleaseAll();
    throw new kvCDirectSoundError(0, nullptr);
  }
}

void kvCDirectSound::Load(int id, const char* path) {
  kvCWave wave(path);
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = wave.GetDataSize();
  desc.lpwfxFormat = const_cast<LPWAVEFORMATEX>(wave.GetFormat());
  IDirectSoundBuffer* buffer = nullptr;
  if (!ds_ || FAILED(ds_->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer)
    throw new kvCDirectSoundError(4, nullptr);
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0;
  DWORD n2 = 0;
  if (FAILED(buffer->Lock(0, desc.dwBufferBytes, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER))) {
    buffer->Release();
    throw new kvCDirectSoundError(4, nullptr);
  }
  try {
    wave.ReadData(p1, 0, n1);
    if (p2 && n2) wave.ReadData(p2, n1, n2);
  } catch (...) {
    buffer->Unlock(p1, n1, p2, n2);
    buffer->Release();
    throw;
  }
  buffer->Unlock(p1, n1, p2, n2);
  buffers_.push_back({buffer, id});
}

kvCDirectSound::Entry* kvCDirectSound::Find(int id) {
  for (Entry& e : buffers_)
    if (e.id == id) return &e;
  return nullptr;
}

int kvCDirectSound::Play(int id, int mode, DWORD frequency) {
  Entry* e = Find(id);
  if (!e) return -1;
  IDirectSoundBuffer* b = e->buffer;
  HRESULT hr = b->SetFrequency(frequency);
  switch (mode) {
    case kSoundStop:
      hr = b->Stop();
      break;
    case kSoundOnce:
      b->Stop();
      hr = b->Play(0, 0, 0);
      break;
    case kSoundLoop:
      // Neither stopped nor rewound: a sound playing once goes on as a loop.
      hr = b->Play(0, 0, DSBPLAY_LOOPING);
      break;
    case kSoundRewindOnce:
      b->Stop();
      b->SetCurrentPosition(0);
      hr = b->Play(0, 0, 0);
      break;
    default:
      break;
  }
  return hr;
}

int kvCDirectSound::SetVolume(int id, LONG volume) {
  if (id == -1) {
    HRESULT hr = DS_OK;
    for (Entry& e : buffers_) hr = e.buffer->SetVolume(volume);
    return hr;
  }
  Entry* e = Find(id);
  return e ? e->buffer->SetVolume(volume) : -1;
}

void kvCDirectSound::Release(int id) {
  auto it = std::find_if(buffers_.begin(), buffers_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == buffers_.end()) return;
  DWORD status = 0;
  if (SUCCEEDED(it->buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING)) it->buffer->Stop();
  it->buffer->Release();
  buffers_.erase(it);
}

void kvCDirectSound::ReleaseAll() {
  for (Entry& e : buffers_) {
    DWORD status = 0;
    if (SUCCEEDED(e.buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING)) e.buffer->Stop();
    e.buffer->Release();
  }
  buffers_.clear();
  if (primary_) {
    primary_->Release();
    primary_ = nullptr;
  }
  if (ds_) {
    ds_->Release();
    ds_ = nullptr;
  }
}

// ---- kvCSound --------------------------------------------------------------

kvCSound::kvCSound(HWND window) {
  try {
    device_ = new kvCDirectSound();
    device_->Init(window);
  } catch (kvCError* e) {
    delete device_;
    device_ = nullptr;
    // Without dsound.dll the sounds go through PlaySoundA; a DirectSound
    // that is there but fails keeps the program silent.
    if (e->GetCode() != 5) disabled_ = 1;
    e->Report(window, nullptr);
    delete e;
  }
}

kvCSound::~kvCSound() {
  UnregisterAll();
  delete device_;
}

const kvCSound::Entry* kvCSound::Find(int id) const {
  for (const Entry& e : sounds_)
    if (e.id == id) return &e;
  return nullptr;
}

void kvCSound::Forget(int id) {
  auto it = std::find_if(sounds_.begin(), sounds_.end(), [id](const Entry& e) { return e.id == id; });
  if (it != sounds_.end()) sounds_.erase(it);
}

int kvCSound::Register(const char* path, int id) {
  if (disabled_) return 1;
  if (device_) device_->Load(id, path);
  sounds_.push_back({path ? path : "", id});
  return 0;
}

void kvCSound::Unregister(int id) {
  if (disabled_) return;
  if (device_) {
    device_->Release(id);
  } else {
    Play(id, kSoundStop);
  }
  // The entry goes in both cases: music changes register a track again and
  // again, and stale entries would pile up for the whole run.
  Forget(id);
}

int kvCSound::Play(int id, int mode) {
  if (disabled_) return 0;
  if (device_) return device_->Play(id, mode, DSBFREQUENCY_ORIGINAL);
  const Entry* e = Find(id);
  if (!e) return -1;
  switch (mode) {
    case kSoundStop:
      // The wave channel is the program's: this stops whatever it plays.
      return PlaySoundA(nullptr, nullptr, SND_PURGE) ? 0 : 1;
    case kSoundOnce:
      return PlaySoundA(e->path.c_str(), nullptr, SND_FILENAME | SND_ASYNC) ? 0 : 1;
    case kSoundLoop:
      return PlaySoundA(e->path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP) ? 0 : 1;
    default:
      return 0;
  }
}

int kvCSound::SetVolume(int id, LONG volume) {
  if (disabled_ || !device_) return 0;
  return device_->SetVolume(id, volume);
}

void kvCSound::UnregisterAll() {
  for (const Entry& e : sounds_) {
    if (device_) {
      device_->Release(e.id);
    } else if (!disabled_) {
      PlaySoundA(nullptr, nullptr, SND_PURGE);
    }
  }
  sounds_.clear();
}
