// The campaign's integer geometry. World coordinates are kilometres in
// 16-bit signed values, x growing east and y growing south; bearings are
// whole degrees 0-359 clockwise from north. Movement, sighting, route input,
// battles and the computer side all go through these routines, so where a
// unit ends up depends on their exact integer behaviour: every division
// truncates toward zero and angles come from the tables, never from the
// floating-point library.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

// trunc(tan(k degrees) x 32767), k = 0..44.
extern const std::int16_t g_tan_tbl[45];
// trunc(sin(k degrees) x 32767), k = 0..89; the cosine reads the same table.
extern const std::int16_t g_sin_tbl[90];

// Angle 0-90 of the vector (dx, dy) from the x axis, for non-negative dx
// and dy; -1 for (0, 0).
std::int16_t atan_deg(std::int16_t dx, std::int16_t dy);
// Bearing 0-359 from point 1 to point 2; -1 for the same point.
std::int16_t dir_get(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Sine and cosine x 32767 of a bearing 0-359 (90 degrees gives 32767, 270
// and 180 give -32768); -1 for any other angle.
std::int16_t isin(std::int16_t deg);
std::int16_t icos(std::int16_t deg);
// Floor of the square root. The double's root is correctly rounded and
// never reaches the next whole number for a 32-bit value, so this is exact
// for every input (an exhaustive test, `make isqrt-check`, shows it).
inline std::uint32_t isqrt(std::uint32_t n) { return static_cast<std::uint32_t>(std::sqrt(static_cast<double>(n))); }
// Distance between two points, in 16 bits: beyond 32767 it wraps negative.
inline std::int16_t dist_get(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const auto dx = static_cast<std::int16_t>(std::abs(x2 - x1));
  const auto dy = static_cast<std::int16_t>(std::abs(y2 - y1));
  if (dx == 0) return dy;
  if (dy == 0) return dx;
  const std::uint32_t sum = static_cast<std::uint32_t>(dx * dx) + static_cast<std::uint32_t>(dy * dy);
  return static_cast<std::int16_t>(static_cast<int>(isqrt(sum)));
}
// True when dist_get of the two points is certainly more than r, from the
// coordinates alone: one difference exceeds r, and the two together stay
// where the distance does not wrap. The sighting and detection loops test
// this before any square root; false says nothing.
inline bool dist_beyond(int x1, int y1, int x2, int y2, int r) {
  const int ax = std::abs(x2 - x1);
  const int ay = std::abs(y2 - y1);
  return (ax > r || ay > r) && ax + ay <= 32767;
}
// a / b and a % b, as used to split a base number into the word and the bit
// of a 16-bit bit set. A divisor of 0 gives 0 and 0.
void div_mod(std::int16_t a, std::int16_t b, std::int16_t* quot, std::int16_t* rem);
// 0 when left <= x <= right and top <= y <= bottom (all edges inside), else -1.
int pt_in_rect_chk(int x, int y, int left, int top, int right, int bottom);
// Seeds the game's random generator with the seconds (0-59) of the current
// UTC time and returns them; the main screen does this when it opens.
int rand_reseed_sec();

// A point of the tactical game's force set-up, in screen orientation (y
// grows downwards).
struct ClsPointD {
  double x = 0;
  double y = 0;
  // Whole degrees, truncated, from this point to `other`, counter-clockwise
  // from the x axis: 90 is straight up the screen.
  int AngleTo(const ClsPointD& other) const;
};
