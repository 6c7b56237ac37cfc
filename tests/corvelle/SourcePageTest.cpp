// The wAV Source tab: its controls and places, the click inspection, add, remove and clear.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/SourcePage.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "support/WavFixture.h"
#include "widgets/DialogRecorder.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/Twips.h"
#include "widgets/WidgetFixtures.h"

namespace corvelle {
namespace {

using fixture::WavShape;
namespace fs = std::filesystem;

// Checks the tab that picks wave files for encoding, using real files in a temporary folder. A
// click on a file inspects it and describes it in Label12; the add button inspects the whole
// selection again and appends what the chosen encoder and the 16-bit switch let through. The tests
// follow the results through the encoding list, the enabled buttons, SourceFolder in the shared
// state and the encodingListChanged signal. Message boxes are recorded instead of shown. The
// encoder name has to be in state_ before the inspection it should affect.
const std::string kTompg = "Xing TOMPG";
const std::string kL3enc = "Fraunhofer L3ENC";

// Sets only the three values that the inspection text shows; all else in the shape keeps its
// default, so the file is otherwise an ordinary wave file.
WavShape Format(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels) {
  WavShape shape;
  shape.sampleRate = rate;
  shape.bitsPerSample = bits;
  shape.channels = channels;
  return shape;
}

const WavShape kCd = Format(44100, 16, 2);
// Fails both filters used below: L3ENC is reported as incompatible with it, and the 16-bit switch
// keeps it out.
const WavShape kEightBit = Format(22050, 8, 1);

WavShape NotRiff() {
  WavShape shape;
  // A RIFF form type is a code of exactly four characters, so the blank at the end belongs to it.
  // Only this code is changed, which makes the inspection fail at "2. mmioDescend".
  shape.formType = "MP3 ";
  return shape;
}

// Tests write their wave files first and call Open afterwards, so the file list finds them when it
// is filled. Open is meant for one call per test, because lookups go by object name within the one
// page.
class SourcePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    // With this encoder 8-bit files are described without an "incompatible" note. Tests about the
    // L3ENC note replace it before Open.
    state_.optionPanel.SetEncoderName(kTompg);
    page_ = std::make_unique<QWidget>();
    page_->resize(Twips::toPx(5895), Twips::toPx(4455));
  }

  // The tab, showing the fixture folder.
  void Open(const fs::path& folder) {
    // The folder is put into state_ first, because ShowSourceFolder takes no argument and works
    // from there.
    state_.SourceFolder = folder.string();
    tab_ = new SourcePage(state_, page_.get());
    tab_->ShowSourceFolder();
    page_->show();
  }
  void Open() { Open(dir_.Path()); }

  fs::path Wav(const std::string& name, const WavShape& shape = kCd) {
    return fixture::WriteWav(dir_ / name, shape);
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return testing::FindNamed<T>(page_.get(), QString::fromLatin1(name));
  }
  FileList* File1() const { return Find<FileList>("File1"); }
  QListWidget* List1() const { return Find<QListWidget>("List1"); }
  QString Label12() const { return Find<QLabel>("Label12")->text(); }
  bool Enabled(const char* name) const { return Find(name)->isEnabled(); }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

  int Row(const QString& name) const {
    // The comparison is exact in case, so "take.wav" and "Take.wav" give different rows. A name
    // that is not listed marks the test as failed but does not end it; the caller gets -1.
    for (int i = 0; i < File1()->count(); ++i)
      if (File1()->fileName(i) == name) return i;
    ADD_FAILURE() << "no file " << name.toStdString();
    return -1;
  }
  // A click on a file, as the user makes it: it alone is selected.
  void ClickFile(const QString& name) {
    FileList* list = File1();
    // Item views take mouse events on their viewport, and visualItemRect gives coordinates within
    // it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(Row(name))).center());
  }
  // As a user adds: a click on the first file (its inspection enables "&Add File(s)"), control
  // clicks on the others, then the button.
  void Add(const QStringList& names) {
    // The names must not be empty. The first one also decides which file is inspected by the
    // click, before the button inspects all of them.
    ClickFile(names.front());
    // Selecting by code adds to the selection, where a second plain click would replace it. The
    // first name is merely selected again.
    for (const QString& name : names) File1()->setSelected(Row(name), true);
    Click("Command1");
  }
  QStringList Entries() const {
    QStringList entries;
    // Read from the tab's own list, in its order, and not from the rows of List1.
    for (const std::string& entry : tab_->EncodingList()) entries << QString::fromStdString(entry);
    return entries;
  }
  QString Folder() const { return QString::fromStdString(dir_.Path().string()); }
  QString InDir(const QString& name) const {
    return QString::fromStdString((dir_ / name.toStdString()).string());
  }

  fixture::TempDir dir_;
  CorvelleState state_;
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  // Declared after the state and the dialogs, so the page and the tab on it are destroyed before
  // them.
  std::unique_ptr<QWidget> page_;
  SourcePage* tab_ = nullptr;
};

TEST_F(SourcePageTest, ControlsStartAtTheirPlacesWithCaptionsAndStates) {
  // Written out of order, with a text file beside them: below, the list must start with a.wav and
  // count 2.
  Wav("b.wav");
  Wav("a.wav");
  fixture::WriteBytes(dir_ / "notes.txt", "x");
  // Set before the tab exists, to show that Check6 takes its first state from here.
  state_.OnlyAdd16Bit.SetChecked(true);
  Open();

  struct Control {
    const char* name;
    QString caption;
    QRect twips;  // left, top, width, height on the page; empty size: sized to its text
    bool enabled;
  };
  // Add, Remove, Clear and Play start disabled, as nothing is inspected, listed or playable yet.
  // The widest controls run from 120 to 120 + 5655 = 5775, which leaves the same 120 free at the
  // right of the 5895 wide page.
  const Control controls[] = {
      {"Drive1", {}, {120, 120, 5655, 315}, true},
      {"Dir1", {}, {120, 480, 2535, 1605}, true},
      {"File1", {}, {2760, 720, 3015, 1425}, true},
      {"Check6", "&only add 16-bit Files", {240, 2160, 1095, 375}, true},
      {"Command1", "&Add File(s)", {1560, 2160, 975, 375}, false},
      {"ProgressBar1", {}, {2760, 2160, 3015, 135}, true},
      {"Command9", "-", {2880, 2580, 255, 255}, true},
      {"ProgressBar2", {}, {3240, 2580, 735, 135}, true},
      {"Command14", "+", {4080, 2580, 255, 255}, true},
      {"Command8", "&Play wAV", {4680, 2580, 975, 255}, false},
      {"Command3", "&Clear List", {240, 2760, 975, 255}, false},
      {"Command2", "&Remove", {1560, 2760, 975, 255}, false},
      {"List1", {}, {120, 3360, 5655, 1035}, true},
      {"Command4_1", "&Change Encoder", {4290, 3060, 1455, 255}, true},
      {"Label10", "", {4230, 2280, 0, 0}, true},
      {"Label12", "", {2760, 480, 0, 0}, true},
      {"Label13", "Encoding List:", {120, 3120, 0, 0}, true},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->isEnabled(), c.enabled);
    testing::ExpectAtPlace(widget, c.twips);
    EXPECT_EQ(testing::CaptionOf(widget), c.caption);
  }
  EXPECT_TRUE(Find<QCheckBox>("Check6")->isChecked());
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), Folder());
  EXPECT_EQ(File1()->pattern(), "*.wav");
  EXPECT_EQ(File1()->count(), 2);
  EXPECT_EQ(File1()->fileName(0), "a.wav");
  EXPECT_EQ(List1()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(List1()->count(), 0);
}

TEST_F(SourcePageTest, ClickInspectsTheFileForTheSelectedEncoder) {
  Wav("low.wav", kEightBit);
  fixture::WriteWav(dir_ / "fake.wav", NotRiff());
  state_.optionPanel.SetEncoderName(kL3enc);
  Open();
  QSignalSpy stops(tab_, &SourcePage::previewStopRequested);

  ClickFile("low.wav");
  EXPECT_EQ(Label12(), "Fmt: 22050Hz, 8bit, Mono, L3ENC incompatible");
  // Add is enabled by any inspection that succeeds, even for a file the encoder cannot take; the
  // refusal comes when adding.
  EXPECT_TRUE(Enabled("Command1"));
  // The click asks once for a running preview to stop.
  EXPECT_EQ(stops.count(), 1);
  EXPECT_TRUE(recorder_.boxes().empty());
  EXPECT_EQ(List1()->count(), 0);  // a click never adds

  // A failure is a box; the label and the button stay as they were.
  ClickFile("fake.wav");
  EXPECT_EQ(recorder_.boxes(),
            (std::vector<RecordedMessageBox>{{"2. mmioDescend failed", 0, "Corvelle"}}));
  EXPECT_EQ(Label12(), "Fmt: 22050Hz, 8bit, Mono, L3ENC incompatible");
  EXPECT_TRUE(Enabled("Command1"));

  // A folder change clears the label, disables Add and moves SourceFolder.
  fs::create_directory(dir_ / "sub");
  ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(InDir("sub")));
  EXPECT_EQ(Label12(), "");
  EXPECT_FALSE(Enabled("Command1"));
  EXPECT_EQ(state_.SourceFolder, (dir_ / "sub").string());
  EXPECT_EQ(File1()->path(), InDir("sub"));
}

TEST_F(SourcePageTest, AddAppendsNewFilesInFileListOrderAndSkipsListedOnes) {
  for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav"}) Wav(name);
  Open();
  QSignalSpy counts(tab_, &SourcePage::encodingListChanged);

  Add({"4.wav", "2.wav"});
  ClickFile("1.wav");  // the Play and Add states follow, the list does not
  Add({"1.wav", "2.wav", "3.wav", "4.wav", "5.wav"});

  // The first add lists 2 before 4, although 4 was clicked first. The second finds both listed and
  // appends 1, 3 and 5 behind them; the older entries are not sorted in.
  EXPECT_EQ(Entries(), (QStringList{InDir("2.wav"), InDir("4.wav"), InDir("1.wav"),
                                    InDir("3.wav"), InDir("5.wav")}));
  ASSERT_EQ(counts.count(), 2);
  // The signal comes once for an add and carries the new length of the list: 2, then 5, not the 3
  // files just added.
  EXPECT_EQ(counts.at(0).at(0).toInt(), 2);
  EXPECT_EQ(counts.at(1).at(0).toInt(), 5);
  EXPECT_TRUE(Enabled("Command2"));
  EXPECT_TRUE(Enabled("Command3"));
  EXPECT_EQ(state_.SourceFolder, dir_.Path().string());
  EXPECT_TRUE(recorder_.boxes().empty());

  // Adding a listed file again changes nothing.
  Add({"4.wav"});
  EXPECT_EQ(Entries().size(), 5);
}

TEST_F(SourcePageTest, AddInspectsEveryFileAndAppendsOnlyTheAccepted) {
  Wav("a.wav");
  fixture::WriteWav(dir_ / "b.wav", NotRiff());
  Wav("c.wav", kEightBit);
  fixture::WriteBytes(dir_ / "d.wav", "");
  state_.optionPanel.SetEncoderName(kL3enc);
  Open();
  QSignalSpy counts(tab_, &SourcePage::encodingListChanged);

  // Nothing accepted: the boxes, and no other change.
  Add({"c.wav", "b.wav", "d.wav"});
  // One box each for b.wav and the empty d.wav. c.wav is read without trouble and left out
  // silently, with only the label telling why.
  EXPECT_EQ(recorder_.boxes(), (std::vector<RecordedMessageBox>{
                                   {"2. mmioDescend failed", 0, "Corvelle"},
                                   {"2. mmioDescend failed", 0, "Corvelle"}}));
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(counts.count(), 0);
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_FALSE(Enabled("Command3"));

  // The label ends with the description of the last file inspected.
  Add({"a.wav", "b.wav", "c.wav"});
  EXPECT_EQ(Entries(), QStringList{InDir("a.wav")});
  // c.wav comes last in the file list, so its text stays although it was refused.
  EXPECT_EQ(Label12(), "Fmt: 22050Hz, 8bit, Mono, L3ENC incompatible");
  // The recorder was not cleared: two boxes from the first add and one more for b.wav.
  EXPECT_EQ(recorder_.boxes().size(), 3u);
}

TEST_F(SourcePageTest, SixteenBitSwitchFollowsTheBoxAndKeepsEightBitFilesOut) {
  Wav("low.wav", kEightBit);
  Wav("cd.wav");
  Open();
  auto* check6 = Find<QCheckBox>("Check6");
  EXPECT_FALSE(check6->isChecked());

  Click("Check6");
  EXPECT_EQ(state_.OnlyAdd16Bit.Text(), "True");

  // The switch does not affect a click: the 8-bit file is still described, and only adding passes
  // it over, without a box.
  ClickFile("low.wav");
  EXPECT_EQ(Label12(), "Format: 22050Hz, 8bit, Mono");
  Add({"low.wav", "cd.wav"});
  EXPECT_EQ(Entries(), QStringList{InDir("cd.wav")});
  EXPECT_TRUE(recorder_.boxes().empty());

  // Listed entries stay when the switch goes off; the box follows a restore too.
  Click("Check6");
  EXPECT_EQ(state_.OnlyAdd16Bit.Text(), "False");
  // Here the state changes without a click, so the box has to listen to it and not just write to
  // it.
  state_.OnlyAdd16Bit.Restore("True", false);
  EXPECT_TRUE(check6->isChecked());
  EXPECT_EQ(Entries(), QStringList{InDir("cd.wav")});
}

TEST_F(SourcePageTest, PathsThatDifferInCaseAreDifferentEntries) {
  Wav("take.wav");
  Wav("Take.wav");
  Open();
  Add({"take.wav"});
  // Only "Take.wav" is new here. The test needs a file system that tells case apart; otherwise
  // both names would be one file.
  Add({"Take.wav", "take.wav"});
  EXPECT_EQ(Entries(), (QStringList{InDir("take.wav"), InDir("Take.wav")}));
}

TEST_F(SourcePageTest, FileInTheRootFolderHasOneSeparator) {
  // The process id keeps test runs that share the root folder from using the same file.
  const std::string name = "corvelle-source-" + std::to_string(getpid()) + ".wav";
  if (access("/", W_OK) != 0) GTEST_SKIP() << "the root folder is not writable here";
  fixture::WriteWav(fs::path("/") / name, kCd);
  // Deletes the file however the test ends, an early return from an assertion included. The
  // error_code form of remove reports failure without throwing, as a destructor must not throw.
  struct Remove {
    std::string path;
    ~Remove() { std::error_code ignored; fs::remove(path, ignored); }
  } remove{"/" + name};

  Open("/");
  Add({QString::fromStdString(name)});
  // Joining folder and name with a slash regardless would give "//" at the front.
  EXPECT_EQ(Entries(), QStringList{QString::fromStdString("/" + name)});
  EXPECT_EQ(state_.SourceFolder, "/");
}

TEST_F(SourcePageTest, RemoveTakesExactlyTheSelectedEntries) {
  for (int i = 0; i < 6; ++i) Wav(std::to_string(i) + ".wav");
  Open();
  Add({"0.wav", "1.wav", "2.wav", "3.wav", "4.wav", "5.wav"});
  QSignalSpy counts(tab_, &SourcePage::encodingListChanged);

  // The gaps matter. Removing by these row numbers from the top would go wrong: once row 1 is
  // gone, row 3 holds 4.wav, and 3.wav would survive.
  for (int row : {1, 3, 4}) List1()->item(row)->setSelected(true);
  Click("Command2");
  EXPECT_EQ(Entries(), (QStringList{InDir("0.wav"), InDir("2.wav"), InDir("5.wav")}));
  EXPECT_TRUE(Enabled("Command2"));  // enabled still, with nothing selected
  EXPECT_TRUE(Enabled("Command3"));
  // Removing a part sends no signal; only the removal that empties the list does, with 0.
  EXPECT_EQ(counts.count(), 0);

  List1()->selectAll();
  Click("Command2");
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_FALSE(Enabled("Command3"));
  ASSERT_EQ(counts.count(), 1);
  EXPECT_EQ(counts.at(0).at(0).toInt(), 0);
}

TEST_F(SourcePageTest, ClearEmptiesTheList) {
  Wav("a.wav");
  Wav("b.wav");
  Open();
  Add({"a.wav", "b.wav"});
  QSignalSpy counts(tab_, &SourcePage::encodingListChanged);
  // Ends in the same state as removing every entry: both buttons off and one signal with 0.
  Click("Command3");
  EXPECT_EQ(List1()->count(), 0);
  EXPECT_FALSE(Enabled("Command2"));
  EXPECT_FALSE(Enabled("Command3"));
  ASSERT_EQ(counts.count(), 1);
  EXPECT_EQ(counts.at(0).at(0).toInt(), 0);
}

TEST_F(SourcePageTest, OneAddTakesMoreThanAHundredAndOneFiles) {
  QStringList names;
  for (int i = 0; i < 150; ++i) {
    // Three digits make the order by name the order by number, so 149.wav is the last entry.
    names << QString::asprintf("%03d.wav", i);
    Wav(names.back().toStdString());
  }
  Open();
  Add(names);
  ASSERT_EQ(Entries().size(), 150);
  EXPECT_EQ(Entries().back(), InDir("149.wav"));
  List1()->selectAll();
  Click("Command2");
  EXPECT_EQ(List1()->count(), 0);
}

TEST_F(SourcePageTest, PlayButtonFollowsTheBrowserOnceThePreviewCanPlay) {
  Wav("a.wav");
  fs::create_directory(dir_ / "sub");
  Open();
  ClickFile("a.wav");
  EXPECT_FALSE(Enabled("Command8"));  // nothing plays yet

  tab_->SetPreviewAvailable(true);
  // The earlier click still counts: the button comes on at once, without another one.
  EXPECT_TRUE(Enabled("Command8"));
  Add({"a.wav"});
  // The click inside Add had enabled the button; the add itself turns it off. Clearing the list
  // does the same below.
  EXPECT_FALSE(Enabled("Command8"));
  ClickFile("a.wav");
  EXPECT_TRUE(Enabled("Command8"));
  Click("Command3");
  EXPECT_FALSE(Enabled("Command8"));
  // Enables the button once more, so that the folder change has something to turn off.
  ClickFile("a.wav");
  ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(InDir("sub")));
  EXPECT_FALSE(Enabled("Command8"));
}

TEST_F(SourcePageTest, DriveChangeMovesTheBrowserOrIsRefused) {
  const fs::path volume = dir_ / "volume";
  fs::create_directory(volume);
  fixture::WriteWav(volume / "v.wav", kCd);
  // Offered as a drive but never created on disk, so moving to it has to fail.
  const QString gone = InDir("gone");
  fixtures::FixtureMounts mounts({QString::fromStdString(volume.string()), gone});
  Open();
  auto* drive1 = Find<DriveList>("Drive1");

  drive1->setCurrentIndex(drive1->findText(QString::fromStdString(volume.string())));
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), QString::fromStdString(volume.string()));
  EXPECT_EQ(state_.SourceFolder, volume.string());
  EXPECT_EQ(File1()->fileName(0), "v.wav");

  drive1->setCurrentIndex(drive1->findText(gone));
  EXPECT_EQ(recorder_.boxes(), (std::vector<RecordedMessageBox>{
                                   {gone + "/ ist not accessible.", 17, gone + "/"}}));
  // The refused drive does not stay selected: the drive list returns to the volume, and
  // SourceFolder is untouched.
  EXPECT_EQ(drive1->drive(), QString::fromStdString(volume.string()));
  EXPECT_EQ(state_.SourceFolder, volume.string());
}

}  // namespace
}  // namespace corvelle
