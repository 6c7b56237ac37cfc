// The MP3 tab on fixture files: reading with the lock on and off, adding, removing, failures,
// clearing the lists and playing.
#include "corvelle/Mp3TabsFixture.h"

#include <QApplication>

namespace corvelle::testing {
namespace {

namespace fs = std::filesystem;

using Mp3Tab = Mp3TabsTest;

bool ReadOnly(const QLineEdit* box) { return box->isReadOnly(); }

// The lists hold entries in the order of the Mp3 calls, so row 0 is the tagged file and row 1 the
// untagged one. With the lock on, values read from the first stay in the boxes for the second, and
// the add button then writes them into it.
TEST_F(Mp3Tab, LockOnCarriesTheTaggedValuesOverToAnUntaggedFile) {
  state_.LockId3Items.SetChecked(true);
  Mp3("tagged.mp3", Block("Song", "The Band", 17));
  const std::string untagged = Mp3("next song.mp3");
  // QApplication::focusWidget() reports a widget only while its window is active, so the focus
  // check further down would fail without this wait.
  root_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(root_.get()));

  ClickEntry("List2", 0);
  // The title field of an ID3v1 tag is 30 bytes: "Song" takes 4 and 26 blanks follow. The box
  // shows them untrimmed, while the artist is trimmed here only for the comparison.
  EXPECT_EQ(Box("Text2"), QStringLiteral("Song") + QString(26, u' '));  // blanks kept
  EXPECT_EQ(Box("Text3").trimmed(), "The Band");
  EXPECT_EQ(GenreShown(), "Rock");
  for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text6"})
    EXPECT_TRUE(ReadOnly(Find<QLineEdit>(name))) << name;
  // A tagged file cannot be given a second tag: Command7 (add) is off and the boxes are read-only,
  // while Command6 (remove) and Command11 (play) are on.
  EXPECT_FALSE(Enabled("Command7"));
  EXPECT_TRUE(Enabled("Command6"));
  EXPECT_TRUE(Enabled("Command11"));

  ClickEntry("List2", 1);
  auto* title = Find<QLineEdit>("Text2");
  // With no tag to read, the file name is proposed as the title. It is selected and has the focus,
  // so typing replaces it at once.
  EXPECT_EQ(title->text(), "next song.mp3");
  EXPECT_EQ(title->selectedText(), "next song.mp3");
  EXPECT_EQ(QApplication::focusWidget(), title);
  EXPECT_EQ(Box("Text3").trimmed(), "The Band");
  EXPECT_EQ(Box("Text5"), "1999");
  EXPECT_EQ(GenreShown(), "Rock");
  EXPECT_FALSE(ReadOnly(title));
  EXPECT_TRUE(Enabled("Command7"));
  EXPECT_FALSE(Enabled("Command6"));

  Press("Command7");
  const TagResult written = ReadTag(untagged);
  ASSERT_EQ(written.outcome, TagOutcome::TagFound);
  // Short values are filled with blanks to 30 bytes: 13 + 17 for the title, 8 + 22 for the artist.
  EXPECT_EQ(written.tag.title, "next song.mp3" + std::string(17, ' '));
  EXPECT_EQ(written.tag.artist, "The Band" + std::string(22, ' '));
  EXPECT_EQ(written.tag.genre, 17);
  EXPECT_TRUE(ReadOnly(title));
  EXPECT_FALSE(Enabled("Command7"));
  EXPECT_TRUE(Enabled("Command6"));
}

TEST_F(Mp3Tab, LockOffEmptiesTheOtherValuesAndResetsTheGenre) {
  state_.LockId3Items.SetChecked(false);
  Mp3("tagged.mp3", Block("Song", "The Band", 17));
  Mp3("untagged.mp3");
  // The tagged file is read first so that there are values to empty; clicking only the untagged
  // file would find the boxes empty anyway.
  ClickEntry("List2", 0);
  ClickEntry("List2", 1);
  EXPECT_EQ(Box("Text2"), "untagged.mp3");
  for (const char* name : {"Text3", "Text4", "Text5", "Text6"}) EXPECT_EQ(Box(name), "") << name;
  EXPECT_EQ(GenreShown(), "Other");
}

TEST_F(Mp3Tab, AddTagShowsTheCutTextsAndAClickReadsTheFileAgain) {
  const std::string path = Mp3("untagged.mp3");
  ClickEntry("List2", 0);
  // Both texts are longer than their tag fields: 35 characters are cut to 30, and "19999" to the
  // four of the year, "1999". The boxes must afterwards show what the file holds.
  Find<QLineEdit>("Text2")->setText(QString(35, u'x'));
  Find<QLineEdit>("Text5")->setText("19999");
  Find<QComboBox>("Combo2")->setCurrentIndex(89);  // Rock
  Press("Command7");
  EXPECT_EQ(Box("Text2"), QString(30, u'x'));
  EXPECT_EQ(Box("Text5"), "1999");
  EXPECT_EQ(ReadTag(path).tag.title, std::string(30, 'x'));

  // The same entry clicked again is read again: now it is tagged.
  Find<QLineEdit>("Text5")->clear();
  // The entry is already the current one, so the list reports no change of row. The page has to
  // react to the click itself for the year to come back.
  ClickEntry("List2", 0);
  EXPECT_EQ(Box("Text5"), "1999");
  EXPECT_FALSE(Enabled("Command7"));
}

TEST_F(Mp3Tab, AddTagNeverWritesOverATag) {
  const std::string path = Mp3("song.mp3");
  // This click sees an untagged file and turns Command7 on. The tag written next is unknown to the
  // page, so the press has to look at the file again before writing.
  ClickEntry("List2", 0);
  fixture::WriteMp3File(path, 600, Block("Other program"));  // tagged meanwhile
  const std::string before = fixture::ReadFileBytes(path);
  Press("Command7");
  EXPECT_EQ(fixture::ReadFileBytes(path), before);
  // Finding a tag is not a failure: the buttons change to those of a tagged file, without the
  // error text.
  EXPECT_NE(Box("Text6"), "Access denied!");
  EXPECT_FALSE(Enabled("Command7"));
  EXPECT_TRUE(Enabled("Command6"));
}

TEST_F(Mp3Tab, RemoveTagBlanksTheBlockAndOffersAddAgain) {
  const std::string path = Mp3("song.mp3", Block("Song"));
  const auto length = fs::file_size(path);
  ClickEntry("List2", 0);
  Press("Command6");
  EXPECT_EQ(ReadTag(path).outcome, TagOutcome::NoTag);
  // The unchanged length shows that the block is overwritten in place, not cut off the end of the
  // file.
  EXPECT_EQ(fs::file_size(path), length);
  EXPECT_EQ(Box("Text2"), "song.mp3");
  EXPECT_EQ(Box("Text3"), "");
  EXPECT_EQ(GenreShown(), "Other");
  EXPECT_TRUE(Enabled("Command7"));
  EXPECT_FALSE(Enabled("Command6"));
  EXPECT_FALSE(ReadOnly(Find<QLineEdit>("Text2")));
}

// Each way a file operation fails shows "Access denied!" with an emptied editor; the buttons
// then stand as the operation leaves them.
TEST_F(Mp3Tab, FailuresShowAccessDenied) {
  struct Case {
    const char* what;
    std::string tagBlock;
    bool tooShort;       // cut to 100 bytes; otherwise the file is deleted
    const char* button;  // pressed after the click, the file deleted in between; or none
    bool add, remove, play;
  };
  const Case cases[] = {
      {"deleted since the run", Block("Song"), false, nullptr, false, false, false},
      {"under 128 bytes", "", true, nullptr, false, false, false},
      {"add, deleted meanwhile", "", false, "Command7", false, true, true},
      {"remove, deleted meanwhile", Block("Song"), false, "Command6", true, false, true},
  };
  for (const Case& c : cases) {
    // Each case appends its file anew, so the lists are emptied first to make it row 0 again.
    mp3Page_->lists().Clear();
    Find<QComboBox>("Combo2")->setCurrentIndex(0);
    const std::string path = Mp3("song.mp3", c.tagBlock);
    // An ID3v1 block takes the last 128 bytes of a file, so one of 100 bytes cannot hold it.
    if (c.tooShort) fs::resize_file(path, 100);
    // Only the first case deletes the file before the click. The two with a button need a
    // successful read first, since click() does nothing on a disabled button, and lose the file
    // just before the press.
    if (!c.tooShort && c.button == nullptr) fs::remove(path);
    ClickEntry("List2", 0);
    if (c.button != nullptr) {
      fs::remove(path);
      Press(c.button);
    }
    EXPECT_EQ(Box("Text6"), "Access denied!") << c.what;
    for (const char* name : {"Text2", "Text3", "Text4", "Text5"})
      EXPECT_EQ(Box(name), "") << c.what << " " << name;
    EXPECT_EQ(GenreShown(), "Other") << c.what;
    // A failed read turns all three buttons off. A failed add or remove leaves the same pair as a
    // successful one, and play stays on.
    EXPECT_EQ(Enabled("Command7"), c.add) << c.what;
    EXPECT_EQ(Enabled("Command6"), c.remove) << c.what;
    EXPECT_EQ(Enabled("Command11"), c.play) << c.what;
  }
}

TEST_F(Mp3Tab, ClearListEmptiesBothListsAndLeavesForTheEncodeTab) {
  Mp3("song.mp3", Block("Song"));
  auto* sstab1 = Find<QTabWidget>("SSTab1");
  // Starting on tab 2 makes the move to tab 1 visible; tabs 2 and 3 are disabled because their
  // lists are now empty.
  sstab1->setCurrentIndex(2);
  ClickEntry("List2", 0);
  Press("Command10");
  EXPECT_EQ(sstab1->currentIndex(), 1);
  EXPECT_FALSE(sstab1->isTabEnabled(2));
  EXPECT_FALSE(sstab1->isTabEnabled(3));
  EXPECT_TRUE(Entries("List2").isEmpty());
  EXPECT_TRUE(Entries("List3").isEmpty());
  for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text6"}) {
    EXPECT_EQ(Box(name), "") << name;
    EXPECT_TRUE(ReadOnly(Find<QLineEdit>(name))) << name;
  }
  EXPECT_EQ(GenreShown(), "Rock");  // the genre and the tag buttons stay
  EXPECT_TRUE(Enabled("Command6"));
  EXPECT_FALSE(Enabled("Command11"));
}

// Stand-ins for the desktop tools: folders have an application, MP3 files none; the opener
// records what it was asked to open.
class PlayMp3 : public Mp3TabsTest {
 protected:
  // The test framework constructs the fixture before it calls SetUp, and SetUp hands programs_ to
  // the page, so the scripts must be in place here.
  PlayMp3() {
    // The second argument names the query and the third its subject. A folder gives
    // inode/directory and then files.desktop; an MP3 file gives audio/mpeg, for which the default
    // query prints nothing.
    WriteScript(folder_ / "mime-query",
                "case \"$2\" in\n"
                "  filetype) [ -d \"$3\" ] && echo inode/directory || echo audio/mpeg ;;\n"
                "  default) [ \"$3\" = inode/directory ] && echo files.desktop ;;\n"
                "esac\n");
    // The arguments go to a temporary file that is then renamed, so once opener.asked exists its
    // content is complete.
    WriteScript(folder_ / "opener", "printf '%s' \"$*\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.asked\"\n");
    programs_ = {folder_ / "opener", folder_ / "mime-query"};
  }
  bool OpenerAskedSoon() const {
    // Up to 250 waits of 20 ms allow the separate opener process about five seconds, and qWait
    // keeps the event loop running meanwhile.
    for (int i = 0; i < 250 && !fs::exists(folder_ / "opener.asked"); ++i) QTest::qWait(20);
    return fs::exists(folder_ / "opener.asked");
  }
};

TEST_F(PlayMp3, WithoutAnAssociatedPlayerTellsSoAndOpensTheFolder) {
  Mp3("song.mp3");
  ClickEntry("List2", 0);
  Press("Command11");
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  const RecordedMessageBox& box = recorder_.boxes().front();
  EXPECT_TRUE(box.text.startsWith("Your MP3 Player is not associated with the .mp3 File "
                                  "Extension!\n\n1. Click on O.K. to open your MP3 Folder.\n"
                                  "2. Double click on any MP3 File and choose the Location to "
                                  "your MP3 Player.\n\n"))
      << box.text.toStdString();
  EXPECT_EQ(box.style, 0);
  EXPECT_EQ(box.title, "Corvelle");
  ASSERT_TRUE(OpenerAskedSoon());
  // The opener is given the folder that holds the song, not the song itself.
  EXPECT_EQ(ReadFile(folder_ / "opener.asked"), folder_.path().string());
}

TEST_F(PlayMp3, AFileDeletedSinceTheRunIsNotFound) {
  const std::string path = Mp3("song.mp3");
  ClickEntry("List2", 0);
  // The file goes only after the click: a click on a missing file would leave Command11 off and
  // the press without effect.
  fs::remove(path);
  Press("Command11");
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_EQ(recorder_.boxes().front(),
            (RecordedMessageBox{QString::fromStdString("The File " + path + " was not found!"), 0,
                                "Corvelle"}));
}

}  // namespace
}  // namespace corvelle::testing
