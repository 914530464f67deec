// The loudness measure every sound of the game is levelled with: known
// signals measure what the standard gives for them, at the game's rate.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "loudness.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> sine(double hz, double amplitude, double seconds, int rate) {
  std::vector<float> x(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * static_cast<double>(i) / rate));
  return x;
}

TEST(Loudness, KnownSignalsMeasureAsTheStandardGives) {
  // A full-scale sine near 1 kHz in one channel is -3.01 LUFS; the head's
  // filter lifts the treble by up to 4 dB and leaves 1 kHz as it is.
  struct {
    double hz, amplitude;
    int rate;
    double lufs, within;
  } cases[] = {
      {997, 1.0, 48000, -3.01, 0.05},   // the standard's own reference
      {997, 1.0, 22050, -3.01, 0.1},    // the same at the game's rate
      {997, 0.5, 22050, -9.03, 0.1},    // half the amplitude, 6 dB down
      {5000, 0.5, 22050, -5.5, 0.3},    // the treble counts 3.5 dB more
      {40, 0.5, 22050, -15.2, 0.5},     // the deep bass 6 dB less
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz x " << c.amplitude << " at " << c.rate);
    EXPECT_NEAR(sound::integrated_lufs(sine(c.hz, c.amplitude, 3.0, c.rate), c.rate), c.lufs, c.within);
  }
}

TEST(Loudness, SilenceAndQuietPassagesDoNotPullTheMeasureDown) {
  const int rate = 22050;
  std::vector<float> x = sine(997, 0.5, 2.0, rate);
  const double alone = sound::integrated_lufs(x, rate);
  // Two seconds of silence after it: left out by the absolute gate (only
  // the blocks that straddle the end count a little).
  std::vector<float> y = x;
  y.resize(y.size() * 2, 0.0f);
  EXPECT_NEAR(sound::integrated_lufs(y, rate), alone, 0.5);
  // Two seconds 30 dB down: left out by the relative gate.
  std::vector<float> z = x;
  for (float v : sine(997, 0.5 * 0.0316, 2.0, rate)) z.push_back(v);
  EXPECT_NEAR(sound::integrated_lufs(z, rate), alone, 0.5);
  EXPECT_TRUE(std::isinf(sound::integrated_lufs(std::vector<float>(rate, 0.0f), rate)));
  // A sound shorter than a block is measured whole.
  EXPECT_NEAR(sound::integrated_lufs(sine(997, 0.5, 0.2, rate), rate), -9.03, 0.3);
}

}  // namespace
