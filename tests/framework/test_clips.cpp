// The rendered movie clips in the program folder, as the movie window plays
// them: every clip of the clip list decodes to its end at 640 x 480 and 25
// frames a second, lasts two to five seconds, moves (frames a second apart
// differ), shows at least 24 different pictures, and the two takes of a
// two-take clip are not the same scene.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mci/av_clip.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = MORVEL_GAME_DIR;
const fs::path kSource = MORVEL_SOURCE_DIR;

// The small picture the checks compare (the decoder scales each frame).
constexpr int kW = 80, kH = 60;
using Frame = std::vector<std::uint16_t>;

std::vector<std::string> clip_names() {
  std::vector<std::string> names;
  std::ifstream in(kSource / "content/movies/clips.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  return names;
}

// The mean difference of two frames per channel, on a scale of 0-255.
double difference(const Frame& a, const Frame& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int r = ((a[i] >> 11) & 31) - ((b[i] >> 11) & 31);
    const int g = ((a[i] >> 5) & 63) - ((b[i] >> 5) & 63);
    const int bl = (a[i] & 31) - (b[i] & 31);
    sum += std::abs(r) * 255.0 / 31 + std::abs(g) * 255.0 / 63 + std::abs(bl) * 255.0 / 31;
  }
  return sum / (3.0 * static_cast<double>(a.size()));
}

// The MPEG-1 sequence header's frame rate code (3 is 25 frames a second);
// -1 without a sequence header.
int frame_rate_code(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::string start("\x00\x00\x01\xB3", 4);
  const std::size_t at = head.find(start);
  if (at == std::string::npos || at + 8 > head.size()) return -1;
  return static_cast<unsigned char>(head[at + 7]) & 0x0F;
}

struct Decoded {
  std::string error;
  int width = 0, height = 0, rate_code = -1;
  std::uint32_t length = 0;
  bool ended = false;
  std::vector<Frame> frames;  // one every 40 ms, the frame shown then
};

Decoded decode(const std::string& name) {
  Decoded d;
  const fs::path file = kGame / "movie" / (name + ".mpg");
  d.rate_code = frame_rate_code(file);
  std::unique_ptr<platform::mci::AvClip> clip = platform::mci::AvClip::open(file.string(), &d.error);
  if (!clip) return d;
  if (!clip->has_video()) {
    d.error = "no picture";
    return d;
  }
  d.width = clip->width();
  d.height = clip->height();
  d.length = clip->length_ms();
  Frame f(kW * kH, 0);
  for (std::uint32_t ms = 0; ms <= d.length; ms += 40) {
    clip->frame_at(ms, kW, kH, f.data(), kW);
    d.frames.push_back(f);
  }
  clip->frame_at(d.length + 1000, kW, kH, f.data(), kW);
  d.ended = clip->video_ended();
  return d;
}

// Pictures that differ from the one before by more than encoding noise.
int distinct_frames(const std::vector<Frame>& frames) {
  int n = frames.empty() ? 0 : 1;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (difference(frames[i], frames[i - 1]) > 0.15) ++n;
  }
  return n;
}

// The frame shown at `ms`, decoded up to there only.
Frame frame_at(const std::string& name, std::uint32_t ms) {
  std::string error;
  std::unique_ptr<platform::mci::AvClip> clip =
      platform::mci::AvClip::open((kGame / "movie" / (name + ".mpg")).string(), &error);
  Frame f(kW * kH, 0);
  if (clip) clip->frame_at(ms, kW, kH, f.data(), kW);
  return f;
}

// The clips are rendered once the manifest of the rendered clips is
// committed; before that the build writes title cards, which these checks
// would only report again.
bool rendered() { return fs::exists(kSource / "content/render/clips/manifest.tsv"); }

// The clips in eight shards, so that the decoding runs in parallel.
constexpr int kShards = 8;
class ClipShard : public testing::TestWithParam<int> {};

TEST_P(ClipShard, PlaysAsTheMovieWindowExpects) {
  if (!rendered()) GTEST_SKIP() << "the movie clips are not rendered yet (make render)";
  const std::vector<std::string> names = clip_names();
  ASSERT_GT(names.size(), 200u);
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < names.size(); i += kShards) {
    const std::string& name = names[i];
    SCOPED_TRACE(name);
    const Decoded d = decode(name);
    if (!d.error.empty()) {
      ADD_FAILURE() << d.error;
      continue;
    }
    EXPECT_EQ(d.width, 640);
    EXPECT_EQ(d.height, 480);
    EXPECT_EQ(d.rate_code, 3) << "not 25 frames a second";
    EXPECT_GE(d.length, 2000u);
    EXPECT_LE(d.length, 5500u);
    EXPECT_TRUE(d.ended) << "does not decode to its end";
    if (d.frames.size() < 50) {
      ADD_FAILURE() << "only " << d.frames.size() * 40 << " ms of pictures";
      continue;
    }
    // Moves: the pictures a second apart differ, early and late in the clip.
    for (std::size_t at : {std::size_t{12}, d.frames.size() - 26}) {
      EXPECT_GT(difference(d.frames[at], d.frames[at + 25]), 1.0) << "still around " << at * 40 << " ms";
    }
    EXPECT_GE(distinct_frames(d.frames), 24);
    // Not a flat card: the middle frame has light and shade.
    const Frame& mid = d.frames[d.frames.size() / 2];
    const Frame flat(mid.size(), mid[mid.size() / 2]);
    EXPECT_GT(difference(mid, flat), 4.0) << "a flat picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipShard, testing::Range(0, kShards));

// The second take of a clip is another scene than the first: another
// camera or another moment, a second and a half in.
TEST(Clips, TheTwoTakesDiffer) {
  if (!rendered()) GTEST_SKIP() << "the movie clips are not rendered yet (make render)";
  int takes = 0;
  for (const std::string& name : clip_names()) {
    if (name.size() < 2 || name.compare(name.size() - 2, 2, "_2") != 0) continue;
    SCOPED_TRACE(name);
    const Frame second = frame_at(name, 1500);
    const Frame first = frame_at(name.substr(0, name.size() - 1) + "1", 1500);
    EXPECT_GT(difference(first, second), 3.0) << "the same as its first take";
    ++takes;
  }
  EXPECT_EQ(takes, 34);
}

}  // namespace
