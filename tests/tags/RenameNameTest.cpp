// Cleaning one tag text for a file name, the stem of the active slots, and the preview sample.
#include "tags/RenameName.h"

#include <gtest/gtest.h>

#include "tags/PatternFixture.h"

namespace corvelle {
namespace {

using fixture::Pattern;

struct ResizeCase {
  std::string tagger;
  std::string separator;
  std::string resized;
};

TEST(Resized_Tag, ReplacesForbiddenCharactersAndDropsDoubledSeparators) {
  const ResizeCase cases[] = {
      {"a/b\\c:d*e?f\"g<h>i|j k", "-", "a-b-c-d-e-f-g-h-i-j-k"},
      {"a  b", "_", "ab"},       // a doubled separator goes completely
      {"a   b", "_", "a_b"},     // three leave one
      {"a    b", "_", "ab"},     // four leave none
      {"a b ", "_-_", "a_-_b"},  // one trailing separator comes off
      {"a / b", "", "ab"},       // the empty separator deletes
      {"", "_", ""},
      {"   ", "_", ""},  // the one separator three blanks leave is a trailing one
      // Control characters go as the forbidden ones do.
      {"foo\nbar\rbaz", "_", "foo_bar_baz"},
      {"a\tb\x7F" "c\x01\x1F" "d", "-", "a-b-cd"},
      {"line\n", "_", "line"},
      {"a\u0081b\u009D" "c\u00A0d", "_", "a_b_c\u00A0d"},  // C1 controls, not the no-break space
  };
  for (const ResizeCase& c : cases)
    EXPECT_EQ(Resized_Tag(c.tagger, c.separator), c.resized) << "\"" << c.tagger << "\"";
}

TEST(RenameStem, JoinsActiveSlotsInSlotOrderAndCutsOnlyALongerText) {
  const RenameFieldValues values{"T", "A", "Al", "1999", "C", "Rock"};
  EXPECT_EQ(RenameStem(values, Pattern({1, 0}, 0, 1)), "A_-_T");
  EXPECT_EQ(RenameStem(values, Pattern({5, 3, 5}, 3, 1)), "Rock.1999.Rock");  // a field twice
  EXPECT_EQ(RenameStem({}, Pattern({0}, 0, 1)), "_-_");  // nothing longer than the separator

  RenamePattern inactiveBetween = Pattern({0, 1, 2}, 2, 1);
  inactiveBetween.SetActive(1, false);
  EXPECT_EQ(RenameStem(values, inactiveBetween), "T-Al");
}

TEST(PreviewName, ShowsSampleTextsOfTheActiveSlots) {
  EXPECT_EQ(PreviewName(Pattern({1, 0}, 0, 1)), "The_Artist_-_The_Title.mp3");
  EXPECT_EQ(PreviewName(Pattern({0}, 0, 0)), "The_-_Title.mp3");
  EXPECT_EQ(PreviewName(Pattern({4, 5}, 5, 4)), "The CommentThe Genre.mp3");
  EXPECT_EQ(PreviewName(RenamePattern{}), "");  // no active slot: nothing to cut, no extension
}

TEST(RenameFileName, CutsTheStemAtAWholeCharacterToFitTheNameLimit) {
  const struct {
    std::string stem;
    unsigned long long suffix;
    std::size_t limit;
    std::string name;
  } cases[] = {
      {"stem", 0, 255, "stem.mp3"},
      {"stem", 12, 255, "stem_12.mp3"},
      {"abcdefgh", 0, 10, "abcdef.mp3"},
      {"abcdefgh", 3, 10, "abcd_3.mp3"},
      // "\u00E9" takes two bytes: a half of one never stays.
      {"\u00E9\u00E9\u00E9", 0, 9, "\u00E9\u00E9.mp3"},
      {"\u00E9\u00E9\u00E9", 0, 7, "\u00E9.mp3"},
      {"\u20AC\u20AC", 1, 10, "\u20AC_1.mp3"},
      {"stem", 0, 3, ".mp3"},
      // Never a hidden name.
      {".x", 0, 255, "_x.mp3"},
      {"..x", 2, 255, "_.x_2.mp3"},
      {"", 0, 255, "_.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(RenameFileName(c.stem, c.suffix, c.limit), c.name) << c.stem;
}

TEST(PreviewName, IsNamedAsTheRenamerNamesFiles) {
  EXPECT_EQ(PreviewName(Pattern({1, 0}, 0, 1), 19), "The_Artist_-_Th.mp3");
  EXPECT_EQ(PreviewName(Pattern({1, 0}, 0, 1), 255), "The_Artist_-_The_Title.mp3");
}

}  // namespace
}  // namespace corvelle
