// The sources are UTF-8 and every narrow literal is compiled to CP932.
#include <gtest/gtest.h>

#include <cstring>

TEST(Charset, JapaneseLiteralsCompileToCp932) {
  // "ソ" is the classic double-byte character whose second byte is '\'.
  static_assert(sizeof("ソ") == 3);
  EXPECT_EQ(0, std::memcmp("ソ", "\x83\x5C", 3));
  EXPECT_EQ(0, std::memcmp("モルベル４", "\x83\x82\x83\x8B\x83\x78\x83\x8B\x82\x53", 11));
  // Half-width katakana are single bytes.
  EXPECT_EQ(0, std::memcmp("｢", "\xA2", 2));
}
