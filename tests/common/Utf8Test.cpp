// Strict reading of UTF-8 characters.
#include <gtest/gtest.h>

#include <string>

#include "common/Utf8.h"

namespace corvelle {
namespace {

// Covers measuring a UTF-8 character and decoding one. A well-formed sequence counts with its full
// length, and a malformed one counts as a single byte, so "\xE2\x82", a three-byte character cut
// short, gives 1 and not 2. Decoding reports malformed input as a failure instead.
TEST(Utf8, CharacterLengthTakesWholeSequencesAndLoneBytesForAnythingMalformed) {
  const struct {
    std::string text;
    std::size_t length;
    const char* what;
  } cases[] = {
      {"a", 1, "ASCII"},
      {"\xC3\x84", 2, "two bytes"},
      {"\xE2\x82\xAC", 3, "three bytes"},
      {"\xF0\x9F\x8E\xB5", 4, "four bytes"},
      {"\x84", 1, "stray continuation byte"},
      {"\xC3(", 1, "continuation missing"},
      {"\xE2\x82", 1, "cut short"},
      {"\xC0\x80", 1, "overlong"},
      {"\xE0\x80\x80", 1, "overlong, three bytes"},
      {"\xED\xA0\x80", 1, "surrogate"},
      {"\xF4\x90\x80\x80", 1, "above U+10FFFF"},
      {"\xF8\x88\x80\x80\x80", 1, "five-byte lead"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8CharacterLength(c.text, 0), c.length) << c.what;
}

TEST(Utf8, NextCodePointDecodesAndMovesOnlyOnSuccess) {
  // "A" takes byte 0 and the euro sign bytes 1 to 3, so pos goes 0, 1, 4 and stays at 4 on 0xFF,
  // which never occurs in UTF-8.
  const std::string text = "A\xE2\x82\xAC\xFF";
  std::size_t pos = 0;
  char32_t cp = 0;
  ASSERT_TRUE(NextUtf8CodePoint(text, pos, cp));
  EXPECT_EQ(cp, U'A');
  ASSERT_TRUE(NextUtf8CodePoint(text, pos, cp));
  EXPECT_EQ(cp, U'\u20AC');
  EXPECT_EQ(pos, 4u);
  EXPECT_FALSE(NextUtf8CodePoint(text, pos, cp));
  EXPECT_EQ(pos, 4u);
}

}  // namespace
}  // namespace corvelle
