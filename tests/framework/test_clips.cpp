// The rendered movie clips in the program folder, as the movie window plays
// them: every clip of the clip list decodes to its end at 640 x 480 and 25
// frames a second, lasts two to five and a half seconds, moves (frames a
// second apart differ), shows at least 20 different pictures, and the two
// takes of a clip (NAME_1 and NAME_2, NNNa and NNNb) are not the same scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mci/av_clip.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGame = MORVEL_GAME_DIR;
const fs::path kSource = MORVEL_SOURCE_DIR;

// The small picture the checks compare (the decoder scales each frame).
constexpr int kW = 80, kH = 60;
// The least mean difference of the pictures a second apart (0-255 a
// channel), over the clip and in its first and last seconds: a still
// picture encoded as a clip gives 0; the stillest clips (depth charges
// sinking in the murk) move by about 1 on the whole and 0.4 in their first
// second.
constexpr double kMotionFloor = 0.75;
constexpr double kEndMotionFloor = 0.25;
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

// Pictures that differ by more than encoding noise from the last picture
// counted (slow motion, frame by frame below the noise, adds up).
int distinct_frames(const std::vector<Frame>& frames) {
  if (frames.empty()) return 0;
  int n = 1;
  const Frame* last = &frames[0];
  for (std::size_t i = 1; i < frames.size(); ++i) {
    if (difference(frames[i], *last) > 0.15) {
      ++n;
      last = &frames[i];
    }
  }
  return n;
}

// The clips in eight shards, so that the decoding runs in parallel.
constexpr int kShards = 8;
class ClipShard : public testing::TestWithParam<int> {};

TEST_P(ClipShard, PlaysAsTheMovieWindowExpects) {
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
    // Moves: the pictures a second apart differ, on the whole clip and
    // in its first and last seconds (no frozen start or end).
    double sum = 0;
    const std::size_t pairs = d.frames.size() - 25;
    for (std::size_t at = 0; at < pairs; ++at) sum += difference(d.frames[at], d.frames[at + 25]);
    EXPECT_GT(sum / static_cast<double>(pairs), kMotionFloor) << "hardly moves";
    for (std::size_t at : {std::size_t{0}, pairs - 1})
      EXPECT_GT(difference(d.frames[at], d.frames[at + 25]), kEndMotionFloor) << "still from " << at * 40 << " ms";
    // Each frame at its own time (frame n from n x 40 ms), the stillest
    // clips (depth charges sinking in the murk) show 22.
    EXPECT_GE(distinct_frames(d.frames), 20);
    // Not a flat card: the middle frame has light and shade.
    const Frame& mid = d.frames[d.frames.size() / 2];
    const Frame flat(mid.size(), mid[mid.size() / 2]);
    EXPECT_GT(difference(mid, flat), 4.0) << "a flat picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipShard, testing::Range(0, kShards));

// The second take of a clip is another scene than the first: another
// camera or another moment, so that at some moment of the clip (every
// 200 ms compared) the pictures differ clearly. The takes are NAME_1 and
// NAME_2, NNNa and NNNb, and the Allies' two occupation clips, of which the
// game picks one.
TEST(Clips, TheTwoTakesDiffer) {
  const std::vector<std::string> names = clip_names();
  const std::set<std::string> listed(names.begin(), names.end());
  std::vector<std::pair<std::string, std::string>> takes = {{"occupy/040a", "occupy/042a"}};
  for (const std::string& name : names) {
    std::string first = name;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "_2") == 0) {
      first.back() = '1';
    } else if (name.back() == 'b') {
      first.back() = 'a';
    } else {
      continue;
    }
    if (listed.count(first) != 0) takes.emplace_back(first, name);
  }
  // The 34 clips the player varies, occupy/005 and the two sorties' pairs.
  EXPECT_EQ(takes.size(), 1u + 34 + 3);
  for (const auto& [first, second] : takes) {
    SCOPED_TRACE(second);
    const Decoded a = decode(first), b = decode(second);
    double most = 0;
    for (std::size_t at = 0; at < std::min(a.frames.size(), b.frames.size()); at += 5)
      most = std::max(most, difference(a.frames[at], b.frames[at]));
    EXPECT_GT(most, 3.0) << "the same as " << first;
  }
}

}  // namespace
