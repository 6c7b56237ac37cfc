// Frondel's main window offscreen on real files: load and unload, browser, editor, renaming, play.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/FrondelSettings.h"
#include "tags/Id3v1File.h"

#include "frondel/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "frondel/Form2.h"
#include "platform/Fixtures.h"
#include "settings/SettingsFile.h"
#include "support/Mp3Fixture.h"
#include "widgets/DialogRecorder.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/WidgetFixtures.h"

#undef slots

namespace corvelle::testing {
namespace {

namespace fs = std::filesystem;
using frondel::Form1;

// Add TAG, Remove TAG, Rename selected, Rename all and Play, in this order. Several tests list the
// first four alone, since Play needs no readable tag.
const char* const kButtons[] = {"Command1", "Command2", "Command3", "Command4", "Command5"};

// Runs the window against a home folder and a configuration folder of its own, so that the user's
// settings and files stay out of it. A test first writes its files and settings, then opens the
// window. It calls Form_Load and Timer1_Timer directly and so does not depend on a running event
// loop or on timing.
class FrondelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first, because Qt needs its application object before a widget is built.
    TestApp();
    fs::create_directories(home_.path() / "music");
    fs::create_directories(config_.path());
  }

  void TearDown() override {
    // Closing saves the settings, so it happens while the environment still points at the test's
    // folders. A test that closed the window itself gets a harmless second close, and one that
    // never opened it has no form.
    if (form_) form_->close();
    form_.reset();
  }

  std::string Music() const { return (home_.path() / "music").string(); }
  std::string InMusic(const std::string& name) const { return Music() + "/" + name; }
  fs::path Ini() const { return config_.path() / "corvelle.ini"; }

  void WriteIni(const std::string& text) const { WriteFile(Ini().string(), text); }
  void OpenOnMusic() {
    WriteIni("[Options]\nSavepath=" + Music() + "\n");
    Open();
  }
  void Open() {
    // Called again, this builds the new window before the old one is destroyed, so close the old
    // one first. Set programs_ before the call as well, since it is handed over here.
    form_ = std::make_unique<Form1>(programs_);
    form_->Form_Load();
  }

  template <typename Widget = QWidget>
  Widget* Find(const QString& name) const {
    return FindNamed<Widget>(form_.get(), name);
  }
  template <typename Widget = QWidget>
  Widget* Find(const char* name) const {
    return Find<Widget>(QString::fromLatin1(name));
  }
  FileList* File1() const { return Find<FileList>("File1"); }
  QString Box(const char* name) const { return Find<QLineEdit>(name)->text(); }
  bool Locked(const char* name) const { return Find<QLineEdit>(name)->isReadOnly(); }
  bool Enabled(const char* name) const { return Find(name)->isEnabled(); }
  QString Genre() const { return Find<QComboBox>("Combo1")->currentText(); }
  void Press(const char* name) { Find<QPushButton>(name)->click(); }

  // Selects the named files as a shift or control click leaves them, then the list's Click.
  void Select(std::initializer_list<const char*> names) {
    FileList* list = File1();
    {
      // Each change of selection would otherwise send signals of its own. The block ends with the
      // inner scope, before Click is emitted: Click is a signal of the same list and would be
      // swallowed too. The handler thus runs once, on the finished selection.
      const QSignalBlocker quiet(list);
      list->clearSelection();
      for (const char* name : names) {
        const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        // A failed ASSERT leaves this helper only: Click is not sent, but the calling test goes
        // on.
        ASSERT_EQ(found.size(), 1) << name;
        found.front()->setSelected(true);
      }
    }
    emit list->Click();
  }

  // An MP3 file of `audio` bytes in the music folder, tagged when a block is given.
  std::string Mp3(const std::string& name, const std::string& block = {}, std::size_t audio = 600) {
    // The tag block adds 128 bytes after the audio, so the default gives 728 bytes with a tag and
    // 600 without. Tests that need a file too small for a block pass 100 or 50.
    fixture::WriteMp3File(InMusic(name), audio, block);
    return InMusic(name);
  }
  static std::string Block(const std::string& title, const std::string& artist = "Artist",
                           std::uint8_t genre = 17) {
    // Genre 17 is "Rock" in the ID3v1 numbering; the tests also use 0, "Blues", and 13, "Pop".
    return fixture::TagBlockBytes("TAG", title, artist, "Album", "1999", "Comment", genre);
  }

  // The order of these members matters. They are built from the top, so the folders exist before
  // the variables name them and the recorder before it is installed. They are destroyed from the
  // bottom, so the window goes first and the variables are restored before the folders go.
  ScratchFolder home_;
  ScratchFolder config_;
  ScopedEnv homeVariable_{"HOME", home_.path().c_str()};
  ScopedEnv configVariable_{"XDG_CONFIG_HOME", config_.path().c_str()};
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  ShellOpenPrograms programs_;
  std::unique_ptr<Form1> form_;
};

TEST_F(FrondelTest, EveryControlAtItsPlaceWithItsCaption) {
  Open();
  EXPECT_EQ(form_->windowTitle(), "Frondel 1.1");
  EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Equal minimum and maximum sizes mean that the window cannot be resized.
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
  EXPECT_EQ(Find("ClientArea")->size(), QSize(Twips::toPx(9165), Twips::toPx(7500)));
  struct Place {
    const char* name;
    // Left, top, width and height in twips, relative to the container of the control: Label1 at
    // 90, 330 lies inside Frame1. The labels carry a zero size.
    QRect twips;
    const char* caption;
  };
  const Place places[] = {
      {"Drive1", {0, 0, 5175, 315}, ""},          {"Dir1", {0, 360, 5175, 1605}, ""},
      {"Frame3", {0, 1980, 5175, 2565}, ""},      {"Combo2_0", {120, 330, 1095, 315}, ""},
      {"Check1_0", {1320, 330, 945, 285}, "activate"},
      {"Combo2_5", {120, 2160, 1095, 315}, ""},   {"Check1_5", {1320, 2160, 945, 285}, "activate"},
      {"Frame4", {2550, 420, 2505, 1905}, ""},    {"Combo3", {1020, 510, 1395, 315}, ""},
      {"Combo4", {1020, 1320, 1395, 315}, ""},    {"Text8", {0, 4560, 5175, 315}, ""},
      {"File1", {0, 4890, 9165, 2595}, ""},       {"Frame1", {5190, 0, 3975, 3405}, ""},
      {"Label1", {90, 330, 0, 0}, "Title:"},      {"Label2", {90, 690, 0, 0}, "Artist:"},
      {"Label3", {90, 1110, 0, 0}, "Album Name:"}, {"Label4", {90, 1650, 0, 0}, "Year:"},
      {"Label5", {1530, 1650, 0, 0}, "Genre:"},   {"Label6", {90, 2220, 0, 0}, "Comment:"},
      {"Text1", {930, 300, 2805, 285}, ""},       {"Text2", {1110, 660, 2805, 285}, ""},
      {"Text3", {1110, 1080, 2805, 285}, ""},     {"Text4", {660, 1620, 495, 285}, ""},
      {"Text5", {1110, 2190, 2805, 285}, ""},     {"Combo1", {2280, 1620, 1575, 315}, ""},
      {"Command2", {120, 2850, 1215, 375}, "Remo&ve TAG"},
      {"Command1", {2220, 2850, 1635, 375}, "&Add TAG"},
      {"Frame2", {5190, 3420, 3975, 1065}, ""},
      {"Command3", {900, 180, 2295, 345}, "Rename &selected MP3"},
      {"Command4", {900, 690, 2295, 255}, "Rename a&ll MP3s"},
      {"Command5", {5220, 4560, 3945, 255}, "&Play MP3"},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const QWidget* widget = Find(place.name);
    // Stops the test here, as the checks below dereference the widget.
    ASSERT_NE(widget, nullptr);
    ExpectAtPlace(widget, place.twips);
    // An empty caption in the table means that this loop does not check it; the frame titles
    // follow separately.
    if (*place.caption != '\0') {
      EXPECT_EQ(CaptionOf(widget), QString::fromLatin1(place.caption));
    }
    // Every caption fits its control.
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      // Allows a hint up to 8 pixels wider than the control: a button 100 pixels wide passes with
      // a hint of 108 and fails with 109. Check boxes are covered too, since they are abstract
      // buttons.
      EXPECT_LE(button->sizeHint().width() - 8, button->width());
    }
  }
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "ID3 TAG Editor:");
  EXPECT_EQ(Find<QGroupBox>("Frame3")->title(), "Construction Set:");
  EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "Separators:");
  // The genre list in sorted order, "Pop-Folk" before "Pop-Funk"; both separator lists full.
  auto* combo1 = Find<QComboBox>("Combo1");
  EXPECT_EQ(combo1->count(), 116);
  EXPECT_LT(combo1->findText("Pop-Folk"), combo1->findText("Pop-Funk"));
  EXPECT_EQ(Find<QComboBox>("Combo4")->itemText(5), "blank");
  const QList<QAction*> menus = form_->menuBar()->actions();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus.front()->text(), "&?");
  ASSERT_EQ(menus.front()->menu()->actions().size(), 1);
  EXPECT_EQ(menus.front()->menu()->actions().front()->text(), "&About");
}

TEST_F(FrondelTest, TheTabKeyWalksTheEditorInReadingOrder) {
  Open();
  QStringList walked;
  QWidget* widget = Find("Text1");
  // The focus chain is a ring that also holds widgets the Tab key skips, hence the filter on the
  // policy. If fewer than eight accept Tab, the walk comes round to Text1 again and the comparison
  // fails instead of the loop running on. Command2 is expected before Command1 because it stands
  // to the left of it.
  while (walked.size() < 8) {
    if (widget->focusPolicy() & Qt::TabFocus) walked << widget->objectName();
    widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(walked.join(' ').toStdString(),
            "Text1 Text2 Text3 Text4 Combo1 Text5 Command2 Command1");
}

TEST_F(FrondelTest, WithoutSettingsTheToolOpensOnTheHomeFolderWithTitleAloneAfterOneTick) {
  Open();
  EXPECT_EQ(Find<FolderList>("Dir1")->path().toStdString(), home_.path().string());
  EXPECT_EQ(File1()->path(), Find<FolderList>("Dir1")->path());
  for (int k = 0; k < kRenameSlotCount; ++k) {
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("Combo2_%1").arg(k))->currentText(),
              "Title");
    EXPECT_FALSE(Find<QCheckBox>(QStringLiteral("Check1_%1").arg(k))->isChecked());
  }
  EXPECT_EQ(Find<QComboBox>("Combo3")->currentText(), "_-_");
  EXPECT_EQ(Find<QComboBox>("Combo4")->currentText(), "_-_");
  for (const char* button : kButtons) EXPECT_FALSE(Enabled(button)) << button;

  // No box is ticked after loading. The tick finds none and switches slot 0 on, so that the
  // renamer has a part to build a name from.
  form_->Timer1_Timer();
  EXPECT_TRUE(Find<QCheckBox>("Check1_0")->isChecked());
  // With the title alone there is still a separator: the first one, "_-_" here, joins the words of
  // the sample title.
  EXPECT_EQ(Box("Text8"), "The_-_Title.mp3");
  EXPECT_TRUE(Find<QLineEdit>("Text8")->isReadOnly());
  // Unticking the last box: the next tick ticks slot 0 again, set to "Title".
  Find<QComboBox>("Combo2_0")->setCurrentIndex(1);
  Find<QCheckBox>("Check1_0")->setChecked(false);
  form_->Timer1_Timer();
  EXPECT_TRUE(Find<QCheckBox>("Check1_0")->isChecked());
  EXPECT_EQ(Find<QComboBox>("Combo2_0")->currentText(), "Title");
  // Slot 1 is not ticked, so its list stays disabled.
  EXPECT_FALSE(Find("Combo2_1")->isEnabled());
}

TEST_F(FrondelTest, StartsInTheStoredFolderOrInTheHomeFolderWhenItIsGone) {
  Mp3("a.mp3");
  // Must not be listed: the count of 1 below shows that the browser filters by file type.
  WriteFile(InMusic("b.wav"), "RIFF");
  OpenOnMusic();
  EXPECT_EQ(Find<FolderList>("Dir1")->path().toStdString(), Music());
  EXPECT_EQ(File1()->count(), 1);
  EXPECT_EQ(File1()->fileName(0), "a.mp3");
  // Closing writes to the settings file, so it has to come before the file is replaced for the
  // second start.
  form_->close();

  WriteIni("[Options]\nSavepath=" + InMusic("gone") + "\n");
  Open();
  EXPECT_EQ(Find<FolderList>("Dir1")->path().toStdString(), home_.path().string());
}

TEST_F(FrondelTest, OneTaggedFileStaysEditableAndSeveralLockTheEditorShowingTheLast) {
  // Three tags that differ in title, artist and genre, so the editor's content tells which file it
  // shows.
  Mp3("a.mp3", Block("First", "A", 17));
  Mp3("b.mp3", Block("Second", "B", 0));
  Mp3("c.mp3", Block("Third", "C", 13));
  OpenOnMusic();

  Select({"b.mp3"});
  // The title is trimmed because tag fields have a fixed width and may come back padded to it.
  EXPECT_EQ(Box("Text1").trimmed(), "Second");
  EXPECT_EQ(Genre(), "Blues");
  EXPECT_FALSE(Locked("Text1"));
  for (const char* button : kButtons) EXPECT_TRUE(Enabled(button)) << button;

  Select({"a.mp3", "b.mp3", "c.mp3"});
  // The last file in list order fills the editor. With several files selected the boxes are
  // read-only and Add and Remove are off, as these act on one file; both rename buttons stay on
  // because each of the three files has a tag.
  EXPECT_EQ(Box("Text1").trimmed(), "Third");
  EXPECT_EQ(Box("Text2").trimmed(), "C");
  EXPECT_EQ(Genre(), "Pop");
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5"}) EXPECT_TRUE(Locked(box));
  EXPECT_FALSE(Enabled("Command1"));
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_TRUE(Enabled("Command3"));
  EXPECT_TRUE(Enabled("Command4"));

  // One of the three loses its tag (another program rewrote it): both rename buttons go.
  Mp3("b.mp3");
  Select({"a.mp3", "b.mp3", "c.mp3"});
  EXPECT_EQ(Box("Text1").trimmed(), "Third");
  EXPECT_FALSE(Enabled("Command3"));
  EXPECT_FALSE(Enabled("Command4"));
  // Playing does not depend on tags.
  EXPECT_TRUE(Enabled("Command5"));
}

TEST_F(FrondelTest, AnUntaggedFileEmptiesTheEditorAndAFailedReadSaysAccessDenied) {
  Mp3("tagged.mp3", Block("Song", "Band", 17));
  Mp3("plain.mp3");
  // At 100 bytes there is no room for the 128 bytes of a tag block, so reading counts as failed,
  // which the editor must show differently from a file without a tag.
  Mp3("short.mp3", {}, 100);
  OpenOnMusic();

  // A tagged file is shown first, so the boxes hold values that the next click has to clear; the
  // same is done again before the short file.
  Select({"tagged.mp3"});
  Select({"plain.mp3"});
  // Without a tag the file name is offered as the title. Add is on, while Remove and Rename, which
  // need a tag, are off.
  EXPECT_EQ(Box("Text1"), "plain.mp3");
  for (const char* box : {"Text2", "Text3", "Text4", "Text5"}) EXPECT_EQ(Box(box), "") << box;
  EXPECT_EQ(Genre(), "Other");
  EXPECT_TRUE(Enabled("Command1"));
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_FALSE(Enabled("Command3"));

  Select({"tagged.mp3"});
  Select({"short.mp3"});
  // The message appears in the comment box, and the other boxes are emptied.
  EXPECT_EQ(Box("Text5"), "Access denied!");
  for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_EQ(Box(box), "") << box;
  EXPECT_EQ(Genre(), "Other");
  for (const char* button : {"Command1", "Command2", "Command3", "Command4"})
    EXPECT_FALSE(Enabled(button)) << button;
  EXPECT_TRUE(Enabled("Command5"));
}

TEST_F(FrondelTest, AddTagOnATaggedFileBlanksTheOldBlockAndAppendsTheNewOne) {
  // 872 bytes of audio and a 128-byte block make 1000 bytes, which keeps the offsets below easy to
  // follow.
  const std::string path = Mp3("song.mp3", Block("Old"), 872);
  ASSERT_EQ(fs::file_size(path), 1000u);
  OpenOnMusic();
  Select({"song.mp3"});
  Find<QLineEdit>("Text1")->setText("A title longer than thirty characters");
  // Looked up by text because the list is sorted: a position in it is not the genre number. The
  // byte stored at the end must be 17.
  Find<QComboBox>("Combo1")->setCurrentIndex(Find<QComboBox>("Combo1")->findText("Rock"));
  Press("Command1");

  const std::string bytes = fixture::ReadFileBytes(path);
  // The old block is not reused: bytes 872 to 999 turn into blanks and a new block fills 1000 to
  // 1127, so the file grows by 128 bytes. In the new block the marker takes 3 bytes, the title the
  // 30 from 1003, and the genre the last one.
  ASSERT_EQ(bytes.size(), 1128u);
  EXPECT_EQ(bytes.substr(0, 872), fixture::Mp3AudioBytes(872));
  EXPECT_EQ(bytes.substr(872, 128), std::string(128, ' '));
  EXPECT_EQ(bytes.substr(1000, 3), "TAG");
  EXPECT_EQ(bytes.substr(1003, 30), "A title longer than thirty cha");
  EXPECT_EQ(static_cast<unsigned char>(bytes[1127]), 17);
  // The editor shows the title as stored, cut to 30 characters, and not as typed.
  EXPECT_EQ(Box("Text1"), "A title longer than thirty cha");
  for (const char* button : {"Command1", "Command2", "Command3", "Command4"})
    EXPECT_TRUE(Enabled(button)) << button;
}

TEST_F(FrondelTest, WriteAndRemoveLeaveAFileUnder128BytesAlone) {
  const std::string path = Mp3("song.mp3", Block("Song"));
  OpenOnMusic();
  Select({"song.mp3"});
  // Cut short by another program after the click.
  fixture::WriteMp3File(path, 100);
  Find<QLineEdit>("Text1")->setText("typed");
  Press("Command1");
  EXPECT_EQ(fixture::ReadFileBytes(path), fixture::Mp3AudioBytes(100));
  // A refused write keeps what was typed, so the user does not lose it.
  EXPECT_EQ(Box("Text1"), "typed");
  Press("Command2");
  EXPECT_EQ(fixture::ReadFileBytes(path), fixture::Mp3AudioBytes(100));
  // The refused removal keeps the boxes as well, but the buttons change as they do after a
  // successful one: Remove off, Add on.
  EXPECT_EQ(Box("Text1"), "typed");
  EXPECT_EQ(Box("Text2").trimmed(), "Artist");
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_TRUE(Enabled("Command1"));
}

TEST_F(FrondelTest, RemoveTagBlanksTheBlockAndShowsTheFileNameAsTitle) {
  const std::string path = Mp3("song.mp3", Block("Song", "Band", 17));
  OpenOnMusic();
  Select({"song.mp3"});
  Press("Command2");
  EXPECT_EQ(ReadTag(path).outcome, TagOutcome::NoTag);
  // Still 600 + 128 bytes: the block is overwritten with blanks, not cut off.
  EXPECT_EQ(fs::file_size(path), 728u);
  // The editor now looks as it does for a file that had no tag: file name as title, other fields
  // empty, rename buttons off.
  EXPECT_EQ(Box("Text1"), "song.mp3");
  EXPECT_EQ(Box("Text2"), "");
  EXPECT_EQ(Genre(), "Other");
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_TRUE(Enabled("Command1"));
  EXPECT_FALSE(Enabled("Command3"));
  EXPECT_FALSE(Enabled("Command4"));
  EXPECT_FALSE(Locked("Text1"));

  // Rewritten without a tag by another program since the click: its last bytes are audio.
  Mp3("song.mp3", Block("Song"));
  Select({"song.mp3"});
  fixture::WriteMp3File(path, 600);
  // Remove is still enabled from the click, so the marker has to be looked for again before
  // writing. Blanking the last 128 bytes unchecked would destroy audio.
  Press("Command2");
  EXPECT_EQ(fixture::ReadFileBytes(path), fixture::Mp3AudioBytes(600));
  EXPECT_EQ(Box("Text1"), "song.mp3");

  // A file gone since the click: "Access denied!", the buttons as after any removal.
  Select({"song.mp3"});
  fs::remove(path);
  Press("Command1");
  EXPECT_EQ(Box("Text5"), "Access denied!");
  EXPECT_TRUE(Enabled("Command1"));
  EXPECT_TRUE(Enabled("Command3"));
}

TEST_F(FrondelTest, RenameSelectedRenamesEverySelectedFileWithSuffixesAndRereadsTheList) {
  // The three files share title and artist, so they compete for one target name and the suffixes
  // come into play.
  for (const char* name : {"x1.mp3", "x2.mp3", "x3.mp3"}) Mp3(name, Block("The Song", "The Band"));
  Mp3("untagged.mp3");
  Mp3("short.mp3", {}, 50);
  // Slot 0 is the artist and slot 1 the title. The first separator, entry 0, goes between words
  // and the second, entry 1, between the parts. "The Band" and "The Song" thus give
  // "The_Band_-_The_Song.mp3".
  WriteIni("[Options]\nSavepath=" + Music() +
           "\n[MP3_Rename]\nID3Tag0=1\nActiveTag0=1\nID3Tag1=0\nActiveTag1=1\n"
           "1stSeparator=0\n2ndSeparator=1\n");
  Open();
  // The tick brings the sample name in Text8 up to date with the loaded settings.
  form_->Timer1_Timer();
  EXPECT_EQ(Box("Text8"), "The_Artist_-_The_Title.mp3");

  Select({"x1.mp3", "x3.mp3"});
  // Two files are selected: one takes the plain name, the other finds it in use and gets "_1". The
  // file x2.mp3 has the same tag but is not selected, so it keeps its name.
  Press("Command3");
  const QStringList afterSelected{"The_Band_-_The_Song.mp3", "The_Band_-_The_Song_1.mp3",
                                  "short.mp3", "untagged.mp3", "x2.mp3"};
  QStringList listed;
  for (int i = 0; i < File1()->count(); ++i) listed << File1()->fileName(i);
  // Sorted on both sides, so the result does not depend on the order of the listing. The sort goes
  // by character code, which puts "T" before "s".
  listed.sort();
  EXPECT_EQ(listed, afterSelected);
  EXPECT_EQ(recorder_.boxes().size(), 0u);
  // The list was read again and nothing is selected, so the buttons that act on a file go off.
  for (const char* button : {"Command1", "Command2", "Command3", "Command4"})
    EXPECT_FALSE(Enabled(button)) << button;

  // The whole folder: the third file takes the next suffix, the others are left in place.
  Select({"x2.mp3"});
  Press("Command4");
  listed.clear();
  for (int i = 0; i < File1()->count(); ++i) listed << File1()->fileName(i);
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"The_Band_-_The_Song.mp3", "The_Band_-_The_Song_1.mp3",
                                 "The_Band_-_The_Song_2.mp3", "short.mp3", "untagged.mp3"}));
  // The rename must pass over the file whose tag cannot be read without changing its size.
  EXPECT_EQ(fs::file_size(InMusic("short.mp3")), 50u);
}

TEST_F(FrondelTest, TimerTicksKeepTheListAndTheSelection) {
  Mp3("a.mp3");
  Mp3("b.mp3");
  OpenOnMusic();
  Select({"b.mp3"});
  // Reading the folder again would build new entries, so an unchanged pointer at row 1 shows that
  // the list was left alone.
  const QListWidgetItem* entry = File1()->item(1);
  for (int tick = 0; tick < 3; ++tick) form_->Timer1_Timer();
  EXPECT_EQ(File1()->item(1), entry);  // not listed again
  EXPECT_TRUE(File1()->isSelected(1));
  EXPECT_TRUE(Enabled("Command1"));
}

TEST_F(FrondelTest, AFolderChangeDisablesTheFiveButtons) {
  Mp3("a.mp3");
  fs::create_directory(InMusic("sub"));
  OpenOnMusic();
  Select({"a.mp3"});
  // Changing the folder moves the file list along with it. The old selection is gone, so buttons
  // acting on it must not stay enabled.
  ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(QString::fromStdString(InMusic("sub"))));
  EXPECT_EQ(File1()->path().toStdString(), InMusic("sub"));
  for (const char* button : kButtons) EXPECT_FALSE(Enabled(button)) << button;
}

TEST_F(FrondelTest, ADriveThatCannotBeListedIsRefusedAndTheListGoesBack) {
  const fs::path volume = home_.path() / "volume";
  fs::create_directory(volume);
  fixture::WriteMp3File(volume / "v.mp3", 600);
  const QString gone = QString::fromStdString((home_.path() / "gone").string());
  // Two mounted volumes, one of them with no folder behind it, so that selecting it fails.
  fixtures::FixtureMounts mounts({QString::fromStdString(volume.string()), gone});
  OpenOnMusic();
  auto* drive1 = Find<DriveList>("Drive1");

  // The new drive has to pass from the drive list to the folder list and on to the file list.
  drive1->setCurrentIndex(drive1->findText(QString::fromStdString(volume.string())));
  EXPECT_EQ(Find<FolderList>("Dir1")->path().toStdString(), volume.string());
  EXPECT_EQ(File1()->fileName(0), "v.mp3");

  // The answer must be scripted before the selection, because the message box comes up during that
  // call.
  recorder_.script({MessageBoxAnswer::Cancel});
  drive1->setCurrentIndex(drive1->findText(gone));
  EXPECT_EQ(recorder_.boxes(), (std::vector<RecordedMessageBox>{
                                   {gone + "/ ist not accessible.", 17, gone + "/"}}));
  // After the refusal the drive list returns to the last volume that could be listed, so that it
  // agrees with the folder list.
  EXPECT_EQ(drive1->drive().toStdString(), volume.string());
  EXPECT_EQ(Find<FolderList>("Dir1")->path().toStdString(), volume.string());
}

TEST_F(FrondelTest, TheSettingsRoundTripWritesOnlyTheRenamerKeys) {
  // Settings outside the renamer section. They stand first in the file, so the saved text can be
  // compared with them byte for byte as a prefix.
  const std::string corvelleKeys =
      "[Options]\nSavepath=" + Music() +
      "\nREMEMBER_LAST_ID3SETTINGS=True\nLastGenre=17\n"
      "[Encoder]\nL3encpath=/opt/l3enc\n";
  WriteIni(corvelleKeys +
           "[MP3_Rename]\nID3Tag0=2\nActiveTag0=1\nID3Tag1=9\nActiveTag1=1\n1stSeparator=3\n"
           "2ndSeparator=7\n");
  Open();
  EXPECT_EQ(Find<QComboBox>("Combo2_0")->currentText(), "Album");
  EXPECT_TRUE(Find<QCheckBox>("Check1_0")->isChecked());
  EXPECT_EQ(Find<QComboBox>("Combo2_1")->currentText(), "Title");  // 9 is no entry
  EXPECT_EQ(Find<QComboBox>("Combo3")->currentText(), ". (dot)");
  // The stored 7 is not accepted either, and the list shows the separator it has without settings.
  EXPECT_EQ(Find<QComboBox>("Combo4")->currentText(), "_-_");

  Find<QComboBox>("Combo2_5")->setCurrentIndex(5);
  // Slot 5 has no stored key yet, so its change tests adding keys, while slot 1 and the second
  // separator test replacing values.
  Find<QCheckBox>("Check1_5")->setChecked(true);
  Find<QCheckBox>("Check1_1")->setChecked(false);
  Find<QComboBox>("Combo4")->setCurrentIndex(4);
  form_->close();

  const std::string saved = fixture::ReadFileBytes(Ini());
  EXPECT_EQ(saved.substr(0, corvelleKeys.size()), corvelleKeys);
  // Keys already in the section keep their place and get new values; missing ones are appended,
  // the ID3Tag keys before the ActiveTag keys. The rejected 9 of slot 1 is saved as 0, the entry
  // shown in its place.
  EXPECT_EQ(saved.substr(corvelleKeys.size()),
            "[MP3_Rename]\nID3Tag0=2\nActiveTag0=1\nID3Tag1=0\nActiveTag1=0\n1stSeparator=3\n"
            "2ndSeparator=4\nID3Tag2=0\nID3Tag3=0\nID3Tag4=0\nID3Tag5=5\nActiveTag2=0\n"
            "ActiveTag3=0\nActiveTag4=0\nActiveTag5=1\n");
}

TEST_F(FrondelTest, PlayOpensTheFirstSelectedFileWithoutAnyMessage) {
  const std::string log = (config_.path() / "opened").string();
  const std::string opener = (config_.path() / "opener").string();
  const std::string mime = (config_.path() / "mime").string();
  // Stands in for the program that opens files: it appends its first argument to the log, so a
  // second opening would show as a second line.
  WriteScript(opener, "printf '%s\\n' \"$1\" >> '" + log + "'\n");
  // Answers with a desktop entry name, which counts as a program being associated with the file
  // type.
  WriteScript(mime, "echo player.desktop\n");
  programs_ = {opener, mime};
  Mp3("a.mp3");
  Mp3("b.mp3");
  OpenOnMusic();
  // Named in reverse on purpose: the order in the list decides what counts as first, so a.mp3 is
  // played.
  Select({"b.mp3", "a.mp3"});
  Press("Command5");
  const std::string expected = InMusic("a.mp3") + "\n";
  // The opener runs as a process of its own, so the log is polled for up to 20 seconds instead of
  // being read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fixture::ReadFileBytes(log) == expected; }, 20000));

  // Nothing associated, or the file gone: still no message.
  WriteScript(mime, "exit 0\n");
  Press("Command5");
  fs::remove(InMusic("a.mp3"));
  Press("Command5");
  EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(FrondelTest, AboutOpensWithoutBlockingAndClosesWithTheMainWindow) {
  Open();
  QAction* about = form_->menuBar()->actions().front()->menu()->actions().front();
  about->trigger();
  // A guarded pointer turns null if the window is deleted, which lets the last check accept both a
  // deleted and a hidden window.
  QPointer<frondel::Form2> form2 = form_->About();
  ASSERT_NE(form2, nullptr);
  EXPECT_TRUE(form2->isVisible());
  EXPECT_EQ(form2->windowTitle(), "About");
  // The trigger returned with the window still open, and no modal window is active, so the main
  // window remains usable.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(form2->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form2->size(), QSize(Twips::toPx(5550), Twips::toPx(3960)));
  EXPECT_EQ(FindNamed<QLabel>(form2, "Label2")->text(), "Frondel 1.1");
  EXPECT_TRUE(FindNamed<QLabel>(form2, "Label4")->text().startsWith("Note: to be able to play"));
  // The home page line names the page where this program finds it.
  const QUrl page(FindNamed<QLabel>(form2, "Label5")->text());
  // The text must parse as a local file address and name a file that exists, not just look like
  // one.
  EXPECT_TRUE(page.isLocalFile());
  EXPECT_TRUE(fs::is_regular_file(page.toLocalFile().toStdString())) << page.toString().toStdString();
  // A second click brings the same window forward.
  about->trigger();
  // The same object must come back, so repeated clicks do not pile up windows.
  EXPECT_EQ(form_->About(), form2.data());

  form_->close();
  EXPECT_TRUE(form2.isNull() || !form2->isVisible());
}

}  // namespace
}  // namespace corvelle::testing
