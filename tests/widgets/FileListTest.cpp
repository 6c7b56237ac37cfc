// The file list: patterns, order, the selection through re-pointing and refreshes, and clicks.
#include "widgets/FileList.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "WidgetFixtures.h"
#include "widgets/FilePattern.h"

namespace corvelle {
namespace {

using fixtures::FixtureFolder;

// Checks the file list against real temporary folders, after a table test of the wildcard matching
// that filters it. Pattern and path together decide the entries, and a change to either lists the
// folder anew unless the path names the same folder. The selection and the focused row are
// separate states, and the tests follow both through re-pointing, changes on disk and mouse
// clicks. Click is counted throughout, since it must fire for the mouse and stay silent for the
// rest.
QStringList Entries(const FileList& list) {
  QStringList entries;
  for (int i = 0; i < list.count(); ++i) entries << list.fileName(i);
  return entries;
}

TEST(FilePattern, MatchesWildcardsWithoutRegardToCase) {
  // A pattern must cover the whole name, so "tompg" rejects "tompg.exe". A star may match nothing
  // ("l3e*" takes "l3e"), while a question mark needs exactly one character. Semicolons separate
  // alternatives, with spaces around them ignored, and an empty pattern matches everything. For
  // "*a*b" on "xxaxxab" the second star has to take "xxa" to reach the final b.
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.wav", "Track01.WAV", true}, {"*.wav", "track.wave", false},
      {"*.wav", "wav", false},        {"*.mp3", "a.b.mp3", true},
      {"l3e*", "L3ENC", true},        {"l3e*", "l3e", true},
      {"l3e*", "xl3enc", false},      {"tompg", "TOMPG", true},
      {"tompg", "tompg.exe", false},  {"BladeEnc", "bladeenc", true},
      {"none.none", "a.wav", false},  {"none.none", "NONE.none", true},
      {"*.mp3;*.mp2", "x.MP2", true}, {"*.mp3; *.mp2", "x.mp2", true},
      {"a?c", "abc", true},           {"a?c", "ac", false},
      {"*a*b", "xxaxxab", true},      {"*a*b", "xxaxxa", false},
      {"*", "anything", true},        {"", "anything", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilePattern(c.pattern).matches(c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST(FileList, ListsTheVisibleMatchingFilesInListOrder) {
  FixtureFolder folder;
  // "A.WAV" and "a.wav" are two files only where the file system distinguishes case.
  for (const char* name : {"b.wav", "A.WAV", "c.mp3", ".hidden.wav", "a.wav"})
    folder.makeFile(name);
  // A folder whose name fits the pattern, to show that folders are left out.
  folder.makeFolder("folder.wav");
  FileList list;
  list.setPattern("*.wav");
  ASSERT_TRUE(list.setPath(folder.path()));
  EXPECT_EQ(Entries(list), (QStringList{"A.WAV", "a.wav", "b.wav"}));
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);

  list.setPattern("none.none");
  EXPECT_EQ(list.count(), 0);
  // A new pattern takes effect at once, without another setPath.
  list.setPattern("*.MP3");
  EXPECT_EQ(Entries(list), QStringList{"c.mp3"});
  // A failed setPath leaves the earlier path in place.
  EXPECT_FALSE(list.setPath(folder.path("missing")));
  EXPECT_EQ(list.path(), folder.path());
}

TEST(FileList, RepointingAtTheSameFolderKeepsListAndSelection) {
  FixtureFolder folder;
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) folder.makeFile(name);
  const QString other = folder.makeFolder("other");
  FileList list;
  ASSERT_TRUE(list.setPath(folder.path()));
  // Selects row 0 and puts the focus there; selecting row 2 next adds to the selection without
  // moving the focus.
  list.setListIndex(0);
  list.setSelected(2, true);
  QSignalSpy clicks(&list, &FileList::Click);

  ASSERT_TRUE(list.setPath(folder.path() + "/"));
  // A trailing slash and a detour through ".." both name the folder already shown, so paths are
  // compared by the folder they lead to, not as text.
  ASSERT_TRUE(list.setPath(other + "/.."));
  EXPECT_EQ(list.selectedFileNames(), (QStringList{"1.wav", "3.wav"}));
  EXPECT_EQ(list.listIndex(), 0);
  EXPECT_EQ(clicks.count(), 0);

  ASSERT_TRUE(list.setPath(other));
  EXPECT_EQ(list.count(), 0);
  // Coming back finds the same files, yet the selection was dropped on leaving.
  ASSERT_TRUE(list.setPath(folder.path()));
  EXPECT_EQ(list.selectedCount(), 0) << "another folder is a new list";
  EXPECT_EQ(list.listIndex(), -1);
  EXPECT_EQ(clicks.count(), 0);
}

TEST(FileList, FollowsTheFolderKeepingTheSelectionOfFilesLeft) {
  FixtureFolder folder;
  for (const char* name : {"b.wav", "c.wav", "d.wav"}) folder.makeFile(name);
  FileList list;
  list.setPattern("*.wav");
  ASSERT_TRUE(list.setPath(folder.path()));
  list.setListIndex(1);
  list.setSelected(2, true);
  QSignalSpy clicks(&list, &FileList::Click);

  folder.makeFile("a.wav");
  // Does not match the pattern, so the count settles at 4 rather than 5.
  folder.makeFile("a.txt");
  // The list learns of changes through the event loop, which this wait keeps running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 4; }));
  EXPECT_EQ(Entries(list), (QStringList{"a.wav", "b.wav", "c.wav", "d.wav"}));
  // The new "a.wav" pushes the selected files from rows 1 and 2 to rows 2 and 3, so the selection
  // has to be kept by name and not by row.
  EXPECT_EQ(list.selectedFileNames(), (QStringList{"c.wav", "d.wav"}));
  EXPECT_EQ(list.fileName(), "c.wav") << "the focus stays on its file";

  ASSERT_TRUE(QFile::remove(folder.path("d.wav")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.count() == 3; }));
  EXPECT_EQ(list.selectedFileNames(), QStringList{"c.wav"});
  EXPECT_EQ(clicks.count(), 0) << "the list changing is no click";
}

TEST(FileList, ClicksSelectExtendedAndAlwaysFireClick) {
  FixtureFolder folder;
  for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav"}) folder.makeFile(name);
  FileList list;
  list.resize(200, 200);
  list.show();
  // The clicks below aim at item positions on screen, so the window must be up first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ASSERT_TRUE(list.setPath(folder.path()));
  QSignalSpy clicks(&list, &FileList::Click);
  auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualItemRect(list.item(row)).center());
  };

  click(0);
  EXPECT_EQ(list.selectedFileNames(), QStringList{"1.wav"});
  EXPECT_EQ(clicks.count(), 1);
  // Shift selects the range from the row clicked before, 0 to 2.
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(list.selectedFileNames(), (QStringList{"1.wav", "2.wav", "3.wav"}));
  click(1, Qt::ControlModifier);
  EXPECT_EQ(list.selectedFileNames(), (QStringList{"1.wav", "3.wav"}));
  // Control took row 1 out of the selection but still moved the focus to it.
  EXPECT_EQ(list.fileName(), "2.wav");
  EXPECT_EQ(clicks.count(), 3);

  click(3);
  click(3);
  EXPECT_EQ(list.selectedFileNames(), QStringList{"4.wav"});
  EXPECT_EQ(clicks.count(), 5) << "clicking the selected file again is a click too";
}

}  // namespace
}  // namespace corvelle
