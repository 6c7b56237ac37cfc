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

}  // namespace
}  // namespace corvelle
