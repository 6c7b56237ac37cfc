// The fitting of field texts and the byte layout of the tag block.
#include "tags/Id3v1Block.h"

#include <gtest/gtest.h>

#include "support/Mp3Fixture.h"
#include "tags/TagText.h"

namespace corvelle {
namespace {

using fixture::TagBlockBytes;

// Checks how typed texts become fixed-width fields of a tag block and how those bytes are read
// back. FitTagText returns the padded bytes together with the text they stand for, and
// BuildTagBlock is held to the same pairing for a whole tag. Reading goes the other way and ends a
// text at its first zero byte. Texts are UTF-8 outside the block and one byte per character inside
// it.
struct FitCase {
  std::string typed;
  std::size_t width;
  std::string bytes;  // before the blank padding
  std::string shown;
};

TEST(FitTagText, CutsOrPadsTheEncodedText) {
  const std::string thirtyOne = "1234567890123456789012345678901";
  std::string accents;  // 31 characters, 62 bytes of UTF-8
  // Of the 31 characters 30 fit, which makes 30 bytes in the field but 60 bytes of UTF-8 in the
  // shown text.
  for (int i = 0; i < 31; ++i) accents += "\u00E9";
  const FitCase cases[] = {
      {"", 30, "", ""},
      {"The Title", 30, "The Title", "The Title"},
      {thirtyOne, 30, thirtyOne.substr(0, 30), thirtyOne.substr(0, 30)},
      {"19999", 4, "1999", "1999"},
      {"1999", 4, "1999", "1999"},
      // Cut by characters of the code page, never inside a character's UTF-8 bytes.
      {accents, 30, std::string(30, '\xE9'), accents.substr(0, 60)},
      {"\u20AC 5", 4, "\x80 5", "\u20AC 5"},
      {"\u03A9mega", 30, "?mega", "?mega"},
  };
  for (const FitCase& c : cases) {
    const FittedTagText fitted = FitTagText(c.typed, c.width);
    std::string padded = c.bytes;
    // The cases list the bytes without their fill: "1999" at width 4 stays as it is, while an
    // empty text at width 30 becomes 30 blanks.
    padded.resize(c.width, ' ');
    EXPECT_EQ(fitted.bytes, padded) << c.typed;
    EXPECT_EQ(fitted.shown, c.shown) << c.typed;
  }
}

TEST(DisplayTagText, StopsAtTheFirstZeroAndKeepsBlanks) {
  // The explicit length keeps the zeros and the "x" behind them; built from the bare literal, the
  // string would end at "Abba".
  EXPECT_EQ(DisplayTagText(std::string("Abba\0\0\0x", 8)), "Abba");
  EXPECT_EQ(DisplayTagText(std::string("\0Abba", 5)), "");
  EXPECT_EQ(DisplayTagText("Abba  "), "Abba  ");
  EXPECT_EQ(DisplayTagText("Caf\xE9 \x80"), "Caf\u00E9 \u20AC");
}

TEST(TagBlock, LaysOutTheFieldsAndHandsBackWhatWasWritten) {
  const Id3v1Tag typed{"A title that runs past thirty characters", "Artist", "",
                       "20011", "Comment \u20AC", 17};
  const BuiltTagBlock built = BuildTagBlock(typed);
  EXPECT_EQ(built.bytes, TagBlockBytes("TAG", "A title that runs past thirty ", "Artist", "",
                                       "2001", "Comment \x80", 17));
  // The shown texts are cut but not padded. The title ends in a blank because its thirtieth
  // character is one.
  const Id3v1Tag shown{"A title that runs past thirty ", "Artist", "", "2001",
                       "Comment \u20AC", 17};
  EXPECT_EQ(built.shown, shown);
}

TEST(TagBlock, ParsesFieldsOfEitherFill) {
  const Id3v1Tag expected{"Title", "Artist", "Album", "1999", "Comment", 255};
  const std::string zeroFilled =
      TagBlockBytes("TAG", "Title", "Artist", "Album", "1999", "Comment", 255, '\0');
  EXPECT_EQ(ParseTagBlock(zeroFilled), expected);

  // A block this system wrote reads back with its blanks, and writing that again is a no-op.
  const std::string written = BuildTagBlock(expected).bytes;
  const Id3v1Tag readBack = ParseTagBlock(written);
  // Blanks count as text, so the 5 letters come back with 25 blanks, already 30 wide; fitting them
  // again neither cuts nor adds.
  EXPECT_EQ(readBack.title, "Title" + std::string(25, ' '));
  EXPECT_EQ(readBack.year, "1999");
  EXPECT_EQ(BuildTagBlock(readBack).bytes, written);
}

TEST(TagBlock, MarkerIsCaseSensitive) {
  EXPECT_TRUE(HasTagMarker("TAG"));
  EXPECT_TRUE(HasTagMarker("TAGxyz"));
  for (const char* other : {"tag", "Tag", "TAg", "TA", "", " TAG"}) {
    EXPECT_FALSE(HasTagMarker(other)) << other;
  }
}

}  // namespace
}  // namespace corvelle
