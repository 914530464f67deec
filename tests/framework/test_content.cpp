// The sound and movie files the build wrote into the program folder: every
// music track and effect the sound manager names, every voice clip the
// narrations and announcements name, every movie clip of the clip list with
// both takes of the two-take clips, each a file the game's readers take.
// The sounds also keep their levels: each at its loudness (the measure of
// tools/common/loudness.h), no sample at full scale, music long enough not
// to tire and looping without a click, effects within the time the game
// gives them, effects and voice clips starting and ending at rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kv_sound.h"
#include "loudness.h"
#include "movie.h"
#include "random.h"
#include "sound_mgr.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = MORVEL_GAME_DIR;
const fs::path kSource = MORVEL_SOURCE_DIR;

std::vector<std::string> table_column(const fs::path& file) {
  std::vector<std::string> names;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    names.push_back(line.substr(0, line.find('\t')));
  }
  return names;
}

// The canonical header of a voice clip: what the joiner reads.
struct Header {
  bool ok = false;
  unsigned rate = 0, channels = 0, bits = 0;
  std::uint32_t data = 0;
};
Header header_of(const fs::path& p) {
  Header h;
  std::ifstream in(p, std::ios::binary);
  unsigned char b[44];
  if (!in.read(reinterpret_cast<char*>(b), 44)) return h;
  auto u16 = [&](int o) { return static_cast<unsigned>(b[o] | b[o + 1] << 8); };
  auto u32 = [&](int o) { return static_cast<std::uint32_t>(u16(o) | u16(o + 2) << 16); };
  h.ok = !std::memcmp(b, "RIFF", 4) && !std::memcmp(b + 8, "WAVEfmt ", 8) && !std::memcmp(b + 36, "data", 4) &&
         u32(16) == 16 && u16(20) == 1 && u32(4) == 36 + u32(40) && fs::file_size(p) == 44 + u32(40);
  h.channels = u16(22);
  h.rate = u32(24);
  h.bits = u16(34);
  h.data = u32(40);
  return h;
}

TEST(Content, EveryMusicTrackAndEffectOfTheSoundManagerIsAWaveTheReaderTakes) {
  int files = 0;
  for (int id = 0; id <= ClsSoundMgr::kLastEffect; ++id) {
    const std::string name = ClsSoundMgr::FileOf(id);
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    const fs::path p = kGame / "wave" / name;
    ASSERT_TRUE(fs::exists(p));
    kvCWave wave(p.c_str());  // throws on a file the player would refuse
    EXPECT_EQ(wave.GetFormat()->nSamplesPerSec, 44100u);
    EXPECT_GT(wave.GetDataSize(), 44100u / 10);
    ++files;
  }
  EXPECT_EQ(files, 17 + 11);
}

// The samples of a canonical 16-bit mono wave, in -1..1.
std::vector<float> samples_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string f((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> x;
  for (std::size_t o = 44; o + 1 < f.size(); o += 2)
    x.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(f[o]) | static_cast<std::uint8_t>(f[o + 1]) << 8) /
                32768.0f);
  return x;
}

// Every sound is levelled to one loudness for its kind, under a ceiling of
// -1 dBFS: music and voice at -18 LUFS, the short and sharp effects at
// -24 LUFS, so that the music and the two effects of an exchange of fire
// played together rarely reach full scale in the mixer.
constexpr double kMusicLufs = -18, kEffectLufs = -24, kVoiceLufs = -18;
constexpr float kCeiling = 0.9f;

void expect_level(const std::vector<float>& x, int rate, double lufs, const char* what) {
  EXPECT_NEAR(sound::integrated_lufs(x, rate), lufs, 1.0) << what;
  EXPECT_LE(sound::peak_of(x), kCeiling) << what << ": a sample at or near full scale";
}

// A click at the loop's seam is a step from the last sample to the first
// far larger than the steps the music takes around it (a seamless loop's
// is about one mean step).
void expect_seamless_loop(const std::vector<float>& x) {
  ASSERT_GT(x.size(), 44100u);
  const std::size_t near = 44100 / 50;  // 20 ms either side
  double around = 0;
  for (std::size_t i = 1; i < near; ++i)
    around += std::fabs(x[i] - x[i - 1]) + std::fabs(x[x.size() - i] - x[x.size() - i - 1]);
  around /= 2.0 * (near - 1);
  const double seam = std::fabs(x.front() - x.back());
  EXPECT_LE(seam, 4 * around + 0.01) << "a step of " << seam << " at the seam, " << around << " on average around it";
}

// Begins and ends at rest, so nothing clicks where it starts, stops or is
// joined to the next clip.
void expect_ends_at_rest(const std::vector<float>& x) {
  ASSERT_FALSE(x.empty());
  EXPECT_LE(std::fabs(x.front()), 0.01f);
  EXPECT_LE(std::fabs(x.back()), 0.01f);
}

TEST(Content, EveryMusicTrackAndEffectKeepsItsLengthAndLevel) {
  // Music loops as long as its screen stays open: at least a minute before
  // it comes round (45 s for the battles, which are over sooner). The
  // effects: a weapon fires, and half a second later the target's damage
  // sounds, the whole exchange in about a second.
  struct Kind {
    int first, last;
    double shortest, longest;
    bool music;
  } kinds[] = {
      {0, 7, 60, 300, true},    // the title and the campaign tracks
      {8, 13, 45, 300, true},   // the battles
      {14, 16, 60, 300, true},  // the endings and the opening narration
      {25, 31, 0.2, 1.5, false},  // weapons
      {32, 35, 0.2, 2.0, false},  // hits
  };
  for (const Kind& k : kinds)
    for (int id = k.first; id <= k.last; ++id) {
      const std::string name = ClsSoundMgr::FileOf(id);
      SCOPED_TRACE(name);
      const fs::path p = kGame / "wave" / name;
      const Header h = header_of(p);
      ASSERT_TRUE(h.ok);
      // The mixer's own rate: played as they are, nothing lost above 11 kHz.
      EXPECT_EQ(h.rate, 44100u);
      EXPECT_EQ(h.channels, 1u);
      EXPECT_EQ(h.bits, 16u);
      const std::vector<float> x = samples_of(p);
      const double seconds = static_cast<double>(x.size()) / 44100;
      EXPECT_GE(seconds, k.shortest);
      EXPECT_LE(seconds, k.longest);
      expect_level(x, 44100, k.music ? kMusicLufs : kEffectLufs, name.c_str());
      if (k.music) expect_seamless_loop(x);
      else expect_ends_at_rest(x);
    }
}

TEST(Content, EveryVoiceClipIsSpokenAt22050Hz16BitMono) {
  const std::vector<std::string> clips = table_column(kSource / "content/sound/voice.tsv");
  std::set<std::string> expected;
  for (int n = 1; n <= 69; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "T1_%02d", n);
    expected.insert(name);
  }
  for (int n = 1; n <= 9; ++n) expected.insert("Z_0" + std::to_string(n));
  for (int n = 1; n <= 166; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "P_%03d", n);
    if (n != 146) expected.insert(name);
  }
  for (int n = 1; n <= 5; ++n) expected.insert("page" + std::to_string(n));
  EXPECT_EQ(std::set<std::string>(clips.begin(), clips.end()), expected);
  EXPECT_EQ(clips.size(), expected.size()) << "a clip is listed twice";
  for (const std::string& c : clips) {
    SCOPED_TRACE(c);
    const Header h = header_of(kGame / "sound" / (c + ".wav"));
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(h.rate, 22050u);
    EXPECT_EQ(h.channels, 1u);
    EXPECT_EQ(h.bits, 16u);
    EXPECT_GT(h.data, 22050u / 5) << "shorter than a tenth of a second";
    const std::vector<float> x = samples_of(kGame / "sound" / (c + ".wav"));
    expect_level(x, 22050, kVoiceLufs, c.c_str());
    expect_ends_at_rest(x);
  }
}

bool movie_exists(const std::string& name) {
  // Names are matched without regard to case, as the game's paths are.
  const fs::path p = kGame / "movie" / (name + ".mpg");
  if (fs::exists(p)) return true;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
    if (strcasecmp(e.path().filename().c_str(), p.filename().c_str()) == 0) return true;
  return false;
}

TEST(Content, EveryMovieClipExistsWithBothTakes) {
  const std::vector<std::string> clips = table_column(kSource / "content/movies/clips.txt");
  ASSERT_GT(clips.size(), 100u);
  for (const std::string& c : clips) EXPECT_TRUE(movie_exists(c)) << c;
  // Both takes of every name the player varies.
  std::set<std::string> varied;
  for (const std::string& c : clips) {
    for (int seed = 0; seed < 8; ++seed) {
      kv::srand(static_cast<unsigned>(seed));
      char name[MAX_PATH];
      std::snprintf(name, sizeof name, "%s", c.c_str());
      movie_name_vary(name);
      if (c != name) varied.insert(name);
      EXPECT_TRUE(movie_exists(name)) << name;
    }
  }
  EXPECT_EQ(varied.size(), 34u);
  for (const char* name : {"opening", "ending/004a", "unit/ship/000", "unit/air/000", "YAMATO_SHOT"})
    EXPECT_TRUE(movie_exists(name)) << name;
}

}  // namespace
