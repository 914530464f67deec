// The game's clip decoder against FFmpeg's (ffmpeg_clip.cpp), clip by clip:
// the size and length, then every frame shown at 40 ms steps to the end at
// the clip's own size in RGB565 and the sound track at 44100 Hz stereo.
// For the pixels: how many frames and pixels differ and the largest
// difference of a channel (in the channel's own steps, 5 or 6 bits); for
// the samples: how many differ and the largest difference.
//
//   clip_compare FILE.mpg...    (prints a line a clip and the totals;
//     CLIP_COMPARE_FRAMES=1 prints every frame's figures too)
//   clip_compare --time N FILE.mpg...
//     the process's CPU time of decoding each clip whole (every frame as
//     the movie window asks for it and the sound track) by each decoder in
//     turn, N rounds, the medians of the rounds' totals and their ratio

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <ctime>
#include <vector>

#include "ffmpeg_clip.h"
#include "mci/av_clip.h"

namespace {

struct Tally {
  long frames = 0, frames_differ = 0, frames_missing = 0;
  long long pixels = 0, pixels_differ = 0;
  int most_channel = 0;  // in the channel's own steps
  long long samples = 0, samples_differ = 0;
  long sample_count_differ = 0;
  int most_sample = 0;
  long clips = 0, meta_differ = 0;

  void add(const Tally& t) {
    frames += t.frames;
    frames_differ += t.frames_differ;
    frames_missing += t.frames_missing;
    pixels += t.pixels;
    pixels_differ += t.pixels_differ;
    most_channel = std::max(most_channel, t.most_channel);
    samples += t.samples;
    samples_differ += t.samples_differ;
    sample_count_differ += t.sample_count_differ;
    most_sample = std::max(most_sample, t.most_sample);
    clips += t.clips;
    meta_differ += t.meta_differ;
  }
  void print(const char* name) const {
    std::printf("%s: frames %ld (%ld differ; %ld instants with a new frame by one only), pixels %lld differ of %lld, largest %d; "
                "samples %lld differ of %lld, largest %d%s%s\n",
                name, frames, frames_differ, frames_missing, pixels_differ, pixels, most_channel, samples_differ,
                samples, most_sample, sample_count_differ ? ", sample counts differ" : "",
                meta_differ ? ", size or length differs" : "");
  }
};

Tally compare(const std::string& path) {
  Tally t;
  t.clips = 1;
  std::string e1, e2;
  auto ref = morvel_bench::ffmpeg_clip_open(path, &e1);
  auto ours = platform::mci::AvClip::open(path, &e2);
  if (!ref || !ours) {
    std::printf("%s: reference %s, ours %s\n", path.c_str(), ref ? "opens" : e1.c_str(), ours ? "opens" : e2.c_str());
    t.meta_differ = (!ref) != (!ours);
    return t;
  }
  if (ref->width() != ours->width() || ref->height() != ours->height() || ref->length_ms() != ours->length_ms() ||
      ref->has_audio() != ours->has_audio() || ref->has_video() != ours->has_video()) {
    std::printf("%s: reference %dx%d %u ms, ours %dx%d %u ms\n", path.c_str(), ref->width(), ref->height(),
                ref->length_ms(), ours->width(), ours->height(), ours->length_ms());
    t.meta_differ = 1;
  }
  if (ref->has_video() && ours->has_video()) {
    const int w = ref->width(), h = ref->height();
    std::vector<std::uint16_t> a(static_cast<std::size_t>(w) * h), b(a.size());
    // Every 20 ms, as the movie window's timer asks: the instants where
    // one decoder gives a new frame and the other none are counted; the
    // pixels are compared halfway between frames (20 ms past each 40).
    for (std::uint32_t ms = 0; ms <= ref->length_ms() + 80; ms += 20) {
      const bool ga = ref->frame_at(ms, w, h, a.data(), w);
      const bool gb = ours->frame_at(ms, w, h, b.data(), w);
      if (ga != gb) ++t.frames_missing;
      if (ms % 40 != 20 || ms > ref->length_ms()) continue;
      ++t.frames;
      long differ = 0;
      int most = 0;
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differ;
        const int dr = std::abs((a[i] >> 11) - (b[i] >> 11));
        const int dg = std::abs(((a[i] >> 5) & 63) - ((b[i] >> 5) & 63));
        const int db = std::abs((a[i] & 31) - (b[i] & 31));
        most = std::max({most, dr, dg, db});
      }
      t.most_channel = std::max(t.most_channel, most);
      if (std::getenv("CLIP_COMPARE_FRAMES")) std::printf("  %u ms: %ld pixels differ, largest %d\n", ms, differ, most);
      t.pixels += static_cast<long long>(a.size());
      t.pixels_differ += differ;
      if (differ) ++t.frames_differ;
    }
  }
  if (ref->has_audio() && ours->has_audio()) {
    const std::vector<std::int16_t> a = ref->decode_audio(44100), b = ours->decode_audio(44100);
    if (a.size() != b.size()) {
      std::printf("%s: %zu samples by the reference, %zu by ours\n", path.c_str(), a.size(), b.size());
      t.sample_count_differ = 1;
    }
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const int d = std::abs(a[i] - b[i]);
      if (d) ++t.samples_differ;
      t.most_sample = std::max(t.most_sample, d);
    }
    t.samples += static_cast<long long>(n);
  }
  return t;
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One clip played whole as the movie window plays it.
void play_whole(std::unique_ptr<platform::mci::AvClip> clip) {
  if (!clip) return;
  std::vector<std::uint16_t> px(static_cast<std::size_t>(std::max(1, clip->width() * clip->height())));
  for (std::uint32_t ms = 0; clip->has_video() && ms <= clip->length_ms(); ms += 20)
    clip->frame_at(ms, clip->width(), clip->height(), px.data(), clip->width());
  clip->decode_audio(44100);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int time_decoders(int rounds, int argc, char** argv, int first) {
  std::vector<double> ref, ours;
  for (int r = 0; r < rounds; ++r) {
    double a = 0, b = 0;
    for (int i = first; i < argc; ++i) {
      double t0 = cpu_ms();
      play_whole(morvel_bench::ffmpeg_clip_open(argv[i], nullptr));
      double t1 = cpu_ms();
      play_whole(platform::mci::AvClip::open(argv[i], nullptr));
      double t2 = cpu_ms();
      a += t1 - t0;
      b += t2 - t1;
    }
    ref.push_back(a);
    ours.push_back(b);
    std::printf("round %d: FFmpeg %.1f ms, ours %.1f ms\n", r + 1, a, b);
  }
  const double ma = median(ref), mb = median(ours);
  std::printf("%d clips, medians of %d rounds: FFmpeg %.1f ms, ours %.1f ms (%.2f of FFmpeg's)\n", argc - first,
              rounds, ma, mb, mb / ma);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--time") return time_decoders(std::max(1, std::atoi(argv[2])), argc, argv, 3);
  Tally all;
  for (int i = 1; i < argc; ++i) {
    const Tally t = compare(argv[i]);
    t.print(argv[i]);
    all.add(t);
  }
  std::printf("%ld clips\n", all.clips);
  all.print("all");
  return all.meta_differ || all.sample_count_differ ? 1 : 0;
}
