/*
 * Measures the loudness and the peak of a sample buffer. The loudness path runs the samples
 * through two filters in series, squares them, averages the squares over overlapping blocks and
 * then averages the blocks that pass two gates. Input without a block above the first gate gives
 * minus infinity.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// z1 and z2 carry the past from sample to sample, so samples must come in order and a new signal
// needs a fresh filter.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The head's high shelf: +4 dB above 1,682 Hz.
Biquad shelf(int rate) {
  const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
  // Derived from the rate, so the corner stays at the same frequency whatever the sampling.
  const double k = std::tan(kPi * f0 / rate);
  const double vh = std::pow(10.0, gain_db / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The high-pass at 38 Hz.
Biquad highpass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs_of(double mean_square) { return -0.691 + 10.0 * std::log10(mean_square); }

}  // namespace

double integrated_lufs(const std::vector<float>& x, int rate) {
  if (x.empty() || rate <= 0) return -std::numeric_limits<double>::infinity();
  Biquad a = shelf(rate), b = highpass(rate);
  std::vector<double> sq(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double y = b.run(a.run(x[i]));
    sq[i] = y * y;
  }
  // Prefix sums make every block's mean one subtraction.
  std::vector<double> sum(sq.size() + 1, 0.0);
  for (std::size_t i = 0; i < sq.size(); ++i) sum[i + 1] = sum[i] + sq[i];
  // Blocks last 0.4 s and overlap by three quarters: 19,200 samples every 4,800 at 48 kHz. A
  // shorter sound becomes one block of its own length.
  const std::size_t block = std::min(x.size(), static_cast<std::size_t>(rate) * 2 / 5);
  const std::size_t hop = std::max<std::size_t>(1, block / 4);
  std::vector<double> blocks;
  for (std::size_t at = 0; at + block <= x.size(); at += hop)
    blocks.push_back((sum[at + block] - sum[at]) / static_cast<double>(block));
  // The inverse of lufs_of at -70, so blocks are compared as mean squares without a logarithm for
  // each.
  const double absolute = std::pow(10.0, (-70.0 + 0.691) / 10.0);
  double total = 0;
  std::size_t n = 0;
  for (double m : blocks)
    if (m > absolute) total += m, ++n;
  if (n == 0) return -std::numeric_limits<double>::infinity();
  // Ten decibels below the mean of the surviving blocks, a tenth of it. The loudest block is at
  // least that mean, so the second pass keeps one or more.
  const double relative = total / static_cast<double>(n) * std::pow(10.0, -10.0 / 10.0);
  total = 0;
  n = 0;
  for (double m : blocks)
    if (m > absolute && m > relative) total += m, ++n;
  return lufs_of(total / static_cast<double>(n));
}

// The largest sample magnitude, with no interpolation between samples; an empty buffer gives 0.
float peak_of(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace sound
