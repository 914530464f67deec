/*
 * Pins the numbers kv::rand gives after a fixed kv::srand and checks that rand_range stays within
 * its bounds, including ranges wider than the generator.
 */
#include <gtest/gtest.h>

#include "random.h"

TEST(Random, FixedSeedSequences) {
  kv::srand(1);
  EXPECT_EQ(kv::rand(), 41);
  EXPECT_EQ(kv::rand(), 18467);
  EXPECT_EQ(kv::rand(), 6334);
  kv::srand(12345);
  int a[4];
  for (int& v : a) v = kv::rand();
  kv::srand(12345);
  for (int v : a) EXPECT_EQ(kv::rand(), v);
}

TEST(Random, Ranges) {
  kv::srand(7);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(rand_range(5, 5), 5);
    int b = rand_range(0, 1);
    ASSERT_TRUE(b == 0 || b == 1);
    seen[b] = true;
    int w = rand_range(0, 99999);
    EXPECT_GE(w, 0);
    EXPECT_LE(w, 32767);  // a range wider than the generator never reaches its top
    int n = rand_range(-3, 3);
    EXPECT_GE(n, -3);
    EXPECT_LE(n, 3);
  }
  // Both ends of a range can come up, so the upper bound is inclusive.
  EXPECT_TRUE(seen[0] && seen[1]);
  // A full-width range wraps to 65535 values.
  for (int i = 0; i < 100; ++i) EXPECT_LT(rand_range(0, -1), 65535);
}
