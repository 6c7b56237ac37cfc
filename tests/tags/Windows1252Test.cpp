// Decoding and encoding of tag text in the Windows-1252 code page.
#include "tags/Windows1252.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

struct CodePageCase {
  std::string bytes;
  std::string utf8;
};

TEST(Windows1252, DecodesAndEncodesEachCharacter) {
  const CodePageCase cases[] = {
      {"Abc 09", "Abc 09"},
      {"\x80", "\u20AC"},            // euro sign, the first of the 0x80..0x9F range
      {"\x8A\x99\x9F", "\u0160\u2122\u0178"},
      {"\xA0\xE9\xFF", "\u00A0\u00E9\u00FF"},  // Latin-1 half
      {"\x81\x9D", "\u0081\u009D"},  // unassigned bytes stand for themselves
  };
  for (const CodePageCase& c : cases) {
    EXPECT_EQ(DecodeWindows1252(c.bytes), c.utf8) << c.utf8;
    EXPECT_EQ(EncodeWindows1252(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(Windows1252, EveryNonZeroByteSurvivesTheRoundTrip) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(bytes)), bytes);
}

TEST(Windows1252, CharactersOutsideBecomeQuestionMarks) {
  const CodePageCase cases[] = {
      {"a?b", "a\u03A9b"},              // Greek omega: not in the code page
      {"?", "\U0001F3B5"},              // a four-byte character gives one "?"
      {"?", "\u0080"},                  // the control 0x80 is not the euro sign's byte
      {"x?y", std::string("x\0y", 3)},  // fields never hold a zero byte
      // Malformed UTF-8: one "?" for each byte that starts no character.
      {"??", "\xC0\x80"},               // overlong form
      {"???", "\xED\xA0\x80"},          // surrogate
      {"?A", "\xC3" "A"},               // broken-off sequence
  };
  for (const CodePageCase& c : cases) EXPECT_EQ(EncodeWindows1252(c.utf8), c.bytes) << c.bytes;
}

}  // namespace
}  // namespace corvelle
