// The output folder: free-space texts, the frame caption, folder and drive changes, New Folder.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/OutputFolderFrame.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "corvelle/OutputFolderText.h"
#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "support/WavFixture.h"
#include "widgets/DialogRecorder.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"
#include "widgets/Twips.h"
#include "widgets/WidgetFixtures.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Checks the output folder at two levels. The first three tests call the text functions directly
// with plain values. The others put a real frame on a page, work on real folders in a temporary
// directory and drive the frame by clicks, list changes and hand-made ticks. Whatever moves the
// folder, the chosen path has to arrive in state_, in the folder list and in the frame's title
// alike. Message boxes go to a recorder, so a test can also tell that none appeared.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// Being 64 bits wide, it keeps the products below from wrapping: 3000 * kMB * 1024 is
// 3,221,225,472,000 bytes, far above what 32 bits hold.
constexpr std::uint64_t kMB = 1048576;

TEST(FreeSpaceText, FigureUnitAndWarning) {
  struct Case {
    std::optional<std::uint64_t> bytes;
    QLocale locale;
    QString label;  // after a tick
    bool bold;
    QString plain;  // after a drive change
  };
  // The warning limit is 6 MB, and 6 MB itself is still enough. kMB / 100 is 10485 bytes, so the
  // row just below comes to about 5.99 and warns in bold. The plain text shows the same figure
  // without the warning, however small it is.
  const Case cases[] = {
      {1234 * kMB + kMB / 2, kEnglish, "1,234.50 MB", false, "1,234.50 MB"},
      {1234 * kMB + kMB / 2, QLocale(QLocale::German, QLocale::Germany), "1.234,50 MB", false,
       "1.234,50 MB"},
      {6 * kMB, kEnglish, "6.00 MB", false, "6.00 MB"},
      {6 * kMB - kMB / 100, kEnglish, "5.99 MB  (Warning!)", true, "5.99 MB"},
      {0, kEnglish, "0.00 MB  (Warning!)", true, "0.00 MB"},
      {512 * 1024, kEnglish, "0.50 MB  (Warning!)", true, "0.50 MB"},
      // A failed query is -1 byte: a warning without a minus sign.
      {std::nullopt, kEnglish, "0.00 MB  (Warning!)", true, "0.00 MB"},
      // Far beyond 2 GB, in single precision as the figure is held.
      {3000 * kMB * 1024, kEnglish, "3,072,000.00 MB", false, "3,072,000.00 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.toStdString());
    const float megabytes = FreeSpaceMegabytes(c.bytes);
    const FreeSpaceText shown = FreeSpaceLabelText(megabytes, c.locale);
    EXPECT_EQ(shown.text, c.label);
    EXPECT_EQ(shown.bold, c.bold);
    EXPECT_EQ(FreeSpaceNormalText(megabytes, c.locale), c.plain);
  }
}

TEST(OutputFolderCaption, FiftyCharactersThenDots) {
  // The slash counts too: 1 + 49 is exactly the fifty characters that still fit.
  const QString fifty = u'/' + QString(49, u'x');
  struct Case {
    QString folder;
    QString caption;
  };
  // The note sign takes two UTF-16 units. With the slash and 48 letters it is the fiftieth
  // character but ends at unit 51, and the caption stays whole. One letter more makes it the
  // fifty-first, so it is dropped entirely, not cut through its surrogate pair.
  const Case cases[] = {
      {"/", "Output Folder: /"},
      {fifty, "Output Folder: " + fifty},
      {fifty + u'y', "Output Folder: " + fifty + " ....."},
      // Characters, not bytes or UTF-16 units, are counted.
      {u'/' + QString(48, u'ä') + QString::fromUcs4(U"\U0001F3B5"),
       "Output Folder: /" + QString(48, u'ä') + QString::fromUcs4(U"\U0001F3B5")},
      {u'/' + QString(49, u'ä') + QString::fromUcs4(U"\U0001F3B5"),
       "Output Folder: /" + QString(49, u'ä') + " ....."},
  };
  for (const Case& c : cases) EXPECT_EQ(OutputFolderCaption(c.folder, c.folder), c.caption);
}

TEST(CleanedFolderName, RemovesTheCharactersNoFolderNameHolds) {
  // The third row holds all nine removed characters and leaves an empty name. Blanks and letters
  // outside ASCII stay.
  const std::pair<QString, QString> cases[] = {
      {"a/b:c", "abc"},
      {"x\\y", "xy"},
      {"/\\:*?\"<>|", ""},
      {"New Folder", "New Folder"},
      {"Müsik *2*", "Müsik 2"},
  };
  for (const auto& [typed, cleaned] : cases) EXPECT_EQ(CleanedFolderName(typed), cleaned);
}

// Holds one page with one frame on it. A test prepares the disk, calls Open once and then works
// through the object names. A second Open would put another frame with the same names on the page.
class OutputFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    // The frame is given no locale here, so the default is pinned to make texts such as "0.00 MB"
    // the same on every machine. TearDown puts the system's locale back for later tests.
    QLocale::setDefault(kEnglish);
    page_ = std::make_unique<QWidget>();
    page_->resize(Twips::toPx(5895), Twips::toPx(4455));
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  void Open(const fs::path& folder) {
    // The folder goes into state_ first, because ShowOutputFolder takes no argument. The page is
    // shown last; until then isVisible() is false for everything on it.
    state_.OutputFolder = folder.string();
    frame_ = new OutputFolderFrame(state_, page_.get());
    frame_->ShowOutputFolder();
    page_->show();
  }
  void Open() { Open(dir_.Path()); }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return testing::FindNamed<T>(page_.get(), QString::fromLatin1(name));
  }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  QString Label8() const { return Find<QLabel>("Label8")->text(); }
  QString Dir2() const { return Find<FolderList>("Dir2")->path(); }
  // "&New Folder", the name typed over the selected default, "&OK".
  void MakeFolder(const QString& typed) {
    // Command15 plays both parts: this click opens the name field, the second one confirms.
    Click("Command15");
    Find<QLineEdit>("Text9")->setText(typed);
    Click("Command15");
  }
  static QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

  fixture::TempDir dir_;
  CorvelleState state_;
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  // Members are destroyed in reverse order, so the page goes first and takes the frame with it,
  // while the state and the dialog recorder still exist.
  std::unique_ptr<QWidget> page_;
  OutputFolderFrame* frame_ = nullptr;
};

TEST_F(OutputFolderTest, FrameStartsAtItsPlacesShowingOutputFolder) {
  Open();
  EXPECT_EQ(frame_->objectName(), "Frame1");
  EXPECT_EQ(frame_->geometry(), Twips::toPx(120, 120, 5655, 1935));
  EXPECT_EQ(frame_->title(), "Output Folder: " + Q(dir_.Path()));

  struct Control {
    const char* name;
    QString caption;
    QRect twips;  // in the frame; empty size: sized to its text
    bool visible;
  };
  // Text9 covers 120 to 3615 in the row at 1560, just where Label9 and Label8 stand, which is why
  // it starts hidden. Label8 has no text before the first tick. Command15 ends at 4560 + 975 =
  // 5535, flush with the lists at 120 + 5415.
  const Control controls[] = {
      {"Drive2", {}, {120, 240, 5415, 315}, true},
      {"Dir2", {}, {120, 600, 5415, 930}, true},
      {"Label9", "Free Space on Drive:", {120, 1560, 0, 0}, true},
      {"Label8", "", {2160, 1560, 0, 0}, true},
      {"Text9", "New Folder", {120, 1560, 3495, 285}, false},
      {"Command16", "C&ancel", {3720, 1560, 735, 255}, false},
      {"Command15", "&New Folder", {4560, 1560, 975, 255}, true},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), frame_);
    EXPECT_EQ(widget->isVisible(), c.visible);
    testing::ExpectAtPlace(widget, c.twips);
    EXPECT_EQ(testing::CaptionOf(widget), c.caption);
  }
  EXPECT_EQ(Dir2(), Q(dir_.Path()));
  EXPECT_EQ(state_.OutputFolder, dir_.Path().string());

  // The tick brings the figure.
  ASSERT_TRUE(frame_->Timer1Tick());
  // How much space is free depends on the machine, so either ending is accepted.
  EXPECT_TRUE(Label8().endsWith(" MB") || Label8().endsWith(" MB  (Warning!)")) << Label8().toStdString();
}

TEST_F(OutputFolderTest, FolderListAlreadyThereStillSetsFolderAndCaption) {
  // A new list shows the working folder; pointing it there moves nothing, and OutputFolder is
  // taken from the list, not from the text it was pointed with.
  Open(QDir::currentPath().toStdString() + "/./");
  // The "/./" must be gone: had the text been kept as given, it would differ from currentPath().
  EXPECT_EQ(state_.OutputFolder, QDir::currentPath().toStdString());
  EXPECT_EQ(frame_->title(), "Output Folder: " + QDir::currentPath());

  ASSERT_TRUE(Find<FolderList>("Dir2")->setPath("/"));
  EXPECT_EQ(state_.OutputFolder, "/");
  EXPECT_EQ(frame_->title(), "Output Folder: /");
}

TEST_F(OutputFolderTest, NewFolderCleansTheNameAndMovesThere) {
  Open();
  QSignalSpy stops(frame_, &OutputFolderFrame::timer1StopRequested);
  QSignalSpy starts(frame_, &OutputFolderFrame::timer1StartRequested);
  ASSERT_TRUE(frame_->Timer1Tick());
  // Without a figure here, the empty label after the click would prove nothing.
  ASSERT_FALSE(Label8().isEmpty());

  Click("Command15");
  auto* text9 = Find<QLineEdit>("Text9");
  EXPECT_TRUE(text9->isVisible());
  EXPECT_TRUE(Find("Command16")->isVisible());
  EXPECT_EQ(Find<QPushButton>("Command15")->text(), "&OK");
  EXPECT_EQ(text9->text(), "New Folder");
  EXPECT_EQ(text9->selectedText(), "New Folder");
  // The name field lies over the label, so its text is cleared and the timer stopped, which keeps
  // a tick from writing it again.
  EXPECT_TRUE(Label8().isEmpty());
  EXPECT_EQ(stops.count(), 1);
  EXPECT_EQ(starts.count(), 0);

  text9->setText("a/b:c");
  Click("Command15");
  // The spies count on from the first click: confirming adds one more stop and then needs exactly
  // one start.
  EXPECT_EQ(stops.count(), 2);
  EXPECT_EQ(starts.count(), 1);
  EXPECT_TRUE(fs::is_directory(dir_ / "abc"));
  EXPECT_EQ(text9->text(), "abc");
  EXPECT_FALSE(text9->isVisible());
  EXPECT_FALSE(Find("Command16")->isVisible());
  EXPECT_EQ(Find<QPushButton>("Command15")->text(), "&New Folder");
  EXPECT_EQ(state_.OutputFolder, (dir_ / "abc").string());
  EXPECT_EQ(Dir2(), Q(dir_ / "abc"));
  EXPECT_EQ(frame_->title(), "Output Folder: " + Q(dir_ / "abc"));
  EXPECT_TRUE(recorder_.boxes().empty());

  // A folder that is there already: the list simply moves into it.
  ASSERT_TRUE(Find<FolderList>("Dir2")->setPath(Q(dir_.Path())));
  // The list was moved back up first; otherwise the name would mean abc/abc.
  MakeFolder("abc");
  EXPECT_EQ(state_.OutputFolder, (dir_ / "abc").string());
  EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(OutputFolderTest, NewFolderMakesEveryMissingLevel) {
  const fs::path held = dir_ / "gone" / "deeper";
  fs::create_directories(held);
  Open(held);
  // The held folder vanishes while the name is typed.
  Click("Command15");
  // MakeFolder cannot be used here, since the removal has to fall between its two clicks.
  // Confirming must then create gone, deeper and new.
  fs::remove_all(dir_ / "gone");
  Find<QLineEdit>("Text9")->setText("new");
  Click("Command15");
  EXPECT_TRUE(fs::is_directory(held / "new"));
  EXPECT_EQ(state_.OutputFolder, (held / "new").string());
}

TEST_F(OutputFolderTest, CancelMakesNothing) {
  Open();
  QSignalSpy starts(frame_, &OutputFolderFrame::timer1StartRequested);
  Click("Command15");
  Find<QLineEdit>("Text9")->setText("never");
  Click("Command16");
  // Cancel has to restart the timer that the first click stopped, or the figure would not come
  // back by itself.
  EXPECT_EQ(starts.count(), 1);
  EXPECT_FALSE(fs::exists(dir_ / "never"));
  EXPECT_FALSE(Find("Text9")->isVisible());
  EXPECT_FALSE(Find("Command16")->isVisible());
  EXPECT_EQ(Find<QPushButton>("Command15")->text(), "&New Folder");
  EXPECT_EQ(state_.OutputFolder, dir_.Path().string());
  ASSERT_TRUE(frame_->Timer1Tick());
  EXPECT_FALSE(Label8().isEmpty());
}

TEST_F(OutputFolderTest, FolderThatCannotBeMadeKeepsOutputFolder) {
  fixture::WriteBytes(dir_ / "taken", "a file");
  struct Case {
    QString typed;
    bool told;
  };
  const Case cases[] = {
      {"taken", true},               // a file holds the name
      {QString(300, u'n'), true},    // longer than a name may be
      {"/:*", false},                // nothing left: nothing to make, nothing to tell
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    recorder_.clear();
    // A new spy in each round counts from zero. One start is expected even when no folder was
    // made, as the name field closes on failure too.
    QSignalSpy starts(frame_, &OutputFolderFrame::timer1StartRequested);
    MakeFolder(c.typed);
    EXPECT_EQ(state_.OutputFolder, dir_.Path().string());
    EXPECT_EQ(Dir2(), Q(dir_.Path()));
    EXPECT_EQ(frame_->title(), "Output Folder: " + Q(dir_.Path()));
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(Find<QPushButton>("Command15")->text(), "&New Folder");
    // Being an assertion, it ends the test before boxes()[0] could be read from an empty list.
    ASSERT_EQ(recorder_.boxes().size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(recorder_.boxes()[0].style, 16);
      EXPECT_EQ(recorder_.boxes()[0].title, "Corvelle");
      EXPECT_TRUE(recorder_.boxes()[0].text.contains(Q(dir_.Path())));
    }
  }
}

TEST_F(OutputFolderTest, DriveListAndFolderListFollowEachOther) {
  const fs::path volume = dir_ / "volume";
  fs::create_directories(volume / "inner");
  // The volume is an ordinary folder inside dir_, presented as a mount. Hence dir_ itself belongs
  // to "/", while volume/inner belongs to the volume.
  fixtures::FixtureMounts mounts({Q(volume)});
  Open();
  auto* drive2 = Find<DriveList>("Drive2");
  auto* dir2 = Find<FolderList>("Dir2");

  drive2->setCurrentIndex(drive2->findText(Q(volume)));
  EXPECT_EQ(Dir2(), Q(volume));
  EXPECT_EQ(state_.OutputFolder, volume.string());
  EXPECT_EQ(frame_->title(), "Output Folder: " + Q(volume));
  // A drive change writes the figure at once, without a tick and without the warning, even on a
  // nearly full disk.
  EXPECT_TRUE(Label8().endsWith(" MB")) << Label8().toStdString();  // the plain form

  // Moving the folder list off the drive takes the drive list along, so a tick keeps it there.
  ASSERT_TRUE(dir2->setPath(Q(dir_.Path())));
  EXPECT_EQ(drive2->drive(), "/");
  ASSERT_TRUE(frame_->Timer1Tick());
  EXPECT_EQ(Dir2(), Q(dir_.Path()));
  ASSERT_TRUE(dir2->setPath(Q(volume / "inner")));
  // The drive list must name the volume and not "/", though both paths contain the folder.
  EXPECT_EQ(drive2->drive(), Q(volume));
  ASSERT_TRUE(frame_->Timer1Tick());
  EXPECT_EQ(Dir2(), Q(volume / "inner"));

  // The drive goes away under the lists: the figure turns into the warning.
  fs::remove_all(volume);
  frame_->Timer1Tick();
  // Same text as for a failed query in the first test. The tick reports the loss only through the
  // label; no box opens.
  EXPECT_EQ(Label8(), "0.00 MB  (Warning!)");
  EXPECT_TRUE(Find<QLabel>("Label8")->font().bold());
  EXPECT_TRUE(recorder_.boxes().empty());
}

}  // namespace
}  // namespace corvelle
