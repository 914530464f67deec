// The DirectSound interfaces the game uses, in COM shape: abstract classes
// whose objects count their references and delete themselves on the last
// Release. The game reaches DirectSoundCreate through
// LoadLibraryA("dsound.dll") and GetProcAddress, as it would on Windows; the
// layer registers that module when it starts. Behind the interfaces, one
// software mixer plays every secondary buffer into the front end's audio
// device (44100 Hz, stereo, 16-bit), together with the PlaySoundA channel.
#pragma once

#include "platform/win_mm.h"
#include "platform/win_types.h"

using LPCGUID = const GUID*;
using LPUNKNOWN = IUnknown*;

#define DS_OK (static_cast<HRESULT>(0))
#define DSERR_ALLOCATED (static_cast<HRESULT>(0x8878000Au))
#define DSERR_CONTROLUNAVAIL (static_cast<HRESULT>(0x8878001Eu))
#define DSERR_INVALIDPARAM (static_cast<HRESULT>(0x80070057u))
#define DSERR_INVALIDCALL (static_cast<HRESULT>(0x88780032u))
#define DSERR_GENERIC (static_cast<HRESULT>(0x80004005u))
#define DSERR_PRIOLEVELNEEDED (static_cast<HRESULT>(0x88780046u))
#define DSERR_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#define DSERR_BADFORMAT (static_cast<HRESULT>(0x88780064u))
#define DSERR_UNSUPPORTED (static_cast<HRESULT>(0x80004001u))
#define DSERR_NODRIVER (static_cast<HRESULT>(0x88780078u))
#define DSERR_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))
#define DSERR_UNINITIALIZED (static_cast<HRESULT>(0x887800AAu))

// Cooperative levels.
#define DSSCL_NORMAL 0x00000001u
#define DSSCL_PRIORITY 0x00000002u
#define DSSCL_EXCLUSIVE 0x00000003u
#define DSSCL_WRITEPRIMARY 0x00000004u

// Buffer description flags.
#define DSBCAPS_PRIMARYBUFFER 0x00000001u
#define DSBCAPS_STATIC 0x00000002u
#define DSBCAPS_LOCHARDWARE 0x00000004u
#define DSBCAPS_LOCSOFTWARE 0x00000008u
#define DSBCAPS_CTRLFREQUENCY 0x00000020u
#define DSBCAPS_CTRLPAN 0x00000040u
#define DSBCAPS_CTRLVOLUME 0x00000080u
#define DSBCAPS_STICKYFOCUS 0x00004000u
#define DSBCAPS_GLOBALFOCUS 0x00008000u
#define DSBCAPS_GETCURRENTPOSITION2 0x00010000u

#define DSBPLAY_LOOPING 0x00000001u

#define DSBSTATUS_PLAYING 0x00000001u
#define DSBSTATUS_BUFFERLOST 0x00000002u
#define DSBSTATUS_LOOPING 0x00000004u

#define DSBLOCK_FROMWRITECURSOR 0x00000001u
#define DSBLOCK_ENTIREBUFFER 0x00000002u

#define DSBFREQUENCY_ORIGINAL 0u
#define DSBFREQUENCY_MIN 100u
#define DSBFREQUENCY_MAX 200000u
#define DSBPAN_LEFT (-10000)
#define DSBPAN_CENTER 0
#define DSBPAN_RIGHT 10000
#define DSBVOLUME_MIN (-10000)
#define DSBVOLUME_MAX 0
#define DSBSIZE_MIN 4u
#define DSBSIZE_MAX 0x0FFFFFFFu

// The buffer description in its first form (without the 3-D algorithm
// field); dwSize must be sizeof(DSBUFFERDESC). A primary buffer takes no
// size and no format; a secondary one needs both (PCM, 8 or 16 bits, mono or
// stereo).
struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
};
using LPDSBUFFERDESC = DSBUFFERDESC*;
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

class IDirectSoundBuffer {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Byte offsets of the play and write cursors (either pointer may be null).
  virtual HRESULT GetCurrentPosition(LPDWORD play_cursor, LPDWORD write_cursor) = 0;
  virtual HRESULT GetFrequency(LPDWORD frequency) = 0;
  virtual HRESULT GetPan(LPLONG pan) = 0;
  virtual HRESULT GetStatus(LPDWORD status) = 0;
  virtual HRESULT GetVolume(LPLONG volume) = 0;
  // Locks `bytes` from `offset`; a range that runs past the end continues at
  // the start in the second part.
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2,
                       LPDWORD bytes2, DWORD flags) = 0;
  // Starts (or goes on) from the play cursor; DSBPLAY_LOOPING repeats.
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  virtual HRESULT SetCurrentPosition(DWORD position) = 0;
  // Primary buffer only, at DSSCL_PRIORITY or above.
  virtual HRESULT SetFormat(LPCWAVEFORMATEX format) = 0;
  // Hundredths of a decibel: 0 full, -10000 silent.
  virtual HRESULT SetVolume(LONG volume) = 0;
  // Hundredths of a decibel taken off the other side: -10000 left only,
  // 10000 right only.
  virtual HRESULT SetPan(LONG pan) = 0;
  // Samples per second; DSBFREQUENCY_ORIGINAL restores the format's rate.
  virtual HRESULT SetFrequency(DWORD frequency) = 0;
  // Stops; the play cursor stays where it is.
  virtual HRESULT Stop() = 0;
  virtual HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;

 protected:
  virtual ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound {
 public:
  virtual ULONG AddRef() = 0;
  // The last release stops every buffer made by the object; those buffers
  // then refuse every call but Release.
  virtual ULONG Release() = 0;
  virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer,
                                    LPUNKNOWN outer) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;

 protected:
  virtual ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

// The default device only (null `device`). Fails with DSERR_NODRIVER when
// the front end has no audio device.
HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer);
using LPDIRECTSOUNDCREATE = HRESULT (*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
