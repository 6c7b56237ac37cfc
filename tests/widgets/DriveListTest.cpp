// The drive list: its entries, a drive change, and the refusal of a drive that cannot be listed.
#include "widgets/DriveList.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

#include "WidgetFixtures.h"
#include "widgets/DialogRecorder.h"
#include "widgets/FolderList.h"

namespace corvelle {
namespace {

using fixtures::FixtureFolder;
using fixtures::FixtureMounts;

// Checks a drive list against a fixture set of mounts, with a recorder answering its message
// boxes. A path given to the list selects the drive it lies on, and Change is counted to tell real
// moves from repeated choices. The refusal tests expect a box and a silent return to another
// drive, and one test lets a folder list drive the selection.
QStringList Entries(const DriveList& list) {
  QStringList entries;
  for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
  return entries;
}

// Members are built in order of declaration: the paths need the folder, and the mounts need the
// paths. The recorder comes before the object that installs it and is thus destroyed after it.
class DriveListTest : public ::testing::Test {
 protected:
  FixtureFolder folder;
  const QString usb = folder.makeFolder("usb stick");
  const QString sub = folder.makeFolder("usb stick/sub");
  // Named as a mount but never created, which makes it the drive that cannot be listed.
  const QString gone = folder.path("gone");
  FixtureMounts mounts{{usb, gone}};
  DialogRecorder recorder;
  ScopedDialogs dialogs{recorder};
};

TEST_F(DriveListTest, HoldsTheDrivesAndFollowsThePathItIsGiven) {
  DriveList list;
  QStringList expected{"/", usb, gone};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(list), expected);
  ASSERT_EQ(list.drive(), "/") << "the drive of the working folder";

  QSignalSpy changes(&list, &DriveList::Change);
  list.setDrive(sub);
  EXPECT_EQ(list.drive(), usb);
  list.setDrive(usb);
  list.setDrive(usb + "/sub");
  // Three calls, one change: the subfolder moved the list from "/" to its drive, and the other two
  // paths lie on that same drive.
  EXPECT_EQ(changes.count(), 1);
  list.setCurrentIndex(list.findText("/"));
  EXPECT_EQ(list.drive(), "/");
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(recorder.boxes().empty());
}

TEST_F(DriveListTest, ADriveThatCannotBeListedIsRefusedAndTheListGoesBack) {
  DriveList list;
  list.setDrive(usb);
  QSignalSpy changes(&list, &DriveList::Change);
  // Scripts the first box only, so the second refusal below gets the recorder's default answer.
  recorder.script({MessageBoxAnswer::Cancel});

  list.setCurrentIndex(list.findText(gone));
  const QString entry = gone + "/";
  ASSERT_EQ(recorder.boxes().size(), 1u);
  EXPECT_EQ(recorder.boxes()[0], (RecordedMessageBox{entry + " ist not accessible.", 17, entry}));
  EXPECT_EQ(list.drive(), usb);
  EXPECT_EQ(changes.count(), 0);

  // A path below the missing mount still resolves to that mount and is refused in the same way.
  list.setDrive(gone + "/x");
  EXPECT_EQ(recorder.boxes().size(), 2u) << "OK or Cancel: the same return";
  EXPECT_EQ(list.drive(), usb);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(DriveListTest, AWindowRefusesADriveForItsOwnReasons) {
  DriveList list;
  list.setDrive(usb);
  EXPECT_EQ(list.previousDrive(), "/");
  QSignalSpy changes(&list, &DriveList::Change);
  // The box names the drive being left, and the argument is the drive to return to. No Change is
  // sent for it.
  list.refuseDrive(list.previousDrive());
  ASSERT_EQ(recorder.boxes().size(), 1u);
  EXPECT_EQ(recorder.boxes()[0].text, usb + "/ ist not accessible.");
  EXPECT_EQ(list.drive(), "/");
  EXPECT_EQ(changes.count(), 0);
  list.setDrive(usb);
  EXPECT_EQ(changes.count(), 1) << "the refused drive can be chosen again";
}

TEST_F(DriveListTest, FollowsItsFolderListOntoOtherDrives) {
  DriveList drives;
  FolderList folders;
  drives.follow(&folders);
  // The temporary folder lies under neither mount, so it belongs to "/". The spy is created
  // afterwards and counts from there.
  ASSERT_TRUE(folders.setPath(folder.path()));
  QSignalSpy changes(&drives, &DriveList::Change);

  ASSERT_TRUE(folders.setPath(sub));
  EXPECT_EQ(drives.drive(), usb);
  ASSERT_TRUE(folders.setPath(usb));
  ASSERT_TRUE(folders.setPath(folder.path()));
  EXPECT_EQ(drives.drive(), "/");
  // One change onto the stick and one back; going from its subfolder to its root stays on the
  // drive.
  EXPECT_EQ(changes.count(), 2);
}

// A separator is appended to the drive name unless it already ends in one, so "/" does not become
// "//".
TEST(DriveListText, RootKeepsItsOneSeparator) {
  EXPECT_EQ(DriveList::NotAccessibleText("/"), "/ ist not accessible.");
  EXPECT_EQ(DriveList::NotAccessibleTitle("/"), "/");
  EXPECT_EQ(DriveList::NotAccessibleTitle("/media/usb"), "/media/usb/");
}

}  // namespace
}  // namespace corvelle
