/*
 * Turns coordinate differences into whole-degree angles by searching the tangent table, and angles
 * into scaled sines and cosines by folding the full circle onto one quarter-wave table. atan_deg
 * covers just the first quadrant; dir_get feeds it absolute differences and adds the quadrant
 * itself. The remaining helpers are independent of these. ClsPointD::AngleTo is the exception to
 * the tables: it works in doubles through atan2.
 */
#include "geometry.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "random.h"

const std::int16_t g_tan_tbl[45] = {
    0,     571,   1144,  1717,  2291,  2866,  3443,  4023,  4605,  5189,  5777,  6369,
    6964,  7564,  8169,  8779,  9395,  10017, 10646, 11282, 11926, 12578, 13238, 13908,
    14588, 15279, 15981, 16695, 17422, 18163, 18918, 19688, 20475, 21279, 22101, 22943,
    23806, 24691, 25600, 26534, 27494, 28483, 29503, 30555, 31642,
};

const std::int16_t g_sin_tbl[90] = {
    0,     571,   1143,  1714,  2285,  2855,  3425,  3993,  4560,  5125,  5689,  6252,  6812,
    7370,  7927,  8480,  9031,  9580,  10125, 10667, 11206, 11742, 12274, 12803, 13327, 13847,
    14364, 14875, 15383, 15885, 16383, 16876, 17363, 17846, 18323, 18794, 19259, 19719, 20173,
    20620, 21062, 21497, 21925, 22347, 22761, 23169, 23570, 23964, 24350, 24729, 25100, 25464,
    25820, 26168, 26509, 26841, 27165, 27480, 27787, 28086, 28377, 28658, 28931, 29195, 29450,
    29696, 29934, 30162, 30381, 30590, 30790, 30981, 31163, 31335, 31497, 31650, 31793, 31927,
    32050, 32164, 32269, 32363, 32448, 32522, 32587, 32642, 32687, 32722, 32747, 32762,
};

namespace {

// The cosine reads the sine table through its own name, as the angles it
// is indexed by are measured from the other axis.
const std::int16_t* const g_cos_tbl = g_sin_tbl;

std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

// The first k whose tangent entry reaches r; 45 when none does.
int tan_index(int r) {
  // The search needs the table in ascending order.
  for (int k = 0; k < 45; ++k) {
    if (g_tan_tbl[k] >= r) return k;
  }
  return 45;
}

}  // namespace

std::int16_t atan_deg(std::int16_t dx, std::int16_t dy) {
  if (dx == 0) return s16(dy == 0 ? -1 : 90);
  if (dy == 0) return 0;
  if (dx == dy) return 45;
  // The slope is cut to whole percent before it is scaled, and the search rounds the angle up. For
  // dx 2, dy 1: 50 x 327 = 16350, first reached by entry 27, so 27 degrees.
  if (dx > dy) return s16(tan_index(dy * 100 / dx * 327));
  return s16(90 - tan_index(dx * 100 / dy * 327));
}

std::int16_t dir_get(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Taken as point 1 minus point 2: positive dx puts point 2 in the west, positive dy in the
  // north.
  const std::int16_t dx = s16(x1 - x2);
  const std::int16_t dy = s16(y1 - y2);
  if (dx == 0) {
    if (dy == 0) return -1;
    return s16(dy > 0 ? 0 : 180);
  }
  const int t = atan_deg(s16(std::abs(dx)), s16(std::abs(dy)));
  int dir;
  if (dx > 0) {
    dir = dy >= 0 ? 270 + t : 270 - t;  // point 2 lies west
  } else {
    // From (0, 0) to (2, -1), t is 27 and the bearing 90 - 27 = 63.
    dir = dy > 0 ? 90 - t : 90 + t;  // point 2 lies east
  }
  // A slope under one percent can give t = 90, so 270 + 90 must fold back to 0.
  return s16(dir == 360 ? 0 : dir);
}

std::int16_t isin(std::int16_t a) {
  if (a >= 0 && a < 90) return g_sin_tbl[a];
  if (a == 90) return 32767;
  if (a > 90 && a <= 180) return g_sin_tbl[180 - a];
  if (a > 180 && a < 270) return s16(-g_sin_tbl[a - 180]);
  if (a == 270) return -32768;
  if (a > 270 && a < 360) return s16(-g_sin_tbl[360 - a]);
  return -1;
}

std::int16_t icos(std::int16_t a) {
  if (a == 0) return 32767;
  // cos(a) is sin(90 - a), so the index runs backwards here; icos(120) is -g_sin_tbl[30] = -16383.
  if (a > 0 && a <= 90) return g_cos_tbl[90 - a];
  if (a > 90 && a < 180) return s16(-g_cos_tbl[a - 90]);
  if (a == 180) return -32768;
  if (a > 180 && a <= 270) return s16(-g_cos_tbl[270 - a]);
  if (a > 270 && a < 360) return g_cos_tbl[a - 270];
  return -1;
}

// A negative dividend gives a negative remainder. Either output pointer may be null.
void div_mod(std::int16_t a, std::int16_t b, std::int16_t* quot, std::int16_t* rem) {
  std::int16_t q = 0, r = 0;
  if (b != 0) {
    q = s16(a / b);
    r = s16(a % b);
  }
  if (quot) *quot = q;
  if (rem) *rem = r;
}

int pt_in_rect_chk(int x, int y, int left, int top, int right, int bottom) {
  return (left <= x && x <= right && top <= y && y <= bottom) ? 0 : -1;
}

int rand_reseed_sec() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // A leap second reads 60; the seed stays within the minute's 0-59.
  const int sec = utc.tm_sec > 59 ? 59 : utc.tm_sec;
  kv::srand(static_cast<std::uint32_t>(sec));
  return sec;
}

int ClsPointD::AngleTo(const ClsPointD& other) const {
  // The y difference is reversed because y grows down the screen. Results run from -180 to 180,
  // not 0 to 359.
  return static_cast<int>(std::atan2(y - other.y, other.x - x) * 57.29579143313326);
}
