// The text tokenizer: empty fields, line ends, other delimiters, tokens
// longer than their receiver and double-byte texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "str_token.h"

namespace {

// Every token up to the first false return, and the token of that call.
struct Walk {
  std::vector<std::string> tokens;
  std::string last;
  int count = 0;
};

Walk walk(const char* line, const char* delims, int out_size, int line_size = 256) {
  ClsStrToken src(line_size, line);
  ClsStrToken out(out_size, nullptr);
  Walk w;
  bool more = src.GetFirst(out, delims);
  // A bound that no correct walk of these lines reaches.
  for (int guard = 0; more && guard < 100; ++guard) {
    w.tokens.emplace_back(out.GetText());
    more = src.GetNext(out, delims);
  }
  w.last = out.GetText();
  w.count = src.GetCount();
  return w;
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(StrToken, SplitsLinesIntoTokens) {
  struct Case {
    const char* line;
    const char* delims;
    int out_size;
    Tokens tokens;
  } cases[] = {
      {"a,,b", nullptr, 64, {"a", "", "b"}},
      {"x,y\r\n", nullptr, 64, {"x", "y"}},
      {"x,y\n", nullptr, 64, {"x", "y"}},
      {"1,2;3", ";", 64, {"1,2", "3"}},
      {"1,2;3", ",;", 64, {"1", "2", "3"}},
      // A trailing empty field is the empty token of the final false call.
      {"a,", nullptr, 64, {"a"}},
      {",a", nullptr, 64, {"", "a"}},
      {"a,b", "", 64, {"a,b"}},
      {"", nullptr, 64, {}},
      {"\r\n", nullptr, 64, {}},
      // Tokens longer than the receiver come out in pieces.
      {"abcdef,g", nullptr, 4, {"abc", "def", "g"}},
      // A token that just fills the receiver is not followed by a phantom
      // empty field.
      {"abc,d", nullptr, 4, {"abc", "d"}},
      {"abc\r\n", nullptr, 4, {"abc"}},
      // Japanese fields; the second byte of "表" is the byte of '\'.
      {"東京,表", nullptr, 64, {"東京", "表"}},
      {"表\\x", "\\", 64, {"表", "x"}},
      // A double-byte character is never cut in half.
      {"a表b", nullptr, 3, {"a", "表", "b"}},
  };
  for (const Case& c : cases) {
    Walk w = walk(c.line, c.delims, c.out_size);
    EXPECT_EQ(w.tokens, c.tokens) << c.line;
    EXPECT_EQ(w.last, "") << c.line;
  }
}

TEST(StrToken, FourthCallAfterThreeTokensIsFalseAndEmpty) {
  ClsStrToken src(32, "a,,b");
  ClsStrToken out(32, "stale");
  ASSERT_TRUE(src.GetFirst(out, nullptr));
  EXPECT_STREQ(out.GetText(), "a");
  ASSERT_TRUE(src.GetNext(out, nullptr));
  EXPECT_STREQ(out.GetText(), "");
  ASSERT_TRUE(src.GetNext(out, nullptr));
  EXPECT_STREQ(out.GetText(), "b");
  EXPECT_EQ(src.GetCount(), 3);
  EXPECT_FALSE(src.GetNext(out, nullptr));
  EXPECT_STREQ(out.GetText(), "");
  EXPECT_FALSE(src.GetNext(out, nullptr));
}

TEST(StrToken, GetFirstStartsTheLineAgain) {
  ClsStrToken src(32, "p,q\r\n");
  ClsStrToken out(8, nullptr);
  Walk first;
  for (bool more = src.GetFirst(out, nullptr); more; more = src.GetNext(out, nullptr)) first.tokens.emplace_back(out.GetText());
  Walk again;
  for (bool more = src.GetFirst(out, nullptr); more; more = src.GetNext(out, nullptr)) again.tokens.emplace_back(out.GetText());
  EXPECT_EQ(first.tokens, (Tokens{"p", "q"}));
  EXPECT_EQ(again.tokens, first.tokens);
  EXPECT_EQ(src.GetCount(), 2);
}

TEST(StrToken, ReceiverWithoutRoomStillEnds) {
  // A receiver of one byte holds only its terminator: every token is empty,
  // but the walk moves on and ends.
  Walk w = walk("ab,c", nullptr, 1);
  EXPECT_LT(w.tokens.size(), 10u);
  for (const std::string& t : w.tokens) EXPECT_EQ(t, "");
  EXPECT_EQ(w.last, "");
}

TEST(StrToken, TextIsCutToTheBuffer) {
  struct Case {
    int size;
    const char* text;
    const char* kept;
  } cases[] = {
      {4, "abcdef", "abc"},
      {4, "a表x", "a表"},
      {3, "a表", "a"},
      {1, "abc", ""},
      {0, "abc", ""},
      {8, nullptr, ""},
  };
  for (const Case& c : cases) {
    ClsStrToken t(c.size, c.text);
    EXPECT_STREQ(t.GetText(), c.kept) << c.size;
    EXPECT_GE(t.GetSize(), 1);
  }
  ClsStrToken t(16, "old");
  EXPECT_EQ(t.GetSize(), 16);
  EXPECT_TRUE(t.Alloc(5));
  EXPECT_EQ(t.GetSize(), 5);
  EXPECT_STREQ(t.GetText(), "");
  t.SetText("k,l");
  ClsStrToken out(8, nullptr);
  EXPECT_FALSE(t.GetNext(out, nullptr));  // no cursor until GetFirst
  EXPECT_TRUE(t.GetFirst(out, nullptr));
  EXPECT_STREQ(out.GetText(), "k");
}

TEST(StrToken, DelimiterTest) {
  EXPECT_TRUE(ClsStrToken::IsDelim(',', nullptr));
  EXPECT_FALSE(ClsStrToken::IsDelim(';', nullptr));
  EXPECT_TRUE(ClsStrToken::IsDelim(';', ",;"));
  EXPECT_FALSE(ClsStrToken::IsDelim(',', ""));
}

TEST(StrToken, LineCannotReceiveItsOwnTokens) {
  ClsStrToken line(16, "a,b");
  EXPECT_FALSE(line.GetFirst(line, nullptr));
  EXPECT_STREQ(line.GetText(), "a,b");
}
