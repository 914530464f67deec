// The one-channel wave player and its checks of wave images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dsound.h"
#include "platform/host.h"
#include "platform/win32.h"
#include "platform_snd/fake_audio.h"
#include "platform_snd/sound_fixture.h"
#include "support/temp_program.h"

using testsupport::level_wave;
using testsupport::wave_bytes;

namespace {

// The image in a heap block of exactly its own size, so that reading past it
// is caught by the address sanitizer.
struct Image {
  // A std::string keeps a zero byte behind its contents, which would let a read of one byte too
  // many pass unnoticed; the vector's block has no such byte.
  explicit Image(const std::string& bytes) : data(bytes.begin(), bytes.end()) {}
  // Points into `data`, so it is valid while this object lives.
  const char* get() const { return reinterpret_cast<const char*>(data.data()); }
  std::vector<std::uint8_t> data;
};

// Four bytes, lowest first, as RIFF sizes are stored: 17 becomes 11 00 00 00 in hex.
std::string u32le(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

TEST_F(SoundTest, MemoryImagesAreCheckedBeforeTheyPlay) {
  // Eight 16-bit samples are 16 data bytes, so the image is 44 + 16 = 60 bytes long.
  const std::string good = level_wave(1000, 8);
  // Overwrites as many bytes as it is given, so the length and the other offsets stay put. In this
  // layout 4 is the RIFF size, 16 the format size, 20 the tag, 22 the channels, 24 the rate, 32
  // the block align and 40 the data size.
  auto patched = [&](std::size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The sizes probe both edges and overflow. A data size of 17 is one more than there is, and 44 +
  // 0xFFFFFFF0 wraps to 28 in 32 bits, which would look as if it fitted. A RIFF size counts from
  // byte 8, so 38 ends the image at byte 46 while its data runs to 60. The LIST chunk has 3 bytes
  // and a pad byte, since chunks start at even offsets.
  struct Case {
    const char* what;
    std::string image;
    BOOL expected;
  } cases[] = {
      {"canonical", good, TRUE},
      {"a chunk before the data", wave_bytes(1, 16, 44100, {5, 5}, "LIST" + u32le(3) + "abc" + std::string(1, '\0')),
       TRUE},
      {"not RIFF", patched(0, "RIFX"), FALSE},
      {"not WAVE", patched(8, "AVI "), FALSE},
      {"data chunk longer than the image", patched(40, u32le(17)), FALSE},
      {"data chunk size huge", patched(40, u32le(0xFFFFFFF0u)), FALSE},
      {"format chunk of 8 bytes", patched(16, u32le(8)), FALSE},
      {"format chunk past the end", patched(16, u32le(0x7FFFFFFF)), FALSE},
      {"not PCM", patched(20, std::string("\x02\x00", 2)), FALSE},
      {"24-bit", wave_bytes(1, 24, 44100, {}), FALSE},
      {"three channels", patched(22, std::string("\x03\x00", 2)), FALSE},
      {"block align wrong", patched(32, std::string("\x04\x00", 2)), FALSE},
      {"rate zero", patched(24, u32le(0)), FALSE},
      {"no data chunk", patched(36, "junk"), FALSE},
      {"RIFF size ends inside the data header", patched(4, u32le(38)), FALSE},
      {"RIFF size ends before the format", patched(4, u32le(4)), FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image img(c.image);
    EXPECT_EQ(sndPlaySoundA(img.get(), SND_MEMORY | SND_ASYNC | SND_NODEFAULT), c.expected);
    // One frame leaves the accepted sounds unfinished, so the first refused image also has to
    // silence what was playing before it.
    std::vector<int> left = audio().pull_side(1, 0);
    if (c.expected) {
      EXPECT_NE(left[0], 0);
    } else {
      EXPECT_EQ(left, std::vector<int>{0});
    }
  }
  // A data chunk put before its format is refused too.
  std::string data_first = "RIFF" + u32le(4 + 8 + 2 + 24) + "WAVEdata" + u32le(2) + std::string(2, '\x10') +
                           good.substr(12, 24);
  // The RIFF size is correct: 4 for WAVE, 8 + 2 for the data chunk and 24 for the format chunk
  // taken from the good image. The order of the chunks is what gets it refused.
  Image img(data_first);
  EXPECT_FALSE(PlaySoundA(img.get(), nullptr, SND_MEMORY | SND_ASYNC));
}

TEST_F(SoundTest, ANewSoundStopsThePreviousOneOnTheOneChannel) {
  // Two levels that tell the sounds apart: 1000 and 2000 for the single ones, while a mix of both
  // would read 3000.
  Image a(level_wave(1000, 4));
  Image b(level_wave(2000, 3));
  ASSERT_TRUE(PlaySoundA(a.get(), nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP));
  EXPECT_EQ(audio().pull_side(6, 0), (std::vector<int>(6, 1000)));  // loops past its 4 frames
  // The looping sound is cut off at once and does not come back when the shorter one ends; silence
  // follows.
  ASSERT_TRUE(PlaySoundA(b.get(), nullptr, SND_MEMORY | SND_ASYNC));
  EXPECT_EQ(audio().pull_side(5, 0), (std::vector<int>{2000, 2000, 2000, 0, 0}));

  // A refused sound stops the previous one as well; a null sound only stops.
  ASSERT_TRUE(PlaySoundA(a.get(), nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP));
  // The result is FALSE, yet the looping sound is gone, so a caller cannot count on a failed call
  // leaving the channel as it was.
  EXPECT_FALSE(PlaySoundA("missing.wav", nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));
  ASSERT_TRUE(PlaySoundA(a.get(), nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP));
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, SND_PURGE));
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));
  ASSERT_TRUE(sndPlaySoundA(a.get(), SND_MEMORY | SND_ASYNC | SND_LOOP));
  // For sndPlaySoundA a null sound is enough to stop the channel; no purge flag is needed.
  EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));

  // Looping needs SND_ASYNC.
  EXPECT_FALSE(PlaySoundA(a.get(), nullptr, SND_MEMORY | SND_LOOP));
}

TEST_F(SoundTest, MemoryImageIsCopiedSoTheCallerMayFreeIt) {
  // A constant level keeps the result simple at half the output rate: the points between two
  // samples are 1500 as well, and four samples give eight frames.
  auto* img = new Image(level_wave(1500, 4, 22050));
  ASSERT_TRUE(sndPlaySoundA(img->get(), SND_MEMORY | SND_ASYNC));
  // Freed before a frame is pulled, so a player that still read the caller's memory would be
  // caught by the address sanitizer.
  delete img;
  // 22050 Hz plays each sample for two output frames.
  EXPECT_EQ(audio().pull_side(9, 0), (std::vector<int>{1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 0}));
}

TEST_F(SoundTest, FilesPlayByNameInAnyCaseAndSeparator) {
  testsupport::TempProgram prog;
  prog.write("wave/Tone.wav", level_wave(-3000, 2));
  // The whole image is 44 + 4 = 48 bytes. Cut to 40, it ends after the word "data" and lacks the
  // chunk's size, while the RIFF size still promises 48.
  prog.write("wave/short.wav", level_wave(-3000, 2).substr(0, 40));
  // The name differs from the stored one in the case of both parts and in its separator.
  EXPECT_TRUE(PlaySoundA("WAVE\\tone.WAV", nullptr, SND_FILENAME | SND_ASYNC));
  // Reads the right side, which shows that a mono wave goes to both.
  EXPECT_EQ(audio().pull_side(3, 1), (std::vector<int>{-3000, -3000, 0}));
  // Without SND_MEMORY the pointer is taken as a file name, also without SND_FILENAME.
  EXPECT_TRUE(sndPlaySoundA("wave/tone.wav", SND_ASYNC | SND_NODEFAULT));
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{-3000}));
  // A file cut short of its RIFF size is refused.
  EXPECT_FALSE(PlaySoundA("wave\\short.wav", nullptr, SND_FILENAME | SND_ASYNC));
  EXPECT_FALSE(PlaySoundA("wave\\none.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
}

TEST_F(SoundTest, SyncPlayReturnsWhenTheSoundHasEnded) {
  // Nothing pulls frames here: the wait ends by the clock, which the
  // virtual clock moves at once.
  platform::use_virtual_clock(1000, 1);
  // 4410 frames at 44100 Hz.
  Image a(level_wave(1000, 4410));  // 100 ms
  // Read after the virtual clock is set, so that both readings come from the same clock.
  const std::uint32_t start = platform::clock_now();
  EXPECT_TRUE(PlaySoundA(a.get(), nullptr, SND_MEMORY | SND_SYNC));
  // The unsigned difference stays right even if the clock wraps in between.
  EXPECT_GE(platform::clock_now() - start, 100u);
  // None of the frames had been pulled, yet the sound is off the channel once the call returns.
  EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));
  // TearDown leaves the clock alone, so the test puts the real one back itself.
  platform::use_real_clock();
}

TEST_F(SoundTest, NoSoundDeviceRefusesEverySound) {
  // Replaces the working front end that SetUp installed.
  install(false);
  Image a(level_wave(1000, 4));
  EXPECT_FALSE(sndPlaySoundA(a.get(), SND_MEMORY | SND_ASYNC));
  // Stopping needs no device, so it succeeds where playing fails.
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, SND_PURGE));
}

TEST_F(SoundTest, WaveChannelMixesWithTheBuffers) {
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  ds->SetCooperativeLevel(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(1)), DSSCL_NORMAL);
  // Filled in field order: the byte rate 88200 is 44100 * 2, followed by a block of 2, 16 bits and
  // no extra bytes.
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
  // No control flags, since neither volume nor pan is touched; 8 bytes are four mono frames.
  DSBUFFERDESC d{sizeof(DSBUFFERDESC), 0, 8, 0, &f};
  IDirectSoundBuffer* b = nullptr;
  ASSERT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
  void* p = nullptr;
  DWORD n = 0;
  b->Lock(0, 8, &p, &n, nullptr, nullptr, 0);
  const std::int16_t s[4] = {100, 100, 100, 100};
  std::memcpy(p, s, 8);
  b->Unlock(p, n, nullptr, 0);
  b->Play(0, 0, DSBPLAY_LOOPING);
  Image a(level_wave(1000, 2));
  ASSERT_TRUE(PlaySoundA(a.get(), nullptr, SND_MEMORY | SND_ASYNC));
  // Two frames of 1000 + 100, then the buffer alone: the wave player replaces its own sound but
  // leaves the DirectSound buffers running, and the end of the wave does not stop them.
  EXPECT_EQ(audio().pull_side(3, 0), (std::vector<int>{1100, 1100, 100}));
  // This test does not use the DirectSound fixture, so it releases the buffer and the device by
  // hand, the buffer first.
  b->Release();
  ds->Release();
}
