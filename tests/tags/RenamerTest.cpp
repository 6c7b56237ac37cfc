// RenameByTag on real files: the names tags give, the own-name test, the suffixes, the failures.
#include "tags/Renamer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "common/FileSpec.h"
#include "support/Mp3Fixture.h"
#include "tags/PatternFixture.h"
#include "tags/TempFolder.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;
using fixture::Pattern;
using fixture::TagBlockBytes;
using fixture::WriteMp3File;

// This test module does not link the platform layer; a hard link refuses a taken name just as
// the programs' rename does.
RenameOutcome LinkRename(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) != 0)
    return errno == EEXIST ? RenameOutcome::TargetExists : RenameOutcome::Failed;
  unlink(from.c_str());
  return RenameOutcome::Renamed;
}

const RenamePattern kTitleOnly = Pattern({0}, 0, 1);  // "_-_" between, "_" inside

class Renamer : public fixture::TempFolderTest {
 protected:
  std::string Tagged(const std::string& name, const std::string& title,
                     const std::string& artist = "", std::uint8_t genre = 12) {
    const std::string path = PathOf(name);
    WriteMp3File(path, 400, TagBlockBytes("TAG", title, artist, "", "", "", genre));
    return path;
  }
  RenameByTagResult Rename(const std::string& path, const RenamePattern& pattern = kTitleOnly,
                           TagMode mode = TagMode::RefuseIfTagged) {
    return RenameByTag(path, pattern, mode, LinkRename);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Renamer, NamesTheFileFromItsBlankFilledTitle) {
  struct Case {
    std::string title;
    int insideTag;
    std::string name;
  };
  const Case cases[] = {
      {"The Title", 1, "The_Title.mp3"},
      {"The Title", 0, "The_-_Title.mp3"},
      {"The Title", 4, "The Title.mp3"},
      {"The Title", 5, "TheTitle.mp3"},
      {"The  Title", 1, "TheTitle.mp3"},
      {"The   Title", 1, "The_Title.mp3"},
      {"AC/DC: Live?", 1, "AC_DCLive.mp3"},
      {"", 1, "_-_.mp3"},
      {"Caf\xE9", 1, "Caf\u00E9.mp3"},  // the code page's byte becomes a UTF-8 name
  };
  for (const Case& c : cases) {
    const std::string path = Tagged("source.mp3", c.title);
    const RenameByTagResult result = Rename(path, Pattern({0}, 0, c.insideTag));
    EXPECT_EQ(result.outcome, RenameByTagOutcome::Renamed) << c.name;
    EXPECT_EQ(result.newPath, PathOf(c.name));
    EXPECT_EQ(Names(), std::vector<std::string>{c.name});
    fs::remove(result.newPath);
  }
}

TEST_F(Renamer, JoinsSeveralFieldsAndTheGenreName) {
  const std::string rock = Tagged("a.mp3", "Song", "The Band", 17);
  EXPECT_EQ(Rename(rock, Pattern({1, 0, 5}, 0, 1)).newPath, PathOf("The_Band_-_Song_-_Rock.mp3"));
  // A code outside the table names no genre: its place in the name stays empty.
  const std::string unknown = Tagged("b.mp3", "Song", "The Band", 255);
  EXPECT_EQ(Rename(unknown, Pattern({1, 5, 0}, 2, 1)).newPath, PathOf("The_Band--Song.mp3"));
}

TEST_F(Renamer, CountsUpForNamesOtherFilesHold) {
  const std::string first = Tagged("1.mp3", "stem");
  const std::string second = Tagged("2.mp3", "stem");
  const std::string third = Tagged("3.mp3", "stem");
  EXPECT_EQ(Rename(first).newPath, PathOf("stem.mp3"));
  EXPECT_EQ(Rename(second).newPath, PathOf("stem_1.mp3"));
  EXPECT_EQ(Rename(third).newPath, PathOf("stem_2.mp3"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"stem.mp3", "stem_1.mp3", "stem_2.mp3"}));
}

TEST_F(Renamer, LeavesAFileThatBearsItsNameWhateverTheCase) {
  for (const char* name : {"The_Title.mp3", "the_title.MP3", "THE_TITLE.mp3"}) {
    const std::string path = Tagged(name, "The Title");
    EXPECT_EQ(Rename(path).outcome, RenameByTagOutcome::LeftInPlace) << name;
    EXPECT_EQ(Names(), std::vector<std::string>{name});
    fs::remove(path);
  }
  const std::string accented = Tagged("CAF\u00C9.mp3", "caf\xE9");
  EXPECT_EQ(Rename(accented).outcome, RenameByTagOutcome::LeftInPlace);
}

TEST_F(Renamer, DoesNotCompareSuffixedNamesWithTheFilesOwn) {
  Tagged("stem.mp3", "stem");
  const std::string suffixed = Tagged("stem_1.mp3", "stem");
  EXPECT_EQ(Rename(suffixed).newPath, PathOf("stem_2.mp3"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"stem.mp3", "stem_2.mp3"}));
}

TEST_F(Renamer, TakesTheNextSuffixWhenANameIsTakenBeforeTheRename) {
  const std::string path = Tagged("source.mp3", "stem");
  int calls = 0;
  const NoReplaceRename racing = [&](const std::string& from, const std::string& to) {
    if (calls++ == 0) WriteMp3File(to, 10);  // another program got there first
    return LinkRename(from, to);
  };
  const RenameByTagResult result = RenameByTag(path, kTitleOnly, TagMode::RefuseIfTagged, racing);
  EXPECT_EQ(result.newPath, PathOf("stem_1.mp3"));
  EXPECT_EQ(fs::file_size(PathOf("stem.mp3")), 10u);  // the newcomer is not overwritten
}

TEST_F(Renamer, ControlCharactersInATagBecomeSeparatorsAndTheTagStaysAsItIs) {
  // 0x81 is unassigned in the code page and reads as the control character U+0081.
  const std::string path = Tagged("source.mp3", "foo\nbar\rbaz", "a\tb\x81" "c");
  const RenameByTagResult result = Rename(path, Pattern({0, 1}, 0, 1));
  EXPECT_EQ(result.newPath, PathOf("foo_bar_baz_-_a_b_c.mp3"));
  const TagResult read = ReadTag(result.newPath);
  ASSERT_EQ(read.outcome, TagOutcome::TagFound);
  EXPECT_EQ(read.tag.title, "foo\nbar\rbaz" + std::string(19, ' '));
  EXPECT_EQ(read.tag.artist, "a\tb\u0081c" + std::string(25, ' '));
}

TEST_F(Renamer, ANameBeyondTheFoldersLimitIsCutAtAWholeCharacter) {
  // Five fields of accented letters, two bytes each in a UTF-8 name: far beyond 255 bytes.
  const std::string accented(30, '\xE9');
  const auto tagged = [&](const std::string& name) {
    const std::string path = PathOf(name);
    WriteMp3File(path, 400, TagBlockBytes("TAG", accented, accented, accented, "1999", accented, 12));
    return path;
  };
  const RenamePattern all = Pattern({0, 1, 2, 3, 4}, 0, 1);
  if (FileNameLimit(folder_.string()) != 255) GTEST_SKIP() << "names here have another limit";
  // The whole stem takes 256 bytes; 251 stay for it beside ".mp3", 249 beside "_1.mp3".
  const auto letters = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\u00E9";
    return text;
  };
  const std::string front = letters(30) + "_-_" + letters(30) + "_-_" + letters(30) + "_-_1999_-_";

  const RenameByTagResult first = Rename(tagged("1.mp3"), all);
  ASSERT_EQ(first.outcome, RenameByTagOutcome::Renamed);
  EXPECT_EQ(first.newPath, PathOf(front + letters(27) + ".mp3"));
  const RenameByTagResult second = Rename(tagged("2.mp3"), all);
  ASSERT_EQ(second.outcome, RenameByTagOutcome::Renamed);
  EXPECT_EQ(second.newPath, PathOf(front + letters(26) + "_1.mp3"));
  // The file that bears its cut name keeps it.
  EXPECT_EQ(Rename(first.newPath, all).outcome, RenameByTagOutcome::LeftInPlace);
}

// Files with equal tags, and names the walk frees again: a walk that remembers each stem's next
// suffix gives the names a walk testing every name gives.
TEST_F(Renamer, AWalksMemoryGivesTheSameNames) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"q1.mp3", "X"}, {"X_1.mp3", "Q"}, {"q2.mp3", "X"}, {"X.mp3", "Z"}, {"q3.mp3", "X"},
      {"q4.mp3", "X"}, {"q5.mp3", "X"}};
  std::vector<std::string> named[2];
  for (int remembering = 0; remembering < 2; ++remembering) {
    std::vector<std::string> paths;
    for (const auto& [name, title] : files) paths.push_back(Tagged(name, title));
    RenameWalk walk;
    for (const std::string& path : paths) {
      const RenameByTagResult result = RenameByTag(path, kTitleOnly, TagMode::RefuseIfTagged,
                                                   LinkRename, remembering ? &walk : nullptr);
      ASSERT_EQ(result.outcome, RenameByTagOutcome::Renamed) << path;
      named[remembering].push_back(fs::path(result.newPath).filename().string());
    }
    for (const std::string& name : Names()) fs::remove(PathOf(name));
  }
  EXPECT_EQ(named[0], (std::vector<std::string>{"X_2.mp3", "Q.mp3", "X_1.mp3", "Z.mp3",
                                                "X.mp3", "X_3.mp3", "X_4.mp3"}));
  EXPECT_EQ(named[1], named[0]);
}

TEST_F(Renamer, ReportsFilesItCannotOrNeedNotRename) {
  const std::string untagged = PathOf("untagged.mp3");
  WriteMp3File(untagged, 400);
  EXPECT_EQ(Rename(untagged).outcome, RenameByTagOutcome::LeftInPlace);

  const std::string tiny = PathOf("tiny.mp3");
  WriteMp3File(tiny, 100);
  EXPECT_EQ(Rename(tiny, kTitleOnly, TagMode::Replace).outcome, RenameByTagOutcome::TooShort);
  EXPECT_EQ(Rename(tiny, kTitleOnly, TagMode::RefuseIfTagged).outcome,
            RenameByTagOutcome::Failed);

  EXPECT_EQ(Rename(PathOf("gone.mp3")).outcome, RenameByTagOutcome::Failed);

  // A folder bearing the name is not a file the name test counts; the rename refuses it.
  const std::string tagged = Tagged("tagged.mp3", "stem");
  fs::create_directory(PathOf("stem.mp3"));
  EXPECT_EQ(Rename(tagged).outcome, RenameByTagOutcome::Failed);
  EXPECT_EQ(Names(), (std::vector<std::string>{"stem.mp3", "tagged.mp3", "tiny.mp3",
                                                "untagged.mp3"}));
}

}  // namespace
}  // namespace corvelle
