// DirectSound objects and the mixing of their buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dsound.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform_snd/fake_audio.h"
#include "platform_snd/sound_fixture.h"

namespace {

// Drives the DirectSound calls and checks both their result codes and the samples that reach the
// device. A test fills a secondary buffer through Lock and Unlock, plays it, then pulls frames
// from the fake device itself, so the mix moves on just as far as the test asks and the expected
// samples can be worked out by hand. The calls share one process-wide mixer, which the base
// fixture resets around a test. Order matters: a device must exist and have a cooperative level
// before it makes buffers, and teardown releases the buffers, then the device, then clears the
// mixer.
const HWND kWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x51000001));
// These flags decide which setters a buffer accepts. A buffer made without them answers SetVolume,
// SetPan and SetFrequency with DSERR_CONTROLUNAVAIL.
constexpr DWORD kAllControls = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// Derives the two dependent fields so that they agree with the rest: 2 channels of 16 bits at
// 22050 Hz give a block of 4 bytes and 88200 bytes a second. It checks nothing, which lets tests
// build formats that must be refused, such as 24 bits or 3 channels.
WAVEFORMATEX pcm(int channels, int bits, DWORD rate) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = static_cast<WORD>(channels);
  f.wBitsPerSample = static_cast<WORD>(bits);
  f.nSamplesPerSec = rate;
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

class DirectSoundTest : public SoundTest {
 protected:
  // The base SetUp has to run first, because DirectSoundCreate opens the device of the front end
  // it installs. A failed ASSERT here makes gtest skip the test body, while TearDown still runs,
  // hence its null check on the device.
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds_, nullptr), DS_OK);
    // Without a level, CreateSoundBuffer answers DSERR_PRIOLEVELNEEDED. The normal level is enough
    // for secondary buffers but leaves the primary's format locked, which the primary buffer test
    // relies on.
    ASSERT_EQ(ds_->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
  }
  void TearDown() override {
    // Drops the one reference the helper took for each buffer. A test must therefore not release a
    // buffer from buffer() or mono16() itself unless it added a reference first.
    for (IDirectSoundBuffer* b : made_) b->Release();
    if (ds_) ds_->Release();
    SoundTest::TearDown();
  }

  // A secondary buffer holding 16-bit samples (or raw bytes for 8-bit).
  IDirectSoundBuffer* buffer(WAVEFORMATEX format, const std::vector<std::uint8_t>& bytes,
                             DWORD flags = kAllControls) {
    // Zeroed first, so the reserved field and whatever is not set below stay 0.
    DSBUFFERDESC d{};
    d.dwSize = sizeof d;
    d.dwFlags = flags;
    d.dwBufferBytes = static_cast<DWORD>(bytes.size());
    d.lpwfxFormat = &format;
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    // EXPECT does not end the helper, so a failed creation has to leave here, before Lock is
    // called through a null pointer.
    if (!b) return nullptr;
    // Recorded before the fill, so teardown releases the buffer even when locking it goes wrong.
    made_.push_back(b);
    void* p1 = nullptr;
    DWORD n1 = 0;
    // A lock of the full size from offset 0 cannot wrap, so no second part is asked for and n1
    // covers all the bytes.
    EXPECT_EQ(b->Lock(0, d.dwBufferBytes, &p1, &n1, nullptr, nullptr, 0), DS_OK);
    std::memcpy(p1, bytes.data(), n1);
    EXPECT_EQ(b->Unlock(p1, n1, nullptr, 0), DS_OK);
    return b;
  }
  // Splits samples into bytes, low byte first, as 16-bit PCM wants them: -30000 is 0x8AD0 and is
  // stored as D0, 8A. Bits above the low 16 are dropped. One frame is 2 bytes, so sample i sits at
  // byte position 2 * i in the cursor and lock calls.
  IDirectSoundBuffer* mono16(const std::vector<int>& samples, DWORD rate = 44100, DWORD flags = kAllControls) {
    std::vector<std::uint8_t> bytes;
    for (int s : samples) {
      bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return buffer(pcm(1, 16, rate), bytes, flags);
  }

  // A test that releases the device itself must set this to null, or TearDown would release it a
  // second time.
  IDirectSound* ds_ = nullptr;
  // Holds one owned reference per buffer the helpers made; buffers created directly through the
  // device are not in it.
  std::vector<IDirectSoundBuffer*> made_;
};

}  // namespace

TEST_F(SoundTest, DirectSoundCreateOpensTheDeviceOrFailsWithoutOne) {
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  // Creating the object already opens the device, at the mixer's output format of 44100 Hz stereo;
  // no buffer is needed for that.
  EXPECT_EQ(audio().rate(), 44100);
  EXPECT_EQ(audio().channels(), 2);
  EXPECT_EQ(ds->Release(), 0u);

  // Swaps in a front end whose open_audio fails. The mixer is reset on the way, so it has to open
  // the device again and meets the failure.
  install(false);
  // A non-null marker that is not a real object: the failing call must overwrite it with null,
  // which a pointer starting at null could not show.
  ds = reinterpret_cast<IDirectSound*>(static_cast<std::uintptr_t>(1));
  EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(ds, nullptr);
  // There is still no device at this point, so the result also shows that the missing out pointer
  // is reported ahead of the missing driver.
  EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
}

TEST_F(SoundTest, DsoundModuleAnswersAndCanBeHidden) {
  // The module is found by its file name alone, whatever the directory and the letter case.
  HMODULE m = LoadLibraryA("C:\\WINDOWS\\system32\\DSOUND.DLL");
  ASSERT_NE(m, nullptr);
  // The step through void (*)() is the usual way to convert between unrelated function pointer
  // types without a compiler warning.
  EXPECT_EQ(reinterpret_cast<LPDIRECTSOUNDCREATE>(reinterpret_cast<void (*)()>(GetProcAddress(m, "DirectSoundCreate"))),
            &DirectSoundCreate);
  EXPECT_EQ(GetProcAddress(m, "DirectSoundCaptureCreate"), nullptr);
  EXPECT_TRUE(FreeLibrary(m));

  // Hiding affects later loads, so the handle from above is freed first. The error code is read
  // straight after the failed load, before another call can replace it.
  platform::set_module_available("dsound.dll", false);
  EXPECT_EQ(LoadLibraryA("dsound.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // The fixture's TearDown has no call that undoes the hiding, so the module is made available
  // again here.
  platform::set_module_available("dsound.dll", true);
  m = LoadLibraryA("dsound.dll");
  EXPECT_NE(m, nullptr);
  FreeLibrary(m);
}

TEST_F(DirectSoundTest, CreateSoundBufferChecksItsDescription) {
  WAVEFORMATEX good = pcm(2, 16, 22050);
  // Differs from the good format in its tag alone, so the refusal can come from nothing else.
  WAVEFORMATEX float_fmt = good;
  float_fmt.wFormatTag = 3;
  WAVEFORMATEX bits24 = pcm(1, 24, 22050);
  WAVEFORMATEX three = pcm(3, 16, 22050);
  WAVEFORMATEX misaligned = good;
  // Two channels of 16 bits need a block of 4, so 2 contradicts the other fields.
  misaligned.nBlockAlign = 2;
  // 50 Hz lies below the 100 Hz at which the accepted range starts; SetFrequency refuses 99 in the
  // same way.
  WAVEFORMATEX slow = pcm(1, 16, 50);
  struct Case {
    const char* what;
    DWORD size;
    DWORD flags;
    DWORD bytes;
    WAVEFORMATEX* format;
    HRESULT expected;
  } cases[] = {
      {"good", sizeof(DSBUFFERDESC), kAllControls, 64, &good, DS_OK},
      {"wrong dwSize", 36, kAllControls, 64, &good, DSERR_INVALIDPARAM},
      {"no format", sizeof(DSBUFFERDESC), kAllControls, 64, nullptr, DSERR_INVALIDPARAM},
      {"not PCM", sizeof(DSBUFFERDESC), 0, 64, &float_fmt, DSERR_BADFORMAT},
      {"24 bits", sizeof(DSBUFFERDESC), 0, 64, &bits24, DSERR_BADFORMAT},
      {"3 channels", sizeof(DSBUFFERDESC), 0, 64, &three, DSERR_BADFORMAT},
      {"block align", sizeof(DSBUFFERDESC), 0, 64, &misaligned, DSERR_BADFORMAT},
      {"rate too low", sizeof(DSBUFFERDESC), 0, 64, &slow, DSERR_BADFORMAT},
      {"empty", sizeof(DSBUFFERDESC), 0, 0, &good, DSERR_INVALIDPARAM},
      {"shorter than a frame", sizeof(DSBUFFERDESC), 0, 3, &good, DSERR_INVALIDPARAM},
      {"primary with a size", sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 64, nullptr, DSERR_INVALIDPARAM},
      {"primary with a format", sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, &good, DSERR_INVALIDPARAM},
  };
  // The 3-byte row falls short of the good format's 4-byte frame. A primary buffer turns the rules
  // round: it must come with neither a size nor a format, while a secondary buffer needs both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DSBUFFERDESC d{};
    d.dwSize = c.size;
    d.dwFlags = c.flags;
    d.dwBufferBytes = c.bytes;
    d.lpwfxFormat = c.format;
    // Starts as a marker that is not null, so the failing rows prove that the call clears the out
    // pointer.
    IDirectSoundBuffer* b = reinterpret_cast<IDirectSoundBuffer*>(static_cast<std::uintptr_t>(1));
    EXPECT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), c.expected);
    if (c.expected == DS_OK) {
      ASSERT_NE(b, nullptr);
      // Made without the helper, so TearDown knows nothing of this buffer and it is released on
      // the spot.
      b->Release();
    } else {
      EXPECT_EQ(b, nullptr);
    }
  }

  // Buffers need a cooperative level first, and refuse aggregation.
  IDirectSound* fresh = nullptr;
  // The fixture's device already has a level, so a second one without a level is needed to see the
  // refusal.
  ASSERT_EQ(DirectSoundCreate(nullptr, &fresh, nullptr), DS_OK);
  // A valid description, which leaves the missing level as the sole reason for the first failure
  // and the outer object as the sole reason for the last.
  DSBUFFERDESC d{sizeof(DSBUFFERDESC), 0, 64, 0, &good};
  IDirectSoundBuffer* b = nullptr;
  EXPECT_EQ(fresh->CreateSoundBuffer(&d, &b, nullptr), DSERR_PRIOLEVELNEEDED);
  EXPECT_EQ(fresh->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DSERR_INVALIDPARAM);
  EXPECT_EQ(fresh->SetCooperativeLevel(kWindow, 9), DSERR_INVALIDPARAM);
  ASSERT_EQ(fresh->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
  // A non-null outer object is what counts here; the device's own pointer merely serves as one.
  EXPECT_EQ(fresh->CreateSoundBuffer(&d, &b, reinterpret_cast<LPUNKNOWN>(fresh)), DSERR_NOAGGREGATION);
  fresh->Release();
}

// A new buffer is silence at every size: zeros for 16-bit samples, 128 for
// 8-bit ones, also where the buffer is a mapping of its own (4 MiB and more)
// or reuses memory a freed buffer of sound left behind.
TEST_F(DirectSoundTest, ANewBufferIsSilentWhateverItsSizeAndWhatWasFreedBefore) {
  // 8-bit PCM is unsigned with its midpoint at 128, so a buffer of zeros would be full negative
  // swing there and not silence.
  struct Case {
    int bits;
    DWORD bytes;
    std::uint8_t silence;
  } cases[] = {{16, 64, 0x00}, {8, 64, 0x80}, {16, 6u << 20, 0x00}, {8, 6u << 20, 0x80}};
  for (const Case& c : cases) {
    // The second round creates a buffer of the same size right after the first was filled with
    // noise and freed, which makes reuse of that memory likely.
    for (int round = 0; round < 2; ++round) {
      DSBUFFERDESC d{};
      d.dwSize = sizeof d;
      d.dwBufferBytes = c.bytes;
      WAVEFORMATEX f = pcm(2, c.bits, 22050);
      d.lpwfxFormat = &f;
      IDirectSoundBuffer* b = nullptr;
      ASSERT_EQ(ds_->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
      void* p = nullptr;
      DWORD n = 0;
      // With DSBLOCK_ENTIREBUFFER the byte count of 0 is ignored and the whole buffer is handed
      // out.
      ASSERT_EQ(b->Lock(0, 0, &p, &n, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
      ASSERT_EQ(n, c.bytes);
      const auto* bytes = static_cast<const std::uint8_t*>(p);
      // Counting the silent bytes and comparing with n covers up to 6 MiB in one check, so a
      // failure gives one message and not millions.
      EXPECT_EQ(std::count(bytes, bytes + n, c.silence), static_cast<std::ptrdiff_t>(n))
          << c.bits << " bits, " << c.bytes << " bytes, round " << round;
      // Noise left for the next round's buffer to find if it reused these bytes.
      std::memset(p, 0x5A, n);
      EXPECT_EQ(b->Unlock(p, n, nullptr, 0), DS_OK);
      b->Release();
    }
  }
}

TEST_F(DirectSoundTest, PrimaryBufferIsSharedAndTakesAFormatOnlyAtPriorityLevel) {
  DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
  IDirectSoundBuffer* p1 = nullptr;
  IDirectSoundBuffer* p2 = nullptr;
  ASSERT_EQ(ds_->CreateSoundBuffer(&d, &p1, nullptr), DS_OK);
  ASSERT_EQ(ds_->CreateSoundBuffer(&d, &p2, nullptr), DS_OK);
  // Both creations hand out the same object and each adds a reference, which is why the releases
  // at the end return 1 and then 0.
  EXPECT_EQ(p1, p2);

  WAVEFORMATEX f = pcm(2, 16, 44100);
  // The device is still at the normal level from SetUp; the same format is accepted once the level
  // is raised to priority.
  EXPECT_EQ(p1->SetFormat(&f), DSERR_PRIOLEVELNEEDED);
  ASSERT_EQ(ds_->SetCooperativeLevel(kWindow, DSSCL_PRIORITY), DS_OK);
  EXPECT_EQ(p1->SetFormat(&f), DS_OK);
  WAVEFORMATEX bad = f;
  bad.nChannels = 6;
  EXPECT_EQ(p1->SetFormat(&bad), DSERR_BADFORMAT);
  // The description asked for no volume control, so the primary refuses like a secondary buffer
  // made without the flag.
  EXPECT_EQ(p1->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  void* lp = nullptr;
  DWORD ln = 0;
  // Even the priority level does not give access to the primary's memory.
  EXPECT_EQ(p1->Lock(0, 4, &lp, &ln, nullptr, nullptr, 0), DSERR_INVALIDCALL);

  // The primary plays while any secondary buffer of its device does.
  DWORD status = 1;
  // The variable starts at 1, so a call that succeeds without writing it would be noticed.
  ASSERT_EQ(p1->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
  IDirectSoundBuffer* b = mono16({100, 100});
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  ASSERT_EQ(p1->GetStatus(&status), DS_OK);
  // The primary reports looping although the secondary was started to play once: its status tells
  // that the device is running, not how a buffer plays.
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

  // Secondary buffers take no format.
  EXPECT_EQ(b->SetFormat(&f), DSERR_INVALIDCALL);
  // The secondary buffer is still playing here, and it holds no reference on the primary that
  // would change these counts.
  EXPECT_EQ(p1->Release(), 1u);
  EXPECT_EQ(p2->Release(), 0u);
}

TEST_F(DirectSoundTest, VolumeAndPanScaleEachSide) {
  // 16000 on both sides at full volume; -600 is about half (10^-0.3).
  struct Case {
    LONG volume;
    LONG pan;
    int left;
    int right;
  } cases[] = {
      {0, 0, 16000, 16000},         {-10000, 0, 0, 0},           {0, DSBPAN_LEFT, 16000, 0},
      {0, DSBPAN_RIGHT, 0, 16000},  {-600, 0, 8019, 8019},       {0, 600, 8019, 16000},
      {0, -600, 16000, 8019},       {-600, -600, 8019, 4018},    {-2000, 2000, 159, 1600},
  };
  // Volume and pan are hundredths of a decibel, so a side is scaled by 10^(x / 2000). Positive pan
  // lowers the left side, negative the right, and both add to the volume: volume -600 with pan
  // -600 leaves the left at 8019 and puts the right at -1200, or 16000 * 10^-0.6, about 4019. The
  // 64 frames outlast the 4 that are pulled per case.
  IDirectSoundBuffer* b = mono16(std::vector<int>(64, 16000));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(b->SetPan(c.pan), DS_OK);
    // Sends the cursor back, since the buffer is still playing from the case before.
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    std::vector<std::int16_t> out = audio().pull(4);
    ASSERT_EQ(out.size(), 8u);
    // Index 6 and 7 are the left and right samples of the fourth frame. The tolerance of 2 absorbs
    // rounding in the gains.
    EXPECT_NEAR(out[6], c.left, 2);
    EXPECT_NEAR(out[7], c.right, 2);
    // 1 is not a volume or pan in the table, so an output left unwritten would fail the
    // comparison.
    LONG v = 1;
    LONG p = 1;
    EXPECT_EQ(b->GetVolume(&v), DS_OK);
    EXPECT_EQ(b->GetPan(&p), DS_OK);
    EXPECT_EQ(v, c.volume);
    EXPECT_EQ(p, c.pan);
  }
  // Volume runs from -10000 to 0, which means a buffer can be made quieter but not louder than its
  // samples; pan runs from -10000 to 10000.
  EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetPan(10001), DSERR_INVALIDPARAM);

  // Controls the buffer was not made with are refused.
  IDirectSoundBuffer* plain = mono16({1, 2}, 44100, 0);
  EXPECT_EQ(plain->SetVolume(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetPan(0), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetFrequency(22050), DSERR_CONTROLUNAVAIL);
}

TEST_F(DirectSoundTest, BuffersAddUpAndTheSumIsClamped) {
  // The sums are 60000, -60000 and 3000. Clamping has to follow the addition in a wider type: cut
  // to 16 bits, 60000 would wrap to -5536. The fourth frame lies past both buffers and is silent.
  IDirectSoundBuffer* a = mono16({30000, -30000, 1000});
  IDirectSoundBuffer* b = mono16({30000, -30000, 2000});
  a->Play(0, 0, 0);
  b->Play(0, 0, 0);
  std::vector<int> left = audio().pull_side(4, 0);
  EXPECT_EQ(left, (std::vector<int>{32767, -32768, 3000, 0}));
}

TEST_F(DirectSoundTest, FrequencyStepsThroughTheSamples) {
  // A ramp 0, 100, 200, ...: half the rate repeats each sample with a
  // midpoint between; double the rate skips every other one.
  std::vector<int> ramp;
  // Sixteen samples are enough for the fastest case: at 88200 Hz the cursor moves 2 samples a
  // frame and the sixth frame reads sample 10, well before the end.
  for (int i = 0; i < 16; ++i) ramp.push_back(i * 100);
  IDirectSoundBuffer* b = mono16(ramp);
  struct Case {
    DWORD frequency;
    std::vector<int> left;
  } cases[] = {
      {44100, {0, 100, 200, 300, 400, 500}},
      {22050, {0, 50, 100, 150, 200, 250}},
      {88200, {0, 200, 400, 600, 800, 1000}},
      {11025, {0, 25, 50, 75, 100, 125}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    // The step per output frame is frequency / 44100. At 11025 Hz it is 0.25, so the second frame
    // lies a quarter of the way from 0 to 100 and gives 25.
    ASSERT_EQ(b->SetFrequency(c.frequency), DS_OK);
    ASSERT_EQ(b->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(audio().pull_side(6, 0), c.left);
    // Ends the playback so that the next case is set up on a stopped buffer.
    b->Stop();
  }
  DWORD f = 0;
  // The last case left the buffer at 11025 Hz; this value brings back the rate of its own format.
  ASSERT_EQ(b->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  ASSERT_EQ(b->GetFrequency(&f), DS_OK);
  EXPECT_EQ(f, 44100u);
  // The accepted range is 100 to 200000, and these are the nearest values outside it.
  EXPECT_EQ(b->SetFrequency(99), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetFrequency(200001), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, EightBitStereoAndSixteenBitStereoKeepTheirSides) {
  // An 8-bit sample becomes (byte - 128) * 256, so 0xC0 gives 64 * 256 = 16384 and 0x00 gives the
  // lowest 16-bit value.
  IDirectSoundBuffer* b8 = buffer(pcm(2, 8, 44100), {0x80 + 64, 0x80 - 64, 0xFF, 0x00});
  b8->Play(0, 0, 0);
  std::vector<std::int16_t> out = audio().pull(2);
  EXPECT_EQ(out, (std::vector<std::int16_t>{16384, -16384, 127 * 256, -128 * 256}));
  b8->Stop();

  IDirectSoundBuffer* b16 = buffer(pcm(2, 16, 44100), {0x10, 0x27, 0xF0, 0xD8});  // 10000, -10000
  b16->Play(0, 0, 0);
  out = audio().pull(2);
  // The 4 bytes are one stereo frame, so the second pulled frame is silent on both sides.
  EXPECT_EQ(out, (std::vector<std::int16_t>{10000, -10000, 0, 0}));
}

TEST_F(DirectSoundTest, OncePlaysToTheEndAndRewindsLoopingRepeats) {
  IDirectSoundBuffer* b = mono16({1000, 2000, 3000, 4000});
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  // The pull runs two frames past the end. Playback stops inside that pull, the rest is silence,
  // and the cursor goes back to the start.
  EXPECT_EQ(audio().pull_side(6, 0), (std::vector<int>{1000, 2000, 3000, 4000, 0, 0}));
  DWORD status = 9;
  DWORD play = 9;
  ASSERT_EQ(b->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 0u);

  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Ten frames through a buffer of four are two rounds and two frames more, which leaves the
  // cursor at frame 2.
  EXPECT_EQ(audio().pull_side(10, 0), (std::vector<int>{1000, 2000, 3000, 4000, 1000, 2000, 3000, 4000, 1000, 2000}));
  ASSERT_EQ(b->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

  // Stop keeps the cursor (2 frames = 4 bytes in); Play goes on from there.
  ASSERT_EQ(b->Stop(), DS_OK);
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 4u);
  // A stopped buffer adds nothing to the mix and its cursor stands still, so the next Play still
  // begins with 3000.
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));
  // Playing without the flag also ends the earlier looping: the sound stops after 4000.
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(audio().pull_side(3, 0), (std::vector<int>{3000, 4000, 0}));
  // Positions are bytes and must lie below the size of 8, so the end of the buffer is not a
  // position.
  EXPECT_EQ(b->SetCurrentPosition(8), DSERR_INVALIDPARAM);
  // The first argument is reserved and has to be 0.
  EXPECT_EQ(b->Play(1, 0, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, LoopingPlayOnAPlayingBufferDoesNotRestartIt) {
  IDirectSoundBuffer* b = mono16({1000, 2000, 3000, 4000});
  b->Play(0, 0, 0);
  EXPECT_EQ(audio().pull_side(3, 0), (std::vector<int>{1000, 2000, 3000}));
  // On a buffer that is already playing, the call changes the mode and leaves the cursor at frame
  // 3. The next frames are therefore 4000 and, past the wrap, 1000 and 2000.
  b->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(audio().pull_side(3, 0), (std::vector<int>{4000, 1000, 2000}));
  // Ending exactly at the end of the buffer, the cursor is back at 0.
  EXPECT_EQ(audio().pull_side(2, 0), (std::vector<int>{3000, 4000}));
  DWORD play = 99;
  DWORD write = 99;
  ASSERT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
  // The wrap happens as soon as the last frame is consumed, so the position reads 0 and not 8, the
  // size.
  EXPECT_EQ(play, 0u);
  EXPECT_EQ(write, 0u);
}

TEST_F(DirectSoundTest, LockWrapsRoundTheEndIntoASecondPart) {
  // The rows follow from these 16 bytes: 8 bytes at offset 12 give the 4 up to the end and 4 from
  // the start. The whole buffer from offset 8 gives 8 and 8. An offset of 16, a length of 17 and a
  // length of 0 without the flag are refused.
  IDirectSoundBuffer* b = mono16(std::vector<int>(8, 0));  // 16 bytes
  struct Case {
    DWORD offset;
    DWORD bytes;
    DWORD flags;
    HRESULT expected;
    DWORD first_at;
    DWORD n1;
    bool second;
    DWORD n2;
  } cases[] = {
      {0, 16, 0, DS_OK, 0, 16, false, 0},
      {12, 8, 0, DS_OK, 12, 4, true, 4},
      {4, 4, 0, DS_OK, 4, 4, false, 0},
      {8, 0, DSBLOCK_ENTIREBUFFER, DS_OK, 8, 8, true, 8},
      {0, 0, 0, DSERR_INVALIDPARAM, 0, 0, false, 0},
      {16, 4, 0, DSERR_INVALIDPARAM, 0, 0, false, 0},
      {0, 17, 0, DSERR_INVALIDPARAM, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << "+" << c.bytes);
    void* p1 = nullptr;
    void* p2 = nullptr;
    // Neither size starts at 0, so the rows without a second part show that the call sets n2 to 0.
    DWORD n1 = 99;
    DWORD n2 = 99;
    ASSERT_EQ(b->Lock(c.offset, c.bytes, &p1, &n1, &p2, &n2, c.flags), c.expected);
    if (c.expected != DS_OK) continue;
    void* base = nullptr;
    DWORD all = 0;
    // Taken while the first lock is still held, to learn where the buffer begins; overlapping
    // locks are allowed.
    ASSERT_EQ(b->Lock(0, 16, &base, &all, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(static_cast<std::uint8_t*>(p1) - static_cast<std::uint8_t*>(base), c.first_at);
    EXPECT_EQ(n1, c.n1);
    EXPECT_EQ(p2 != nullptr, c.second);
    if (c.second) {
      // The second part starts at the first byte of the buffer, whatever the offset was.
      EXPECT_EQ(p2, base);
    }
    EXPECT_EQ(n2, c.n2);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    b->Unlock(base, all, nullptr, 0);
  }

  // What is written through the two parts is what plays.
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0;
  DWORD n2 = 0;
  // On a stopped buffer the write cursor stands with the play cursor, so this makes the next lock
  // start at byte 12 and wrap.
  ASSERT_EQ(b->SetCurrentPosition(12), DS_OK);
  // The offset of 0 is ignored under this flag. The 8 bytes are split into 4 at the end and 4 at
  // the start.
  ASSERT_EQ(b->Lock(0, 8, &p1, &n1, &p2, &n2, DSBLOCK_FROMWRITECURSOR), DS_OK);
  const std::int16_t tail[2] = {700, 800};
  const std::int16_t head[2] = {100, 200};
  std::memcpy(p1, tail, n1);
  std::memcpy(p2, head, n2);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  // Back from byte 12 to the start, so that the pull reads the whole buffer in order: head first,
  // tail last.
  b->SetCurrentPosition(0);
  b->Play(0, 0, 0);
  EXPECT_EQ(audio().pull_side(8, 0), (std::vector<int>{100, 200, 0, 0, 0, 0, 700, 800}));

  // Pointers that are not the buffer's are refused.
  std::int16_t elsewhere[4] = {};
  EXPECT_EQ(b->Unlock(elsewhere, 8, nullptr, 0), DSERR_INVALIDPARAM);
  // The pointer is right this time, but 64 bytes reach beyond the 16 of the buffer.
  EXPECT_EQ(b->Unlock(p1, 64, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, ReleasingTheDeviceStopsItsBuffers) {
  IDirectSoundBuffer* b = mono16({500, 500, 500, 500});
  b->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{500}));
  // The count of 2 shows that the buffer began with a single reference, the one TearDown will
  // drop.
  EXPECT_EQ(b->AddRef(), 2u);
  EXPECT_EQ(b->Release(), 1u);
  // The device goes away although a buffer still exists: buffers hold no reference on it.
  EXPECT_EQ(ds_->Release(), 0u);
  ds_ = nullptr;
  // The buffer was looping and would sound for ever if the device's release did not take it out of
  // the mix.
  EXPECT_EQ(audio().pull_side(2, 0), (std::vector<int>{0, 0}));
  DWORD status = 0;
  // The buffer object outlives its device and can still be called, but its calls now fail.
  EXPECT_EQ(b->GetStatus(&status), DSERR_INVALIDCALL);
  EXPECT_EQ(b->Play(0, 0, 0), DSERR_INVALIDCALL);
  // The fixture's Release of the buffer still works.
}

TEST_F(DirectSoundTest, ChangesHoldTheAudioCallbackOff) {
  IDirectSoundBuffer* b = mono16({1, 2});
  // Making and filling the buffer may lock as well, so the count is taken after that and compared
  // by difference.
  const int before = audio().locks();
  b->Play(0, 0, 0);
  b->SetVolume(-100);
  b->Stop();
  // Three changes need at least three locks; more are accepted, since how often a call locks is
  // its own affair.
  EXPECT_GE(audio().locks() - before, 3);
}

TEST_F(SoundTest, HeadlessSinkPullsTheMixAndCanHaveNoDevice) {
  // The mixer has to let go of the fake device before another front end takes its place.
  platform::audio::Mixer::get().reset();
  platform::HeadlessBackend& h = platform::install_headless();
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  EXPECT_TRUE(h.audio_open());
  EXPECT_EQ(h.audio_rate(), 44100);
  EXPECT_EQ(h.audio_channels(), 2);
  ASSERT_EQ(ds->SetCooperativeLevel(kWindow, DSSCL_NORMAL), DS_OK);
  WAVEFORMATEX f = pcm(1, 16, 44100);
  // The 4 bytes hold two mono frames. The pan flag is needed, or SetPan would be refused and the
  // sound would stay on both sides.
  DSBUFFERDESC d{sizeof(DSBUFFERDESC), DSBCAPS_CTRLPAN, 4, 0, &f};
  IDirectSoundBuffer* b = nullptr;
  ASSERT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
  void* p = nullptr;
  DWORD n = 0;
  ASSERT_EQ(b->Lock(0, 4, &p, &n, nullptr, nullptr, 0), DS_OK);
  const std::int16_t s[2] = {1234, -1234};
  std::memcpy(p, s, 4);
  b->Unlock(p, n, nullptr, 0);
  b->SetPan(DSBPAN_RIGHT);
  b->Play(0, 0, DSBPLAY_LOOPING);
  // A depth of 0 means that the locks taken so far have been given back.
  EXPECT_EQ(h.audio_lock_depth(), 0);
  // Panned fully right, the left side is silent; the third frame is the first one again after the
  // loop.
  EXPECT_EQ(h.pull_audio(3), (std::vector<std::int16_t>{0, 1234, 0, -1234, 0, 1234}));
  b->Release();
  ds->Release();

  platform::audio::Mixer::get().reset();
  platform::HeadlessBackend& silent = platform::install_headless();
  // Set before DirectSoundCreate, which is where the device gets opened.
  silent.set_audio_available(false);
  ds = nullptr;
  EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(ds, nullptr);
  std::string wave = testsupport::level_wave(100, 4);
  // The wave player needs the same device and fails along with DirectSound.
  EXPECT_FALSE(sndPlaySoundA(wave.data(), SND_MEMORY | SND_ASYNC));
  // The fixture's TearDown does not choose a clock, so the real one is selected here for the tests
  // that follow.
  platform::use_real_clock();
}
