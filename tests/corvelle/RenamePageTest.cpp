// The Rename tab on the MP3 tab's files: one rename, the Rename-all walk, failures, the preview.
#include "corvelle/Mp3TabsFixture.h"

#include <QApplication>

namespace corvelle::testing {
namespace {

namespace fs = std::filesystem;

using RenameTab = Mp3TabsTest;

// Title alone, "_-_" between tags, "_" inside them.
void TitleOnly(RenamePattern& pattern) {
  for (int k = 0; k < kRenameSlotCount; ++k) pattern.SetActive(k, k == 0);
  pattern.SetField(0, 0);
  pattern.SetBetweenTagsPosition(0);
  pattern.SetInsideTagPosition(1);
}

TEST_F(RenameTab, RenameMp3RenamesTheSelectedFileAndMovesItToTheEndOfBothLists) {
  TitleOnly(state_.renamePattern);
  const std::string first = Mp3("01.mp3", Block("The Title"));
  const std::string second = Mp3("02.mp3", Block("Other"));
  ClickEntry("List2", 0);  // the editor shows the file that is about to be renamed
  root_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(root_.get()));

  ClickEntry("List3", 0);
  EXPECT_TRUE(Enabled("Command12"));
  EXPECT_TRUE(Enabled("Command13"));
  EXPECT_EQ(QApplication::focusWidget(), Find("Command12"));
  Press("Command12");

  const QString renamed = QString::fromStdString(folder_ / "The_Title.mp3");
  EXPECT_EQ(Entries("List3"), (QStringList{QString::fromStdString(second), renamed}));
  EXPECT_EQ(Entries("List2"), Entries("List3"));
  EXPECT_TRUE(fs::exists(renamed.toStdString()));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(Enabled("Command12"));
  EXPECT_FALSE(Enabled("Command13"));
  // The renamed entry took its selection along: no button acts on the file that slid up.
  for (const char* list : {"List2", "List3"})
    EXPECT_TRUE(Find<QListWidget>(list)->selectedItems().isEmpty()) << list;
  Press("Command6");
  EXPECT_EQ(ReadTag(second).outcome, TagOutcome::TagFound);
}

TEST_F(RenameTab, RenameAllHandlesEveryEntryOnce) {
  TitleOnly(state_.renamePattern);
  Mp3("a.mp3", Block("stem"));
  const std::string untagged = Mp3("b.mp3");
  Mp3("c.mp3", Block("stem"));
  const std::string named = Mp3("Keep.mp3", Block("keep"));  // its name already, but for case
  ClickEntry("List3", 0);
  Press("Command13");

  const QStringList expected{QString::fromStdString(untagged), QString::fromStdString(named),
                             QString::fromStdString(folder_ / "stem.mp3"),
                             QString::fromStdString(folder_ / "stem_1.mp3")};
  EXPECT_EQ(Entries("List3"), expected);
  EXPECT_EQ(Entries("List2"), expected);
  for (const QString& path : expected) EXPECT_TRUE(fs::exists(path.toStdString())) << path.toStdString();
  EXPECT_FALSE(Enabled("Command12"));
  EXPECT_FALSE(Enabled("Command13"));
}

TEST_F(RenameTab, AFailedRenameResetsTheEditorAndHoldsTheWalkOnThatEntry) {
  TitleOnly(state_.renamePattern);
  const std::string gone = Mp3("gone.mp3", Block("Gone"));
  const std::string behind = Mp3("behind.mp3", Block("Behind"));
  ClickEntry("List2", 1);
  fs::remove(gone);
  ClickEntry("List3", 0);
  Press("Command13");

  EXPECT_EQ(Box("Text6"), "Access denied!");
  for (const char* name : {"Text2", "Text3", "Text4", "Text5"}) EXPECT_EQ(Box(name), "") << name;
  EXPECT_EQ(GenreShown(), "Other");
  for (const char* name : {"Command6", "Command7", "Command12", "Command13"})
    EXPECT_FALSE(Enabled(name)) << name;
  // Every step retried the failed entry; the one behind it kept its name.
  EXPECT_EQ(Entries("List3"),
            (QStringList{QString::fromStdString(gone), QString::fromStdString(behind)}));
  EXPECT_TRUE(fs::exists(behind));
}

TEST_F(RenameTab, PreviewFollowsTheConstructionSetAndKeepsOneSlotActive) {
  RenamePattern& pattern = state_.renamePattern;
  pattern.SetField(0, 1);
  pattern.SetActive(0, true);
  pattern.SetField(1, 0);
  pattern.SetActive(1, true);
  pattern.SetInsideTagPosition(1);
  renamePage_->ShowPreviewName();
  EXPECT_EQ(Find<QLineEdit>("Text8")->text(), "The_Artist_-_The_Title.mp3");
  for (int k = 0; k < kRenameSlotCount; ++k)
    EXPECT_EQ(Find(QStringLiteral("Combo8_%1").arg(k))->isEnabledTo(root_.get()), k < 2) << k;

  // Every box unticked, slot 0 on "Artist": the next tick brings back slot 0 as "Title".
  for (int k = 0; k < kRenameSlotCount; ++k) pattern.SetActive(k, false);
  renamePage_->ShowPreviewName();
  EXPECT_TRUE(Find<QCheckBox>("Check4_0")->isChecked());
  EXPECT_EQ(Find<QComboBox>("Combo8_0")->currentIndex(), 0);
  EXPECT_TRUE(Find("Combo8_0")->isEnabledTo(root_.get()));
  EXPECT_FALSE(Find("Combo8_1")->isEnabledTo(root_.get()));
  EXPECT_TRUE(pattern.Slots()[0].active);
  EXPECT_EQ(pattern.Slots()[0].field, 0);
  EXPECT_EQ(Find<QLineEdit>("Text8")->text(), "The_Title.mp3");
}

}  // namespace
}  // namespace corvelle::testing
