// The integer geometry: tables, angles, bearings, sine and cosine, distance
// and square root, and the small helpers beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "geometry.h"
#include "random.h"

// Both tables are indexed by whole degrees and scaled by 32767, and the cast drops the fraction:
// tan 1 x 32767 = 571.95 is stored as 571.
TEST(Geometry, TablesHoldTruncatedScaledValues) {
  for (int k = 0; k < 45; ++k) {
    EXPECT_EQ(g_tan_tbl[k], static_cast<int>(std::tan(k * M_PI / 180) * 32767)) << k;
  }
  for (int k = 0; k < 90; ++k) {
    EXPECT_EQ(g_sin_tbl[k], static_cast<int>(std::sin(k * M_PI / 180) * 32767)) << k;
  }
  EXPECT_EQ(g_tan_tbl[1], 571);
  EXPECT_EQ(g_tan_tbl[44], 31642);
  EXPECT_EQ(g_sin_tbl[2], 1143);
}

// Steep input mirrors shallow input: (2, 1) gives 27, so (1, 2) gives 90 - 27 = 63. A ratio below
// one hundredth vanishes, as 1 x 100 / 32767 = 0 yields 0 degrees. The origin has no angle and
// gives -1.
TEST(Geometry, AtanDeg) {
  struct Case {
    int dx, dy, deg;
  } cases[] = {
      {0, 0, -1}, {0, 5, 90}, {5, 0, 0}, {7, 7, 45},
      // r = (1 x 100 / 100) x 327 = 327: entry 1 (571) is the first to reach it.
      {100, 1, 1},
      {1, 100, 89},
      // r = 50 x 327 = 16350 -> entry 27 (16695); the true angle is 26.57.
      {2, 1, 27},
      {1, 2, 63},
      // r = 99 x 327 = 32373 is beyond entry 44: 45.
      {100, 99, 45},
      {99, 100, 45},
      {32767, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atan_deg(static_cast<std::int16_t>(c.dx), static_cast<std::int16_t>(c.dy)), c.deg)
        << c.dx << "," << c.dy;
  }
}

// Bearings run clockwise from north with y growing downwards, so (100, 50) lies at 0 and (150,
// 100) at 90. For (99, 0) the offsets are 1 and 100: atan_deg gives 89, and 270 + 89 = 359.
TEST(Geometry, DirGetBearingsFromAPoint) {
  struct Case {
    int x2, y2, dir;
  } cases[] = {
      {100, 100, -1}, {100, 50, 0},  {150, 100, 90}, {100, 150, 180}, {50, 100, 270},
      {150, 50, 45},  {150, 150, 135}, {50, 150, 225}, {50, 50, 315},
      {200, 99, 89},  {200, 101, 91},  {0, 101, 269},
      // 1 x 100 / 200 = 0, so atan_deg gives 90 and 270 + 90 wraps to 0.
      {99, -100, 0},
      {99, 0, 359},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dir_get(100, 100, static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2)), c.dir)
        << c.x2 << "," << c.y2;
  }
}

// The negative peak is -32768 while the positive one is 32767. Angles are not wrapped: 360, 720
// and -1 all give -1, which no whole degree from 0 to 359 produces, the smallest nonzero size
// being 571.
TEST(Geometry, SineAndCosine) {
  struct Case {
    int deg, sin, cos;
  } cases[] = {
      {0, 0, 32767},       {1, 571, 32762},     {30, 16383, 28377},   {60, 28377, 16383},
      {89, 32762, 571},    {90, 32767, 0},      {91, 32762, -571},    {179, 571, -32762},
      {180, 0, -32768},    {181, -571, -32762}, {269, -32762, -571},  {270, -32768, 0},
      {271, -32762, 571},  {359, -571, 32762},  {360, -1, -1},        {-1, -1, -1},
      {720, -1, -1},
  };
  for (const Case& c : cases) {
    const auto a = static_cast<std::int16_t>(c.deg);
    EXPECT_EQ(isin(a), c.sin) << c.deg;
    EXPECT_EQ(icos(a), c.cos) << c.deg;
  }
}

// The last case squares to 676,000,000 + 144,000,000 = 820,000,000, so the sum needs 32 bits
// although the coordinates are 16-bit. Its root, 28635.6, is truncated.
TEST(Geometry, DistanceAndSquareRoot) {
  struct Case {
    int x1, y1, x2, y2, d;
  } cases[] = {
      {0, 0, 3, 4, 5}, {0, 0, 0, -7, 7}, {0, 0, -9, 0, 9}, {5, 5, 5, 5, 0},
      {10, 10, 11, 11, 1},  // sqrt(2) truncated
      {0, 0, 26000, 12000, 28635},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dist_get(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1),
                       static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2)),
              c.d);
  }
  EXPECT_EQ(isqrt(0), 0u);
  EXPECT_EQ(isqrt(24), 4u);
  EXPECT_EQ(isqrt(25), 5u);
  EXPECT_EQ(isqrt(0xFFFFFFFFu), 65535u);
  // This product is 65536 short of 65536 squared, so the root must still round down to 65535.
  EXPECT_EQ(isqrt(65536u * 65535u), 65535u);
  // The floor for every small value and around every square up to 2^16.
  for (std::uint32_t n = 1; n < 70000; ++n) {
    const std::uint32_t r = isqrt(n);
    ASSERT_TRUE(r * r <= n && (r + 1) * (r + 1) > n) << n;
  }
  // The 64-bit k keeps k * k from overflowing; the largest square, 65535 x 65535, still fits the
  // 32-bit cast. One below a square must drop to k - 1.
  for (std::uint64_t k = 2; k < 65536; k += 97) {
    const auto sq = static_cast<std::uint32_t>(k * k);
    ASSERT_EQ(isqrt(sq), k);
    ASSERT_EQ(isqrt(sq - 1), k - 1);
  }
}

// Division truncates toward zero and the remainder takes the dividend's sign: -7 = -3 x 2 - 1. A
// zero divisor yields 0 and 0.
TEST(Geometry, DivModAndRectangle) {
  struct Case {
    int a, b, q, r;
  } cases[] = {{37, 16, 2, 5}, {15, 16, 0, 15}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {9, 0, 0, 0}};
  for (const Case& c : cases) {
    // Starting at 99 shows that both outputs are written even for the zero divisor.
    std::int16_t q = 99, r = 99;
    div_mod(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b), &q, &r);
    EXPECT_EQ(q, c.q) << c.a << "/" << c.b;
    EXPECT_EQ(r, c.r) << c.a << "%" << c.b;
  }
  // All four edges belong to the rectangle: 0 means inside, -1 outside.
  struct Pt {
    int x, y, in;
  } pts[] = {{10, 20, 0}, {30, 40, 0}, {10, 40, 0}, {20, 30, 0},
             {9, 30, -1}, {31, 30, -1}, {20, 19, -1}, {20, 41, -1}};
  for (const Pt& p : pts) EXPECT_EQ(pt_in_rect_chk(p.x, p.y, 10, 20, 30, 40), p.in) << p.x << "," << p.y;
}

TEST(Geometry, ReseedFromTheSecondsOfTheClock) {
  // 12345 can't be a second of the clock, so the final match proves that the state was replaced.
  kv::srand(12345);
  const int sec = rand_reseed_sec();
  EXPECT_GE(sec, 0);
  EXPECT_LE(sec, 59);
  EXPECT_EQ(kv::rand_state(), static_cast<std::uint32_t>(sec));
}

// Up the screen is +90 and down is -90. The angle is truncated: (2, -1) is 26.57 degrees and gives
// 26, where atan_deg gives 27.
TEST(Geometry, PointAngleInScreenOrientation) {
  struct Case {
    double x, y;
    int deg;
  } cases[] = {{1, 0, 0}, {0, -1, 90}, {-1, 0, 180}, {0, 1, -90},
               {1, -1, 45}, {-1, -1, 135}, {-1, 1, -135}, {2, -1, 26}, {0, 0, 0}};
  const ClsPointD from{10, 10};
  for (const Case& c : cases) {
    const ClsPointD to{10 + c.x, 10 + c.y};
    EXPECT_EQ(from.AngleTo(to), c.deg) << c.x << "," << c.y;
  }
}

// The square root against the Newton form it replaced, on every 32-bit
// value; a few minutes, so it runs by hand: `make isqrt-check`.
std::uint32_t isqrt_newton(std::uint32_t n) {
  // Without this exit, zero would bring c down to 0 and the next pass would divide by it.
  if (n == 0) return 0;
  std::uint32_t c = 1;
  std::uint32_t m = n;
  // The start must not lie below the root, since the loop after it only descends. For 25, c and m
  // go 1/25, 2/12, 4/6, 8/3, so it starts at 8.
  while (c < m) {
    c <<= 1;
    m >>= 1;
  }
  std::uint32_t prev;
  do {
    prev = c;
    c = (n / c + c) / 2;
  } while (c < prev);
  // prev is the answer because c may have risen again: for 24 the values are 8, 5, 4, 5, and the
  // floor is 4.
  return prev;
}

TEST(Geometry, DISABLED_SquareRootExhaustive) {
  // hardware_concurrency may return 0, which would leave no worker at all.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  // Each worker writes only its own element, so no lock is needed. ~0ull lies outside the 32-bit
  // range and means no difference was found.
  std::vector<std::uint64_t> first_wrong(threads, ~0ull);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([t, threads, &first_wrong] {
      // n has to be 64-bit: a 32-bit counter would wrap and never pass the limit. Starting at t
      // and stepping by threads gives each value to exactly one worker.
      for (std::uint64_t n = t; n <= 0xFFFFFFFFull; n += threads) {
        const auto v = static_cast<std::uint32_t>(n);
        if (isqrt(v) != isqrt_newton(v)) {
          first_wrong[t] = n;
          return;
        }
      }
    });
  for (auto& th : pool) th.join();
  for (std::uint64_t w : first_wrong) EXPECT_EQ(w, ~0ull) << "isqrt differs at " << w;
}
