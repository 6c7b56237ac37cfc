// The folder list: parents and subfolders, its change by code and by the user, following the
// folder's contents, and pointing it at a drive.
#include "widgets/FolderList.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "WidgetFixtures.h"

namespace corvelle {
namespace {

using fixtures::FixtureFolder;
using fixtures::FixtureMounts;

// Drives a real list widget over folders made on disk and checks its rows, its path and the number
// of its Change signals. Rows are compared as texts from top to bottom, so their order is checked
// along with their content. Each spy is created after a first setPath, so that opening change is
// not counted. Changes made on disk reach the list through the event loop, which is why those
// tests wait with qWaitFor instead of reading the list at once.
QStringList Entries(const FolderList& list) {
  QStringList entries;
  for (int i = 0; i < list.count(); ++i) entries << list.item(i)->text();
  return entries;
}

// visualItemRect answers in viewport coordinates, so the event goes to the viewport and not to the
// list itself.
void DoubleClick(FolderList& list, int row) {
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                     list.visualItemRect(list.item(row)).center());
}

TEST(FolderList, ShowsEachParentThenTheVisibleSubfoldersInListOrder) {
  FixtureFolder folder;
  const QString root = folder.makeFolder("top");
  // Beta is made before alpha, and a plain byte comparison would also put it first, so the
  // expected alpha, Beta, gamma proves an order that ignores case. "deeper" must not show up,
  // being two levels down.
  for (const char* name : {"top/Beta", "top/alpha", "top/.hidden", "top/gamma/deeper"})
    folder.makeFolder(name);
  folder.makeFile("top/file.txt");

  FolderList list;
  ASSERT_TRUE(list.setPath(root));
  // For a root of /tmp/x/top the parts are tmp, x and top. Row 0 is "/", so the folder itself is
  // at row 3, and its subfolders at rows 4 to 6 all have level 4.
  const QStringList parts = root.split(u'/', Qt::SkipEmptyParts);
  const int current = static_cast<int>(parts.size());
  EXPECT_EQ(list.currentFolderRow(), current);
  EXPECT_EQ(Entries(list), (QStringList{"/"} + parts + QStringList{"alpha", "Beta", "gamma"}));
  for (int row = 0; row <= current; ++row) EXPECT_EQ(list.levelAt(row), row);
  for (int row = current + 1; row < list.count(); ++row) EXPECT_EQ(list.levelAt(row), current + 1);
  EXPECT_EQ(list.folderAt(0), "/");
  EXPECT_EQ(list.folderAt(current), root);
  EXPECT_EQ(list.folderAt(current + 2), root + "/Beta");
  EXPECT_EQ(list.currentRow(), current);

  ASSERT_TRUE(list.setPath("/"));
  EXPECT_EQ(list.folderAt(0), "/");
  EXPECT_EQ(list.currentFolderRow(), 0);
  EXPECT_EQ(list.levelAt(1), 1);
  // One slash means a path like "/name"; joining "/" and a name with another slash between them
  // would give two.
  EXPECT_EQ(list.folderAt(1).count(u'/'), 1);
}

TEST(FolderList, CodeFiresChangeOnlyWhenThePathReallyChanges) {
  FixtureFolder folder;
  const QString top = folder.makeFolder("top");
  const QString sub = folder.makeFolder("top/sub");
  FolderList list;
  ASSERT_TRUE(list.setPath(top));
  QSignalSpy changes(&list, &FolderList::Change);

  // Both spellings name the folder already shown, so the calls succeed without a signal.
  EXPECT_TRUE(list.setPath(top + "/"));
  EXPECT_TRUE(list.setPath(sub + "/.."));
  EXPECT_EQ(changes.count(), 0);

  EXPECT_FALSE(list.setPath(top + "/missing"));
  EXPECT_FALSE(list.setPath(folder.makeFile("top/plain")));
  EXPECT_FALSE(list.setPath(""));
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(list.path(), top);

  EXPECT_TRUE(list.setPath(sub));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(list.path(), sub);
}

TEST(FolderList, UserOpensSubfoldersAndParents) {
  FixtureFolder folder;
  const QString top = folder.makeFolder("top");
  folder.makeFolder("top/music");
  FolderList list;
  list.resize(300, 400);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ASSERT_TRUE(list.setPath(top));
  QSignalSpy changes(&list, &FolderList::Change);

  // music is the only subfolder, so it sits right below the row of the current folder.
  const int music = list.currentFolderRow() + 1;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(music)).center());
  EXPECT_EQ(list.path(), top) << "a single click only moves the highlight";
  DoubleClick(list, music);
  EXPECT_EQ(list.path(), top + "/music");
  EXPECT_EQ(changes.count(), 1);

  // With music open, the row above the current one is its parent, top.
  list.setCurrentRow(list.currentFolderRow() - 1);
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(list.path(), top);
  EXPECT_EQ(changes.count(), 2);
}

TEST(FolderList, FollowsTheFolderContentsAndMovesUpWhenItsFolderGoes) {
  FixtureFolder folder;
  const QString top = folder.makeFolder("top");
  const QString doomed = folder.makeFolder("top/doomed");
  FolderList list;
  ASSERT_TRUE(list.setPath(top));
  // Highlights "doomed". "added" sorts before it and pushes it one row down, so the highlight has
  // to follow the entry and not the row number.
  list.setCurrentRow(list.currentFolderRow() + 1);

  folder.makeFolder("top/added");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Entries(list).contains("added"); }));
  EXPECT_EQ(list.currentItem()->text(), "doomed") << "a refresh keeps the highlighted entry";

  ASSERT_TRUE(list.setPath(doomed));
  QSignalSpy changes(&list, &FolderList::Change);
  ASSERT_TRUE(QDir(doomed).removeRecursively());
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.path() == top; }));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(Entries(list).contains("doomed"));
}

TEST(FolderList, PointedAtADriveShowsItsCurrentFolder) {
  FixtureFolder folder;
  const QString onRoot = folder.makeFolder("plain");
  const QString usb = folder.makeFolder("usb");
  const QString music = folder.makeFolder("usb/music");
  // Only the name is built here and no folder is made, so the table lists a mount point that does
  // not exist and setDrive has to refuse it.
  const QString gone = folder.path("gone");
  // Made before the list and so destroyed after it: the fake table stays in place for the list's
  // whole life.
  FixtureMounts mounts({usb, gone});
  FolderList list;
  ASSERT_TRUE(list.setPath(onRoot));

  EXPECT_TRUE(list.setDrive(usb));
  EXPECT_EQ(list.path(), usb) << "nothing shown on it yet: its root";
  ASSERT_TRUE(list.setPath(music));
  EXPECT_TRUE(list.setDrive(usb));
  EXPECT_EQ(list.path(), music) << "already on that drive: the folder stays";

  EXPECT_TRUE(list.setDrive("/"));
  EXPECT_EQ(list.path(), onRoot) << "the last folder shown on the drive";
  EXPECT_TRUE(list.setDrive(usb));
  EXPECT_EQ(list.path(), music);

  EXPECT_FALSE(list.setDrive(gone));
  EXPECT_EQ(list.path(), music);
}

}  // namespace
}  // namespace corvelle
