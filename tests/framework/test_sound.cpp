// Wave sounds, the sound manager and joined voice clips.
#include <gtest/gtest.h>

#include <climits>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kv_error.h"
#include "kv_sound.h"
#include "platform/host.h"
#include "platform_snd/fake_audio.h"
#include "platform_snd/sound_fixture.h"
#include "res_path.h"
#include "sound_mgr.h"
#include "support/temp_program.h"
#include "wav_join.h"

using testsupport::level_wave;
using testsupport::TempProgram;
using testsupport::wave_bytes;

namespace {

const HWND kMain = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x51000007));

// The two texts tell two start-up failures apart: the first is shown when dsound.dll cannot be
// loaded and PlaySound takes over, the second when the module is there but its device fails and
// sound is switched off.
const char* const kDsoundFailText = "DirectSoundでエラーが発生しました";
const char* const kDsoundInitText = "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません";

// Low byte first, as RIFF sizes are stored: u32le(3) gives the bytes 3, 0, 0, 0.
std::string u32le(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// ramp(4, 100) gives 100, 200, 300, 400. Distinct samples show where playback stands, and starting
// at one step keeps 0 free to mean silence.
std::vector<int> ramp(int n, int step) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i * step);
  return v;
}

// A throw-away program folder with its folders set up, on a fake device.
class FrameworkSoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    prog_folder_init();
    second_folder_init();
    platform::message_box_log_clear();
    platform::debug_log_clear();
  }
  void TearDown() override {
    // The manager is a global and would otherwise carry its player into the next test. It is
    // released before the base class tears down its part.
    g_sound_mgr.Release();
    platform::set_module_available("dsound.dll", true);
    SoundTest::TearDown();
    g_prog_folder[0] = 0;
    g_second_folder[0] = 0;
  }
  // The game path of a file below the program folder.
  std::string path(const std::string& rel) const { return std::string(g_prog_folder) + rel; }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const auto& r : platform::message_box_log()) out.push_back(r.text);
    return out;
  }

  TempProgram prog_;
};

// Runs f and gives the code of the error it throws, or -1 if it throws nothing. The errors are
// thrown as pointers to heap objects, so the catcher deletes them. An exception of another type
// passes through and fails the test.
template <class E, class F>
int thrown(F&& f, std::string* caption = nullptr) {
  try {
    f();
  } catch (E* e) {
    int code = e->GetCode();
    // The text is copied before the delete, since the pointer from GetCaption may not outlive the
    // error object. A null caption becomes an empty string.
    if (caption) *caption = e->GetCaption() ? e->GetCaption() : "";
    delete e;
    return code;
  }
  return -1;
}

}  // namespace

// ---- wave files ---------------------------------------------------------------

TEST_F(FrameworkSoundTest, WaveFindsItsFormatAndData) {
  // A padded odd-sized chunk between the format and the data is stepped over.
  prog_.write("a.wav", wave_bytes(2, 16, 22050, {1, 2, 3, 4}, "LIST" + u32le(3) + "abc" + std::string(1, '\0')));
  kvCWave w(path("a.wav").c_str());
  EXPECT_EQ(w.GetFormat()->nSamplesPerSec, 22050u);
  EXPECT_EQ(w.GetFormat()->nChannels, 2);
  // Four 16-bit samples make 8 bytes, so byte 4 is the low byte of the third sample, 3.
  EXPECT_EQ(w.GetDataSize(), 8u);
  std::uint8_t data[8] = {};
  w.ReadData(data, 0, 8);
  EXPECT_EQ(data[4], 3);
  std::uint8_t tail[3] = {};
  w.ReadData(tail, 5, 3);
  EXPECT_EQ(tail[0], data[5]);
  // Offset 5 plus 3 bytes ends exactly at 8 and is allowed; 6 plus 3 would end at 9, past the
  // data, and throws.
  EXPECT_EQ(thrown<kvCFileError>([&] { w.ReadData(tail, 6, 3); }), kvCFileError::kRead);
}

TEST_F(FrameworkSoundTest, MalformedWavesAreRefusedWithAReadError) {
  const std::string good = level_wave(100, 4);
  // Overwrites bytes in a copy without changing its length. In this layout offset 0 holds RIFF, 8
  // WAVE, 12 the id of the format chunk, 16 its size and 36 the id of the data chunk.
  auto patched = [&](std::size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than the format", good.substr(0, 30)},
      {"not RIFF", patched(0, "JUNK")},
      {"not WAVE", patched(8, "WAVX")},
      {"no format chunk first", patched(12, "LIST")},
      {"format size past the end", patched(16, u32le(1000))},
      {"data chunk cut short", good.substr(0, good.size() - 1)},
      {"no data chunk", patched(36, "fact")},
      {"header of the next chunk cut", good.substr(0, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prog_.write("bad.wav", c.bytes);
    std::string caption;
    EXPECT_EQ(thrown<kvCFileError>([&] { kvCWave w(path("bad.wav").c_str()); }, &caption), kvCFileError::kRead);
    EXPECT_EQ(caption, path("bad.wav"));
  }
  EXPECT_EQ(thrown<kvCFileError>([&] { kvCWave w(path("none.wav").c_str()); }), kvCFileError::kOpen);
}

// ---- the player with DirectSound ------------------------------------------------

TEST_F(FrameworkSoundTest, DevicePlaysByIdAndMode) {
  prog_.write("r.wav", wave_bytes(1, 16, 44100, ramp(4, 100)));
  {
    kvCSound s(kMain);
    ASSERT_TRUE(s.HasDevice());
    EXPECT_TRUE(platform::message_box_log().empty());
    EXPECT_EQ(kvCDirectSound::LiveCount(), 1);
    ASSERT_EQ(s.Register(path("r.wav").c_str(), 7), 0);

    EXPECT_EQ(s.Play(7, kSoundOnce), DS_OK);
    // pull_side takes samples out of the mix and so moves playback on: after two of the four
    // samples the position is 2, and the next play without rewinding continues with 300.
    EXPECT_EQ(audio().pull_side(2, 0), (std::vector<int>{100, 200}));
    // Once again: stopped and played on from where it stood.
    s.Play(7, kSoundOnce);
    EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{300}));
    // Rewound: from the start.
    s.Play(7, kSoundRewindOnce);
    EXPECT_EQ(audio().pull_side(3, 0), (std::vector<int>{100, 200, 300}));
    // Looping takes over a sound playing once without restarting it.
    s.Play(7, kSoundLoop);
    EXPECT_EQ(audio().pull_side(5, 0), (std::vector<int>{400, 100, 200, 300, 400}));
    s.Play(7, kSoundStop);
    EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));

    // Quieter by 20 dB: a tenth.
    EXPECT_EQ(s.SetVolume(7, -2000), DS_OK);
    s.Play(7, kSoundRewindOnce);
    // Volume is in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, so 100 and 200 come
    // out as 10 and 20.
    EXPECT_EQ(audio().pull_side(2, 0), (std::vector<int>{10, 20}));

    // Ids that are not registered change nothing.
    EXPECT_EQ(s.Play(8, kSoundOnce), -1);
    EXPECT_EQ(s.SetVolume(8, 0), -1);
    EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{30}));

    s.Unregister(7);
    EXPECT_EQ(audio().pull_side(1, 0), (std::vector<int>{0}));
    EXPECT_EQ(s.Play(7, kSoundOnce), -1);
  }
  EXPECT_EQ(kvCDirectSound::LiveCount(), 0);
}

TEST_F(FrameworkSoundTest, DeviceLoadFailuresReachTheCallerAndRegisterNothing) {
  prog_.write("b24.wav", wave_bytes(1, 24, 44100, {0, 0, 0}));
  prog_.write("cut.wav", level_wave(5, 8).substr(0, 50));
  kvCSound s(kMain);
  ASSERT_TRUE(s.HasDevice());
  EXPECT_EQ(thrown<kvCFileError>([&] { s.Register(path("none.wav").c_str(), 1); }), kvCFileError::kOpen);
  EXPECT_EQ(thrown<kvCFileError>([&] { s.Register(path("cut.wav").c_str(), 1); }), kvCFileError::kRead);
  // This file parses as a wave; the refusal comes from the DirectSound side, hence the other error
  // type.
  EXPECT_EQ(thrown<kvCDirectSoundError>([&] { s.Register(path("b24.wav").c_str(), 1); }), 4);
  EXPECT_EQ(s.Play(1, kSoundOnce), -1);
}

// ---- the fallbacks --------------------------------------------------------------

TEST_F(FrameworkSoundTest, WithoutDsoundTheFilesPlayThroughPlaySound) {
  prog_.write("loop.wav", level_wave(1200, 3));
  // Has to come before the player is made, as its constructor picks between DirectSound and
  // PlaySound.
  platform::set_module_available("dsound.dll", false);
  kvCSound s(kMain);
  EXPECT_FALSE(s.HasDevice());
  EXPECT_FALSE(s.IsDisabled());
  ASSERT_EQ(box_texts(), std::vector<std::string>{kDsoundFailText});
  EXPECT_EQ(platform::message_box_log()[0].owner, kMain);
  EXPECT_EQ(kvCDirectSound::LiveCount(), 0);

  ASSERT_EQ(s.Register(path("loop.wav").c_str(), 3), 0);
  EXPECT_EQ(s.Play(3, kSoundLoop), 0);
  EXPECT_EQ(audio().pull_side(7, 0), std::vector<int>(7, 1200));  // longer than the file
  EXPECT_EQ(s.Play(4, kSoundOnce), -1);
  EXPECT_EQ(s.SetVolume(3, -5000), 0);  // no effect without the device
  EXPECT_EQ(audio().pull_side(1, 0), std::vector<int>{1200});

  // Stopping one id stops whatever the program plays on its wave channel.
  std::string other = level_wave(-700, 50);
  // SND_ASYNC with SND_MEMORY plays from the caller's memory, so the string has to stay alive
  // until the sound is stopped or replaced.
  ASSERT_TRUE(sndPlaySoundA(other.data(), SND_MEMORY | SND_ASYNC));
  EXPECT_EQ(audio().pull_side(1, 0), std::vector<int>{-700});
  s.Play(3, kSoundStop);
  EXPECT_EQ(audio().pull_side(1, 0), std::vector<int>{0});

  s.Play(3, kSoundOnce);
  EXPECT_EQ(audio().pull_side(4, 0), (std::vector<int>{1200, 1200, 1200, 0}));
  s.Unregister(3);
  EXPECT_EQ(s.Play(3, kSoundOnce), -1);
}

TEST_F(FrameworkSoundTest, FailingDirectSoundKeepsTheProgramSilent) {
  install(false);  // dsound.dll is there, the device is not
  prog_.write("a.wav", level_wave(900, 8));
  kvCSound s(kMain);
  EXPECT_FALSE(s.HasDevice());
  EXPECT_TRUE(s.IsDisabled());
  EXPECT_EQ(box_texts(), std::vector<std::string>{kDsoundInitText});
  EXPECT_EQ(kvCDirectSound::LiveCount(), 0);
  // The 1 sets this apart from a real registration, which gives 0. The later calls return 0 and
  // not -1, even for an id that is not registered, so callers need no special handling when the
  // program is silent.
  EXPECT_EQ(s.Register(path("a.wav").c_str(), 1), 1);
  EXPECT_EQ(s.Play(1, kSoundLoop), 0);
  s.Unregister(1);
  EXPECT_EQ(s.SetVolume(-1, -100), 0);
}

TEST_F(FrameworkSoundTest, ADeviceWithoutTheModuleLeavesNoCountBehind) {
  platform::set_module_available("dsound.dll", false);
  EXPECT_EQ(thrown<kvCDirectSoundError>([] { kvCDirectSound d; }), 5);
  // A constructor that throws gets no destructor call, so it must not leave its own increment in
  // the count.
  EXPECT_EQ(kvCDirectSound::LiveCount(), 0);
  platform::set_module_available("dsound.dll", true);
  kvCDirectSound d;
  EXPECT_EQ(kvCDirectSound::LiveCount(), 1);
  d.Init(kMain);
  // Init again starts afresh.
  d.Init(kMain);
  EXPECT_EQ(kvCDirectSound::LiveCount(), 1);
}

// ---- the sound manager ------------------------------------------------------------

class SoundMgrTest : public FrameworkSoundTest {
 protected:
  void SetUp() override {
    FrameworkSoundTest::SetUp();
    // The level tells the files apart: a pulled sample of 1000 means bgm01, 2000 means bgm02, and
    // id * 10 an effect, such as 250 for 25.
    prog_.write("wave/bgm01.wav", level_wave(1000, 8));
    prog_.write("wave/bgm02.wav", level_wave(2000, 8));
    for (int id = ClsSoundMgr::kFirstEffect; id <= ClsSoundMgr::kLastEffect; ++id)
      prog_.write(std::string("wave/") + ClsSoundMgr::FileOf(id), level_wave(id * 10, 2));
    ASSERT_TRUE(g_sound_mgr.Init(kMain));
    ASSERT_TRUE(g_sound_mgr.Player()->HasDevice());
  }
  int now() { return audio().pull_side(1, 0)[0]; }
};

// An id without a track gives an empty string rather than null. The table checks this at 17 and
// 24, between the music and the effects, and at -1 and 36, beyond both ends.
TEST(SoundMgr, TrackTableNamesTheFiles) {
  struct Case {
    int id;
    const char* file;
  } cases[] = {{0, "bgm01.wav"},    {7, "bgm08.wav"},     {8, "Abtl_jpn.wav"}, {13, "Sbtl_usa.wav"},
               {16, "Narabgm.wav"}, {17, ""},             {24, ""},            {25, "mv4_se01.wav"},
               {31, "mv4_se07.wav"}, {32, "mv4_seb01.wav"}, {35, "mv4_seb04.wav"}, {36, ""}, {-1, ""}};
  for (const Case& c : cases) EXPECT_STREQ(ClsSoundMgr::FileOf(c.id), c.file) << c.id;
}

TEST_F(SoundMgrTest, PlayBgmKeepsOneTrackAndNeverReloadsTheCurrentOne) {
  EXPECT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), 0);
  EXPECT_EQ(audio().pull_side(20, 0), std::vector<int>(20, 1000));
  // The same track again: not reloaded (its file is gone) and not restarted.
  prog_.write("wave/bgm01.wav", "");
  // Emptying the file would turn a reload into a read error with a message box, so an empty box
  // log proves that the loaded copy was kept.
  EXPECT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  EXPECT_TRUE(platform::message_box_log().empty());
  EXPECT_EQ(now(), 1000);

  EXPECT_TRUE(g_sound_mgr.PlayBgm(1, 0));
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), 1);
  // The 0 plays the track once: 8 samples of 2000, then silence. Track 0 was looping until then
  // and adds nothing to the mix, so it was dropped.
  EXPECT_EQ(audio().pull_side(9, 0), (std::vector<int>{2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 0}));

  g_sound_mgr.StopBgm();
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
}

TEST_F(SoundMgrTest, StopAndPlayLoop) {
  ASSERT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  // Stopping the current track keeps it loaded and current ...
  g_sound_mgr.Stop(0);
  EXPECT_EQ(now(), 0);
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), 0);
  // ... and PlayLoop plays it again without reading its file.
  prog_.write("wave/bgm01.wav", "");
  g_sound_mgr.PlayLoop(0);
  EXPECT_EQ(audio().pull_side(12, 0), std::vector<int>(12, 1000));

  // Stopping any other id unloads the current track.
  g_sound_mgr.Stop(30);
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
  EXPECT_EQ(now(), 0);
  // PlayLoop of a track that is not current starts it looping.
  g_sound_mgr.PlayLoop(1);
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), 1);
  EXPECT_EQ(audio().pull_side(12, 0), std::vector<int>(12, 2000));
}

TEST_F(SoundMgrTest, TracksThatCannotLoadLeaveNoMusicCurrent) {
  ASSERT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  // No file: reported once, the old track is gone, none is current.
  EXPECT_FALSE(g_sound_mgr.PlayBgm(3, 1));
  EXPECT_EQ(box_texts(), std::vector<std::string>{"ファイルのオープンに失敗しました"});
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
  EXPECT_EQ(now(), 0);
  // A corrupt file likewise.
  prog_.write("wave/bgm05.wav", "RIFF");
  EXPECT_FALSE(g_sound_mgr.PlayBgm(4, 1));
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
  // The log is not cleared in between, so 2 means one box for each of the two failures.
  EXPECT_EQ(platform::message_box_log().size(), 2u);
  // Ids without a file: silently nothing.
  platform::message_box_log_clear();
  // Starts a good track again so that the calls below have something to drop: an id without a file
  // ends the music without a message.
  ASSERT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  EXPECT_FALSE(g_sound_mgr.PlayBgm(20, 1));
  EXPECT_FALSE(g_sound_mgr.PlayBgm(99, 1));
  EXPECT_TRUE(platform::message_box_log().empty());
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
  // And the next good track plays.
  EXPECT_TRUE(g_sound_mgr.PlayBgm(1, 1));
  EXPECT_EQ(now(), 2000);
}

TEST_F(SoundMgrTest, EffectsLoadTogetherAndFreeTogether) {
  ASSERT_TRUE(g_sound_mgr.LoadEffects());
  for (int id : {25, 31, 35}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(g_sound_mgr.PlayEffect(id, 0));
    EXPECT_EQ(audio().pull_side(3, 0), (std::vector<int>{id * 10, id * 10, 0}));
  }
  g_sound_mgr.FreeEffects();
  EXPECT_FALSE(g_sound_mgr.Play(25, 0));

  // A missing effect is reported; the others still load.
  std::remove((prog_.dir() + "wave/mv4_se03.wav").c_str());
  // LoadEffects goes on after a failure and still answers false. mv4_se03.wav belongs to id 27,
  // which is why 26 plays and 27 does not.
  EXPECT_FALSE(g_sound_mgr.LoadEffects());
  EXPECT_EQ(platform::message_box_log().size(), 1u);
  EXPECT_TRUE(g_sound_mgr.Play(26, 1));
  EXPECT_FALSE(g_sound_mgr.Play(27, 1));
}

TEST_F(SoundMgrTest, SetVolumeLowersTheMusic) {
  ASSERT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  EXPECT_EQ(g_sound_mgr.SetVolume(-1, -1000), DS_OK);
  // A factor of about 0.316 turns 1000 into 316; the margin of 1 allows for rounding.
  EXPECT_NEAR(now(), 316, 1);  // -10 dB
}

TEST_F(SoundMgrTest, AfterReleaseEveryCallIsIgnoredUntilInit) {
  ASSERT_TRUE(g_sound_mgr.PlayBgm(0, 1));
  g_sound_mgr.Release();
  EXPECT_FALSE(g_sound_mgr.IsReady());
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);
  EXPECT_EQ(now(), 0);
  EXPECT_EQ(kvCDirectSound::LiveCount(), 0);
  EXPECT_FALSE(g_sound_mgr.PlayBgm(1, 1));
  EXPECT_FALSE(g_sound_mgr.LoadEffects());
  EXPECT_FALSE(g_sound_mgr.Play(25, 0));
  EXPECT_EQ(g_sound_mgr.SetVolume(-1, 0), 0);
  g_sound_mgr.Stop(0);
  g_sound_mgr.PlayLoop(0);
  g_sound_mgr.FreeEffects();
  // Releasing twice must do nothing, and the fixture relies on it: its TearDown releases the
  // manager again after this test.
  g_sound_mgr.Release();
  EXPECT_EQ(now(), 0);
  EXPECT_EQ(g_sound_mgr.CurrentBgm(), -1);

  ASSERT_TRUE(g_sound_mgr.Init(kMain));
  EXPECT_TRUE(g_sound_mgr.PlayBgm(1, 1));
  EXPECT_EQ(now(), 2000);
}

TEST_F(FrameworkSoundTest, SoundManagerStartsAlsoWhenSoundIsOff) {
  install(false);
  EXPECT_TRUE(g_sound_mgr.Init(kMain));
  EXPECT_TRUE(g_sound_mgr.IsReady());
  EXPECT_TRUE(g_sound_mgr.Player()->IsDisabled());
  // bgm01.wav does not exist in this test, yet PlayBgm succeeds and no file error is shown,
  // because the disabled player does not open the file.
  EXPECT_TRUE(g_sound_mgr.PlayBgm(0, 1));  // registers nothing, plays nothing
  EXPECT_EQ(box_texts(), std::vector<std::string>{kDsoundInitText});
}

// ---- joined voice clips -------------------------------------------------------------

class WavJoinTest : public FrameworkSoundTest {
 protected:
  void SetUp() override {
    FrameworkSoundTest::SetUp();
    join_.SetFolder((std::string(g_prog_folder) + "Sound\\").c_str());
  }
  // 16-bit mono at 22050 Hz: 44100 bytes per second.
  void clip(const std::string& name, int frames, int level, std::uint32_t rate = 22050) {
    prog_.write("Sound/" + name + ".wav", level_wave(level, frames, rate));
  }
  ClsWavJoin join_;
};

TEST_F(WavJoinTest, SetFolderCopiesTheTextWithItsZero) {
  ClsWavJoin j;
  EXPECT_STREQ(j.GetFolder(), "");
  EXPECT_EQ(j.DataSize(), 0u);
  EXPECT_EQ(j.RiffSize(), 32u);
  // 14 characters and the zero make 15. The text of 400 below is cut to 259 characters plus the
  // zero, which fills MAX_PATH, 260.
  EXPECT_EQ(j.SetFolder("C:\\Game\\Sound\\"), 15);
  EXPECT_STREQ(j.GetFolder(), "C:\\Game\\Sound\\");
  std::string long_text(400, 'x');
  EXPECT_EQ(j.SetFolder(long_text.c_str()), MAX_PATH);
  EXPECT_EQ(std::strlen(j.GetFolder()), static_cast<std::size_t>(MAX_PATH - 1));
}

TEST_F(WavJoinTest, ClipsJoinIntoOneWaveThatPlays) {
  clip("Z_01", 22050, 1111);  // 1.0 s
  clip("P_042", 11025, 2222);  // 0.5 s
  const char* names[] = {"Z_01", "P_042", nullptr};
  // The caller owns the image and gives it back through FreeImage; null means that the join
  // failed.
  std::uint8_t* image = join_.Load(names);
  ASSERT_NE(image, nullptr);
  // 22050 + 11025 frames of 2 bytes are 66150 bytes, and at 44100 bytes a second that is 1500 ms.
  // The RIFF size adds 36: the 44-byte header less the 8 bytes of the RIFF id and the size itself.
  EXPECT_EQ(join_.DataSize(), 66150u);
  EXPECT_EQ(join_.RiffSize(), 36u + 66150u);
  EXPECT_EQ(join_.LengthMs(), 1500);
  std::uint32_t riff = 0;
  std::uint32_t data = 0;
  std::memcpy(&riff, image + 4, 4);
  std::memcpy(&data, image + 40, 4);
  EXPECT_EQ(riff, 36u + 66150u);
  EXPECT_EQ(data, 66150u);
  // The second clip's samples follow the first's directly.
  std::int16_t last_first = 0;
  std::int16_t first_second = 0;
  // The image has one 44-byte header, then the 44100 bytes of the first clip. Its last sample
  // starts 2 bytes before the seam; a header left in from the second clip would show up right
  // after it.
  std::memcpy(&last_first, image + 44 + 44100 - 2, 2);
  std::memcpy(&first_second, image + 44 + 44100, 2);
  EXPECT_EQ(last_first, 1111);
  EXPECT_EQ(first_second, 2222);
  // The joined image is a wave the player takes.
  EXPECT_TRUE(sndPlaySoundA(reinterpret_cast<const char*>(image), SND_MEMORY | SND_ASYNC));
  ClsWavJoin::FreeImage(image);
  EXPECT_EQ(audio().pull_side(1, 0), std::vector<int>{1111});
  EXPECT_EQ(join_.wav_length_ms("Z_01"), 1000);
  EXPECT_EQ(join_.wav_length_ms("P_042"), 500);
}

TEST_F(WavJoinTest, OneClipComesBackUnchanged) {
  clip("T1_23", 100, 5);
  // An empty name ends the list just as a null pointer does.
  const char* names[] = {"T1_23", ""};
  std::uint8_t* image = join_.Load(names);
  ASSERT_NE(image, nullptr);
  const std::string file = prog_.read("Sound/T1_23.wav");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), file.size()), file);
  ClsWavJoin::FreeImage(image);
}

TEST_F(WavJoinTest, AnyBadClipFailsTheWholeJoin) {
  clip("Z_01", 100, 5);
  clip("Z_02", 100, 5);
  clip("Z_44k", 100, 5, 44100);
  prog_.write("Sound/short.wav", level_wave(5, 100).substr(0, 43));
  // 100 samples make a 244-byte file; cut to 100 bytes, it still claims 200 bytes of data but
  // holds 56.
  prog_.write("Sound/cut.wav", level_wave(5, 100).substr(0, 100));
  prog_.write("Sound/riff.wav", "RIFX" + level_wave(5, 100).substr(4));
  // kvCWave steps over such a chunk, but the joiner expects the data header at a fixed place, so a
  // LIST chunk in front of it is refused.
  prog_.write("Sound/list.wav", wave_bytes(1, 16, 22050, {1, 2}, "LIST" + u32le(4) + "abcd"));
  struct Case {
    std::vector<const char*> names;
    const char* reason;  // in the debugger output
  } cases[] = {
      {{"", nullptr}, nullptr},
      {{nullptr}, nullptr},
      {{"Z_01", "Z_99", nullptr}, "cannot be opened"},
      {{"Z_01", "Z_44k", nullptr}, "another format"},
      {{"Z_01", "short", nullptr}, "shorter than a wave header"},
      {{"cut", nullptr}, "data runs past the end"},
      {{"Z_01", "riff", nullptr}, "not a RIFF WAVE"},
      {{"list", "Z_02", nullptr}, "44-byte header layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason ? c.reason : "empty list");
    // Cleared for each case because a bad clip must log exactly one line, while an empty list
    // fails without one.
    platform::debug_log_clear();
    EXPECT_EQ(join_.Load(c.names.data()), nullptr);
    if (c.reason) {
      ASSERT_EQ(platform::debug_log().size(), 1u);
      EXPECT_NE(platform::debug_log()[0].find(c.reason), std::string::npos) << platform::debug_log()[0];
    } else {
      EXPECT_TRUE(platform::debug_log().empty());
    }
  }
  EXPECT_EQ(join_.Load(nullptr), nullptr);
}

TEST_F(WavJoinTest, LengthOfOneClipFromItsHeader) {
  clip("Z_05", 33075, 1);  // 1.5 s
  prog_.write("Sound/tiny.wav", level_wave(1, 10).substr(0, 20));
  // Headers that claim more than the file holds, or a rate of one byte a
  // second: the length is what the file holds, cut to the most an int holds.
  std::string claims = level_wave(1, 1102500);  // 25 s, 2,205,000 bytes
  // Captures by reference, so the changes add up: claims.wav has just the false data size, while
  // slow.wav, written later, also has a byte rate of 1 at offset 28.
  const auto put32 = [&claims](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) claims[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  put32(40, 0xFFFFFFF0u);
  prog_.write("Sound/claims.wav", claims);
  put32(28, 1);
  prog_.write("Sound/slow.wav", claims);
  struct Case {
    const char* name;
    int ms;
  } cases[] = {{"Z_05", 1500}, {nullptr, 0}, {"", 0}, {"Z_77", 0}, {"tiny", 0}, {"claims", 25000},
               {"slow", INT_MAX}};
  // 2,205,000 bytes at 1 byte a second are 2,205,000,000 ms, above INT_MAX at 2,147,483,647, so
  // the result stops there. A null or empty name, a file that does not exist and a header cut
  // short give 0.
  for (const Case& c : cases) EXPECT_EQ(join_.wav_length_ms(c.name), c.ms) << (c.name ? c.name : "null");
}
