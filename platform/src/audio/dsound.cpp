// The DirectSound objects: a device object per DirectSoundCreate, its one
// primary buffer and its secondary buffers, each secondary a mixer voice.

#include "platform/dsound.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "audio/mixer.h"

using platform::audio::Mixer;
using platform::audio::PcmFormat;
using platform::audio::Voice;

namespace {

// Plays sound through reference-counted objects laid over one process-wide software mixer.
// DirectSoundCreate opens the mixer's output and hands back a device, the device makes buffers,
// and calls on a secondary buffer become changes to a voice that the mixer's callback reads. Calls
// that change a voice's settings or playing state hold Mixer::Guard, whose mutex mix() takes too.
// A device and its buffers share one DeviceState, so a buffer can outlive its device and still
// learn that it is gone. A caller must set a cooperative level before it can create buffers.
class SoundBuffer;

// What a device and its buffers share; it outlives the device object while
// buffers remain.
struct DeviceState {
  // Turned false by the device's last Release; from then on the buffers answer their playback and
  // settings calls with an error.
  bool alive = true;
  DWORD level = 0;  // 0 until SetCooperativeLevel
  // Not owning: a listed buffer gains no reference here. It takes itself out in its last Release,
  // so loops over the list never meet a deleted object.
  std::vector<SoundBuffer*> buffers;
  // Not owning either. detach() clears it, after which the next request makes a new primary
  // buffer.
  SoundBuffer* primary = nullptr;
};

class SoundBuffer final : public IDirectSoundBuffer {
 public:
  SoundBuffer(std::shared_ptr<DeviceState> device, DWORD flags, std::shared_ptr<Voice> voice)
      : device_(std::move(device)), flags_(flags), voice_(std::move(voice)) {}

  ULONG AddRef() override { return ++refs_; }

  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    // Must come before the delete, so that the mixer gives up its share of the voice. If the
    // device has already detached this buffer, the second pass finds no voice to remove and
    // changes nothing.
    detach();
    auto& list = device_->buffers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete this;
    return 0;
  }

  bool primary() const { return (flags_ & DSBCAPS_PRIMARYBUFFER) != 0; }

  // Stops and leaves the mixer: the device went away or the buffer did.
  void detach() {
    if (primary()) {
      if (device_->primary == this) device_->primary = nullptr;
      primary_playing_ = false;
      return;
    }
    // The guard's mutex is not recursive, so a caller must not hold a Guard when it calls
    // detach().
    Mixer::Guard guard;
    voice_->playing = false;
    Mixer::get().remove_voice(voice_.get());
  }

  // Both cursors report the same byte, and either pointer may be null. A primary buffer has no
  // voice and reports 0.
  HRESULT GetCurrentPosition(LPDWORD play_cursor, LPDWORD write_cursor) override {
    if (!device_->alive) return DSERR_INVALIDCALL;
    DWORD pos = 0;
    if (!primary()) {
      Mixer::Guard guard;
      pos = voice_->byte_pos();
    }
    if (play_cursor) *play_cursor = pos;
    if (write_cursor) *write_cursor = pos;
    return DS_OK;
  }

  HRESULT GetFrequency(LPDWORD frequency) override {
    return get_control(DSBCAPS_CTRLFREQUENCY, frequency, &Voice::frequency);
  }

  HRESULT GetPan(LPLONG pan) override { return get_control(DSBCAPS_CTRLPAN, pan, &Voice::pan); }

  HRESULT GetVolume(LPLONG volume) override { return get_control(DSBCAPS_CTRLVOLUME, volume, &Voice::volume); }

  HRESULT GetStatus(LPDWORD status) override {
    if (!device_->alive) return DSERR_INVALIDCALL;
    if (!status) return DSERR_INVALIDPARAM;
    if (primary()) {
      // The primary buffer plays whenever it was told to or any secondary
      // buffer of its device plays.
      bool any = primary_playing_;
      for (SoundBuffer* b : device_->buffers)
        if (!b->primary()) {
          // Taken afresh for each secondary buffer; primaries are skipped first because their
          // voice_ is null.
          Mixer::Guard guard;
          any = any || b->voice_->playing;
        }
      *status = any ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
      return DS_OK;
    }
    Mixer::Guard guard;
    *status = 0;
    // The mixer clears `playing` itself when a sound played once runs out, so polling the status
    // shows the end without a call to Stop.
    if (voice_->playing) *status = DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0u);
    return DS_OK;
  }

  // Gives out pointers straight into the voice's data, in two parts when the range wraps. With
  // 1000 bytes of data, offset 900 and 300 bytes wanted, part1 is 100 bytes at 900 and part2 is
  // 200 bytes at the start.
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
               DWORD flags) override {
    if (!device_->alive || primary()) return DSERR_INVALIDCALL;
    if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
    const DWORD size = static_cast<DWORD>(voice_->data.size());
    if (flags & DSBLOCK_FROMWRITECURSOR) {
      Mixer::Guard guard;
      offset = voice_->byte_pos();
    }
    // Replaces the length but not the offset: offset 900 of 1000 still gives 100 bytes, then 900
    // from the start.
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
    if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    const DWORD first = std::min(bytes, size - offset);
    *part1 = voice_->data.data() + offset;
    *bytes1 = first;
    if (part2) *part2 = first < bytes ? voice_->data.data() : nullptr;
    if (bytes2) *bytes2 = first < bytes ? bytes - first : 0;
    return DS_OK;
  }

  // Lock lent the voice's own memory, so there is nothing to copy back; this just checks that the
  // parts lie within it.
  HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override {
    if (!device_->alive || primary()) return DSERR_INVALIDCALL;
    if (!inside(part1, bytes1) || (part2 && !inside(part2, bytes2))) return DSERR_INVALIDPARAM;
    return DS_OK;
  }

  HRESULT Play(DWORD reserved, DWORD, DWORD flags) override {
    if (!device_->alive) return DSERR_INVALIDCALL;
    if (reserved != 0) return DSERR_INVALIDPARAM;
    if (primary()) {
      primary_playing_ = true;
      return DS_OK;
    }
    Mixer::Guard guard;
    // Playing a buffer that plays already only changes whether it loops.
    voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
    // The cursor stays where it is, so a stopped sound resumes, while one that ran out begins
    // again because the mixer put its cursor back to 0.
    voice_->playing = true;
    return DS_OK;
  }

  HRESULT SetCurrentPosition(DWORD position) override {
    if (!device_->alive || primary()) return DSERR_INVALIDCALL;
    if (position >= voice_->data.size()) return DSERR_INVALIDPARAM;
    Mixer::Guard guard;
    // The cursor counts frames in 16.16 fixed point, so a byte offset rounds down to a whole
    // frame: with 4-byte blocks, byte 10 is frame 2 and pos becomes 0x20000.
    voice_->pos = static_cast<std::uint64_t>(position / static_cast<DWORD>(voice_->format.block())) << 16;
    return DS_OK;
  }

  HRESULT SetFormat(LPCWAVEFORMATEX format) override {
    if (!device_->alive || !primary()) return DSERR_INVALIDCALL;
    if (device_->level < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
    if (!format) return DSERR_INVALIDPARAM;
    PcmFormat f;
    if (!platform::audio::pcm_format_from(*format, f)) return DSERR_BADFORMAT;
    // The device keeps mixing at its own rate; the buffers are converted.
    primary_format_ = f;
    return DS_OK;
  }

  HRESULT SetVolume(LONG volume) override {
    return set_gain(DSBCAPS_CTRLVOLUME, volume, DSBVOLUME_MIN, DSBVOLUME_MAX, &Voice::volume);
  }

  HRESULT SetPan(LONG pan) override { return set_gain(DSBCAPS_CTRLPAN, pan, DSBPAN_LEFT, DSBPAN_RIGHT, &Voice::pan); }

  HRESULT SetFrequency(DWORD frequency) override {
    if (HRESULT hr = control(DSBCAPS_CTRLFREQUENCY); hr != DS_OK) return hr;
    // Swapped for the format's rate before the range check, which then tests the value that will
    // be stored.
    if (frequency == DSBFREQUENCY_ORIGINAL) frequency = voice_->format.rate;
    if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
    Mixer::Guard guard;
    voice_->frequency = frequency;
    return DS_OK;
  }

  HRESULT Stop() override {
    if (!device_->alive) return DSERR_INVALIDCALL;
    if (primary()) {
      primary_playing_ = false;
      return DS_OK;
    }
    Mixer::Guard guard;
    voice_->playing = false;
    return DS_OK;
  }

 private:
  // Private, so that outside code ends a buffer through Release.
  ~SoundBuffer() override = default;

  // A control call needs a live secondary buffer made with the control.
  HRESULT control(DWORD cap) const {
    if (!device_->alive) return DSERR_INVALIDCALL;
    // A primary buffer is refused whatever its flags, since the callers go on to use voice_.
    if (primary() || !(flags_ & cap)) return DSERR_CONTROLUNAVAIL;
    return DS_OK;
  }

  // Reads one of the voice's settings behind the control `cap`.
  template <class T>
  HRESULT get_control(DWORD cap, T* out, T Voice::*setting) const {
    if (HRESULT hr = control(cap); hr != DS_OK) return hr;
    if (!out) return DSERR_INVALIDPARAM;
    Mixer::Guard guard;
    *out = (*voice_).*setting;
    return DS_OK;
  }

  // Sets the volume or the pan, `lo`..`hi`, and the gains that follow from it.
  HRESULT set_gain(DWORD cap, LONG value, LONG lo, LONG hi, LONG Voice::*setting) {
    if (HRESULT hr = control(cap); hr != DS_OK) return hr;
    if (value < lo || value > hi) return DSERR_INVALIDPARAM;
    Mixer::Guard guard;
    (*voice_).*setting = value;
    // Done under the same guard, so the mixer never pairs a new setting with old gains. Volume
    // -600 with pan 1000 gives -1600 on the left and -600 on the right, gains of about 10387 and
    // 32846 out of 65536.
    voice_->update_gains();
    return DS_OK;
  }

  // Compares n with the room left after p rather than forming p + n, which could pass the end of
  // the array. A pointer exactly at the end passes with n = 0.
  bool inside(const void* p, DWORD n) const {
    const auto* b = static_cast<const std::uint8_t*>(p);
    const std::uint8_t* lo = voice_->data.data();
    const std::uint8_t* hi = lo + voice_->data.size();
    return b && b >= lo && b <= hi && n <= static_cast<std::size_t>(hi - b);
  }

  std::shared_ptr<DeviceState> device_;
  DWORD flags_;
  std::shared_ptr<Voice> voice_;  // null for the primary buffer
  ULONG refs_ = 1;
  bool primary_playing_ = false;
  PcmFormat primary_format_;
};

class SoundDevice final : public IDirectSound {
 public:
  SoundDevice() : state_(std::make_shared<DeviceState>()) {}

  ULONG AddRef() override { return ++refs_; }

  ULONG Release() override {
    if (--refs_ > 0) return refs_;
    // The buffers stop with their device; the objects stay until their own
    // last Release, refusing every other call.
    for (SoundBuffer* b : state_->buffers) b->detach();
    // Detaching leaves `buffers` unchanged, which keeps the loop above valid; entries go when each
    // buffer is released.
    state_->alive = false;
    delete this;
    return 0;
  }

  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, LPUNKNOWN outer) override {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (outer) return DSERR_NOAGGREGATION;
    if (!desc || desc->dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
    if (state_->level == 0) return DSERR_PRIOLEVELNEEDED;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
      // There is one primary buffer per device.
      if (state_->primary) {
        // The caller gets the existing object with one more reference; the flags in this request
        // are not applied to it.
        state_->primary->AddRef();
        *out = state_->primary;
        return DS_OK;
      }
      auto* b = new (std::nothrow) SoundBuffer(state_, desc->dwFlags, nullptr);
      if (!b) return DSERR_OUTOFMEMORY;
      state_->primary = b;
      state_->buffers.push_back(b);
      *out = b;
      return DS_OK;
    }
    if (!desc->lpwfxFormat) return DSERR_INVALIDPARAM;
    PcmFormat format;
    if (!platform::audio::pcm_format_from(*desc->lpwfxFormat, format)) return DSERR_BADFORMAT;
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX ||
        desc->dwBufferBytes < static_cast<DWORD>(format.block()))
      return DSERR_INVALIDPARAM;
    std::shared_ptr<Voice> voice;
    SoundBuffer* b = nullptr;
    try {
      voice = std::make_shared<Voice>();
      // Silence to start with: 8-bit samples centre on 128.
      voice->data.assign(desc->dwBufferBytes, format.bits == 8 ? 0x80 : 0x00);
      voice->format = format;
      voice->frequency = format.rate;
      b = new SoundBuffer(state_, desc->dwFlags, voice);
      state_->buffers.push_back(b);
    } catch (const std::bad_alloc&) {
      // When push_back threw, the buffer exists but is in neither the list nor the mixer; Release
      // copes with both and frees it.
      if (b) b->Release();
      return DSERR_OUTOFMEMORY;
    }
    {
      // mix() walks the voice list, so adding needs the guard. The voice joins with its data,
      // format and frequency already set.
      Mixer::Guard guard;
      Mixer::get().add_voice(voice);
    }
    *out = b;
    return DS_OK;
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD level) override {
    // The window is tested for null but not kept.
    if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    state_->level = level;
    return DS_OK;
  }

 private:
  ~SoundDevice() override = default;

  std::shared_ptr<DeviceState> state_;
  ULONG refs_ = 1;
};

}  // namespace

HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  if (outer) return DSERR_NOAGGREGATION;
  if (device) return DSERR_NODRIVER;  // only the default device exists
  // Returns at once if the output is already open on the current backend, so several devices share
  // it. Opening first means a failure here leaves no device object to free.
  if (!Mixer::get().open_device()) return DSERR_NODRIVER;
  auto* d = new (std::nothrow) SoundDevice();
  if (!d) return DSERR_OUTOFMEMORY;
  *out = d;
  return DS_OK;
}
