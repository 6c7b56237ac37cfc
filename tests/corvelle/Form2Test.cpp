// The encoder chooser: its opening state, the flow of each encoder, the bitrate restore.
#include "corvelle/Form2.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "corvelle/OptionPanelFrame.h"
#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "widgets/DialogRecorder.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/Twips.h"
#include "widgets/WidgetFixtures.h"

namespace corvelle {
namespace {

using fixtures::FixtureFolder;

// Every chooser shares model_ with panel_, so a click in the chooser can be checked on the panel.
// encoderPath_ works both ways: a test sets it before Open() to decide which folder the chooser
// starts in, and confirming with Command1 writes the chosen executable's full path back into it.
class Form2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before the first widget is constructed, so this precedes
    // page_.
    testing::TestApp();
    page_ = std::make_unique<QWidget>();
    panel_ = new OptionPanelFrame(model_, page_.get());
    panel_->Arrange();
    // isVisible() is true only if every ancestor is visible too, so the tests that ask which panel
    // controls are showing depend on the page being shown.
    page_->show();
    // Executables of all four encoders, in the cases their makers spelled them, a stranger,
    // and files that match a pattern but cannot be run.
    for (const char* name : {"l3enc", "TOMPG", "dwav2mp3", "BladeEnc", "readme"})
      folder_.makeExecutable(QString::fromLatin1(name));
    // Two of these differ from the executables above only in case, which takes a case-sensitive
    // file system. Matching ignores case, so only the missing execute permission keeps them out of
    // the list and the expected count at one.
    for (const char* name : {"l3enc.txt", "tompg", "bladeenc"})
      folder_.makeFile(QString::fromLatin1(name));
  }

  // Runs before the members are destroyed, so the chooser goes while model_ and encoderPath_ still
  // exist. If it has already been deleted, the pointer is null and the delete does nothing.
  void TearDown() override { delete chooser_.data(); }

  // Opens a chooser as a "&Change Encoder" button does.
  void Open() {
    // This repoints chooser_ without deleting an earlier chooser, so a test that opens several
    // must first confirm, unload or delete the current one.
    chooser_ = new Form2(model_, encoderPath_);
    chooser_->show();
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return testing::FindNamed<T>(chooser_, QString::fromLatin1(name));
  }

  FileList* File1() const { return Find<FileList>("File1"); }
  QPushButton* Ok() const { return Find<QPushButton>("Command1"); }
  // Sends real mouse events to the middle of the widget, so the button's own handling runs and a
  // disabled button would not react.
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  // Item views take mouse events on their viewport, and visualItemRect() depends on the scroll
  // position, so the row is scrolled into view before its rectangle is read.
  void ClickFile(int row) {
    FileList* list = File1();
    list->scrollToItem(list->item(row));  // the list shows one line
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }

  FixtureFolder folder_;
  // Declared before page_ and so destroyed after it: the panel holding this model is gone first.
  OptionPanelModel model_;
  std::string encoderPath_;
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  std::unique_ptr<QWidget> page_;
  OptionPanelFrame* panel_ = nullptr;
  // Becomes null by itself when Qt deletes the chooser, which is how the tests observe that it was
  // unloaded.
  QPointer<Form2> chooser_;
};

TEST_F(Form2Test, OpensWithNothingChosen) {
  encoderPath_ = folder_.path("l3enc").toStdString();
  Open();
  EXPECT_EQ(chooser_->windowTitle(), "Path to Encoder");
  const Qt::WindowFlags flags = chooser_->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(chooser_->size(), QSize(Twips::toPx(5055), Twips::toPx(4695)));

  // The stored executable's folder is shown, yet no file is listed until an encoder is chosen.
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), folder_.path());
  EXPECT_EQ(File1()->path(), folder_.path());
  EXPECT_EQ(File1()->pattern(), "none.none");
  EXPECT_EQ(File1()->count(), 0);
  EXPECT_FALSE(Ok()->isEnabled());
  for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5"})
    EXPECT_FALSE(Find<QRadioButton>(name)->isChecked()) << name;
  // With this button disabled, four encoders remain to choose from, and the flow test below covers
  // those four.
  EXPECT_FALSE(Find("Option2")->isEnabled());
  EXPECT_EQ(Find<QRadioButton>("Option2")->text(), "Fraunhofer &Layer III 32-bit Codec");
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "Choose Encoder");
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "Click on the Filename to enable the OK - Button.");
  EXPECT_EQ(Ok()->text(), "&OK");
  EXPECT_EQ(Find("Frame1")->geometry(), Twips::toPx(0, 3240, 5055, 1215));
  EXPECT_EQ(Find("Option5")->geometry(), Twips::toPx(3120, 840, 1845, 255));
  // 4440 + 255 = 4695, so the button ends exactly at the form's bottom edge.
  EXPECT_EQ(Ok()->geometry(), Twips::toPx(0, 4440, 5055, 255));

  // The other places (the encoder buttons in Frame1) and captions.
  const struct {
    const char* name;
    // Relative to the parent widget: the option buttons count from Frame1's corner, the others
    // from the form's.
    QRect twips;
    // Null where no radio button caption applies; Label1's text is checked separately above.
    const char* caption;
  } places[] = {
      {"Drive1", {0, 0, 5055, 315}, nullptr},
      {"Dir1", {0, 360, 5055, 2280}, nullptr},
      {"File1", {0, 2640, 5055, 255}, nullptr},
      {"Label1", {120, 2880, 4815, 255}, nullptr},
      {"Option1", {120, 240, 2175, 255}, "&Fraunhofer L3ENC"},
      {"Option2", {120, 840, 2775, 255}, "Fraunhofer &Layer III 32-bit Codec"},
      {"Option3", {3120, 240, 1335, 255}, "&Xing TOMPG"},
      {"Option4", {3120, 540, 1815, 255}, "&Denial DWAV2MP3"},
      {"Option5", {3120, 840, 1845, 255}, "BladeEnc"},
  };
  for (const auto& p : places) {
    EXPECT_EQ(Find(p.name)->geometry(),
              Twips::toPx(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
        << p.name;
    if (p.caption != nullptr) {
      EXPECT_EQ(Find<QRadioButton>(p.name)->text(), p.caption);
    }
  }
}

TEST_F(Form2Test, AnExecutableAtTheRootGetsOneSeparator) {
  // The name begins with "l3e" so that Option1's pattern finds it, and the process id keeps
  // simultaneous runs from sharing one file in the root.
  const std::string name = "l3enc-corvelle-" + std::to_string(getpid());
  if (access("/", W_OK) != 0) GTEST_SKIP() << "the root folder is not writable here";
  const std::string atRoot = "/" + name;
  { std::ofstream(atRoot) << "x"; }
  // A newly written file has no execute permission, and without it the file list would leave this
  // one out.
  std::filesystem::permissions(atRoot, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  // A destructor does the cleanup because a failing ASSERT returns from the test early, and the
  // file must not stay in the root folder even then.
  struct Remove {
    std::string path;
    ~Remove() { std::remove(path.c_str()); }
  } remove{atRoot};

  // Stored at the root, the chooser opens there; confirming it again gives "/" and the name.
  encoderPath_ = atRoot;
  Open();
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), "/");
  Click("Option1");
  int row = -1;
  // The root may hold other files matching the pattern, so the row is searched by name; -1
  // survives if it is missing and stops the test before ClickFile().
  for (int i = 0; i < File1()->count(); ++i)
    if (File1()->fileName(i) == QString::fromStdString(name)) row = i;
  ASSERT_GE(row, 0);
  ClickFile(row);
  Click("Command1");
  // Joining folder "/" and the name with another slash would give "//l3enc-corvelle-" and the
  // process id, which this comparison rejects.
  EXPECT_EQ(encoderPath_, atRoot);
}

// A first run (nothing stored, or a stored file that is gone) opens on our own encoders, built
// in the build tree's tools/encoders beside this test's folder.
TEST_F(Form2Test, AFirstRunOpensOnTheBundledEncoders) {
  const QString bundled = QFileInfo(QStringLiteral(BUNDLED_ENCODERS_DIR)).canonicalFilePath();
  for (const std::string& stored : {std::string(), folder_.path("gone").toStdString()}) {
    encoderPath_ = stored;
    Open();
    EXPECT_EQ(Find<FolderList>("Dir1")->path(), bundled) << stored;
    EXPECT_EQ(File1()->path(), bundled);
    Click("Option1");
    ASSERT_EQ(File1()->count(), 1);
    EXPECT_EQ(File1()->fileName(0), "l3enc");
    delete chooser_.data();
  }
}

TEST_F(Form2Test, EachEncoderButtonChoosesItsEncoderAndExecutable) {
  const struct {
    const char* button;
    const char* encoder;
    const char* pattern;
    const char* file;
    // Looked up in panel_, not in the chooser, so "Option1" here is a different control from the
    // button in the first column.
    const char* shownOnlyForIt;  // a panel control that this encoder alone shows
  } cases[] = {
      {"Option1", "Fraunhofer L3ENC", "l3e*", "l3enc", nullptr},
      {"Option3", "Xing TOMPG", "tompg", "TOMPG", "Frame5"},
      {"Option4", "Denial DWAV2MP3", "dwav2mp3", "dwav2mp3", "Option1"},
      {"Option5", "Blade's MP3 Encoder", "BladeEnc", "BladeEnc", "Frame14"},
  };
  for (const auto& c : cases) {
    // Drops the path confirmed in the previous round. The chooser then starts on the bundled
    // encoders, which is why the test moves it to its own folder next.
    encoderPath_.clear();
    Open();
    ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(folder_.path()));
    // Created after the folder change and before the click, so the spies count only what the
    // choice and the confirmation cause.
    QSignalSpy panelChanges(panel_, &OptionPanelFrame::modelChanged);
    QSignalSpy confirmed(chooser_.data(), &Form2::confirmed);

    Click(c.button);
    // The choice takes effect on the click, before "&OK".
    EXPECT_EQ(model_.EncoderName(), c.encoder);
    EXPECT_GE(panelChanges.count(), 1) << c.encoder;
    EXPECT_EQ(File1()->pattern(), c.pattern);
    ASSERT_EQ(File1()->count(), 1) << c.encoder;
    EXPECT_EQ(File1()->fileName(0), c.file);
    EXPECT_FALSE(Ok()->isEnabled());
    // The std::string makes this a comparison of text; two plain character pointers would be
    // compared by address.
    EXPECT_EQ(panel_->findChild<QWidget*>("Combo1")->isVisible(),
              std::string(c.encoder) != "Denial DWAV2MP3");
    if (c.shownOnlyForIt != nullptr) {
      EXPECT_TRUE(panel_->findChild<QWidget*>(c.shownOnlyForIt)->isVisible()) << c.encoder;
    }

    ClickFile(0);
    EXPECT_TRUE(Ok()->isEnabled()) << c.encoder;
    Click("Command1");
    EXPECT_EQ(encoderPath_, (folder_.path() + u'/' + QString::fromLatin1(c.file)).toStdString());
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_FALSE(chooser_->isVisible());
    // Unloading hides the chooser at once but leaves its deletion to a posted event. No event loop
    // runs here, so the event is delivered by hand; until then chooser_ may still be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chooser_.isNull()) << "closing unloads the chooser";
    EXPECT_EQ(model_.EncoderName(), c.encoder);
  }
}

TEST_F(Form2Test, ANewFolderOrEncoderDisablesOkUntilAFileIsClicked) {
  const QString other = folder_.makeFolder("other");
  folder_.makeExecutable("other/tompg");
  encoderPath_ = folder_.path("TOMPG").toStdString();
  Open();
  Click("Option3");
  ClickFile(0);
  ASSERT_TRUE(Ok()->isEnabled());

  // Moving the folder list also moves File1 and drops its selection, so a path from the old folder
  // cannot be confirmed.
  ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(other));
  EXPECT_FALSE(Ok()->isEnabled());
  EXPECT_EQ(File1()->fileName(0), "tompg");
  ClickFile(0);
  EXPECT_TRUE(Ok()->isEnabled());

  Click("Option5");
  EXPECT_FALSE(Ok()->isEnabled());
  // The "other" folder holds only tompg, so nothing matches BladeEnc; the encoder is still
  // recorded in the model.
  EXPECT_EQ(File1()->count(), 0);
  EXPECT_EQ(model_.EncoderName(), "Blade's MP3 Encoder");
}

// Clicking an encoder reads its stored option, selects a bitrate in the panel's Combo1 and writes
// the matching option back. Thus "-br 100000" ends as 112 and "-br 112000", and "192" without its
// dash ends as 128 and "-128". The second row picks the encoder already in the model, so the
// restore must not depend on the encoder changing.
TEST_F(Form2Test, RestoresTheChosenEncodersBitrate) {
  const struct {
    const char* button;
    // A pointer to member, so one table entry serves both to store the option and to read it back.
    OptionField field;
    const char* stored;
    const char* selected;
    const char* fragment;
  } cases[] = {
      {"Option1", &EncoderOptionSet::L3encBitrate, "-br 100000", "112", "-br 112000"},
      {"Option1", &EncoderOptionSet::L3encBitrate, "-br 32000", "32", "-br 32000"},
      {"Option3", &EncoderOptionSet::TompgBitrate, "-B999", "64", "-B64"},
      {"Option5", &EncoderOptionSet::BladeBitrate, "-192", "192", "-192"},
      {"Option5", &EncoderOptionSet::BladeBitrate, "192", "128", "-128"},
  };
  for (const auto& c : cases) {
    model_.SetField(c.field, c.stored);
    Open();
    Click(c.button);
    EXPECT_EQ(panel_->findChild<QComboBox*>("Combo1")->currentText(), c.selected) << c.stored;
    EXPECT_EQ(model_.Options().*c.field, c.fragment);
    chooser_->Unload();
  }
}

TEST_F(Form2Test, AnUnreadableDriveIsRefusedWithItsBox) {
  const QString gone = folder_.path("unmounted");
  // The path is listed as a mount but never created, so the drive can be picked and then fails to
  // open.
  fixtures::FixtureMounts mounts({gone});
  encoderPath_ = folder_.path("l3enc").toStdString();
  Open();
  auto* drive1 = Find<DriveList>("Drive1");
  drive1->reloadDrives();
  const QString before = drive1->drive();

  drive1->setCurrentIndex(drive1->findText(gone));
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_EQ(recorder_.boxes()[0],
            (RecordedMessageBox{gone + "/ ist not accessible.", 17, gone + "/"}));
  // A refused drive leaves both lists as they were: the drive list returns to its earlier entry
  // and the folder list never moves.
  EXPECT_EQ(drive1->drive(), before);
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), folder_.path());
}

TEST_F(Form2Test, TheDriveListFollowsTheFolderListOffAVolumeAndBack) {
  // The volume lies inside the test's folder, so going up one level from its root leaves the
  // mount.
  const QString volume = folder_.makeFolder("volume");
  folder_.makeExecutable("volume/tompg");
  fixtures::FixtureMounts mounts({volume});
  encoderPath_ = (volume + "/tompg").toStdString();
  Open();
  auto* drive1 = Find<DriveList>("Drive1");
  auto* dir1 = Find<FolderList>("Dir1");
  ASSERT_EQ(drive1->drive(), volume);

  // Up and out of the mount: the drive list shows the drive the folder list is on.
  ASSERT_TRUE(dir1->setPath(folder_.path()));
  // Which drive holds the test's folder depends on the machine, so the expected value is looked
  // up.
  EXPECT_EQ(drive1->drive(), Drives::instance().driveOf(folder_.path()));
  // Choosing the volume again goes there.
  drive1->setCurrentIndex(drive1->findText(volume));
  EXPECT_EQ(dir1->path(), volume);
  EXPECT_EQ(File1()->path(), volume);
  EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(Form2Test, AnExecutableOnAVolumeWithAClosedRootOpensWithoutABox) {
  const QString volume = folder_.makeFolder("volume");
  const QString bin = folder_.makeFolder("volume/bin");
  folder_.makeExecutable("volume/bin/tompg");
  fixtures::FixtureMounts mounts({volume});
  encoderPath_ = (bin + "/tompg").toStdString();
  // Must come after the files are made, since the volume's root is closed from here on. Opening
  // bin directly has to work without reading that root.
  fixtures::ClosedRoot closed(folder_, volume);
  if (!closed.active()) GTEST_SKIP() << "file modes cannot be made to bind here";
  Open();
  EXPECT_TRUE(recorder_.boxes().empty());
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), bin);
  EXPECT_EQ(Find<DriveList>("Drive1")->drive(), volume);
  // The locals above are destroyed before TearDown() runs, so the chooser is deleted here, while
  // the mount and the closed root are still in place.
  delete chooser_.data();
}

TEST_F(Form2Test, OnlyTheProgramClosesIt) {
  // close() returns false when the widget ignores the close event. The window handle exists only
  // once the chooser has been shown.
  Open();
  // The window system's request, as a close key would send it, is refused.
  EXPECT_FALSE(chooser_->windowHandle()->close());
  EXPECT_FALSE(chooser_->close());
  EXPECT_TRUE(chooser_->isVisible());
  chooser_->Unload();
  EXPECT_FALSE(chooser_->isVisible());

  // Once the main window has closed, the program's shutdown may close the chooser like any window.
  Open();
  QWidget mainWindow;
  mainWindow.show();
  mainWindow.close();
  // The same call returned false above; only the main window's closing lies between a refusal and
  // this success.
  EXPECT_TRUE(chooser_->close());
}

}  // namespace
}  // namespace corvelle
