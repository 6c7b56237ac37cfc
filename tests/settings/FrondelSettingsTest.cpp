// Frondel's reads of the renamer keys and its start folder, and its writes.
#include "settings/FrondelSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace corvelle {
namespace {

// An empty SettingsFile leaves nothing to restore, and the callback answers false for whatever
// folder it is asked about. The values checked here are therefore the ones a first start shows.
TEST(FrondelSettings, MissingFileGivesTitleSlotsInactiveAndFirstSeparators) {
  FrondelState state;
  RestoreFrondelSettings(SettingsFile{}, state, PathStyle::Windows,
                         [](const std::string&) { return false; });
  for (const RenameSlot& slot : state.renamePattern.Slots()) {
    EXPECT_EQ(slot.field, 0);
    EXPECT_FALSE(slot.active);
  }
  EXPECT_EQ(state.renamePattern.betweenTags(), "_-_");
  EXPECT_EQ(state.renamePattern.insideTag(), "_-_");
  EXPECT_EQ(state.startFolder, "c:");
  // The first preview tick then activates slot 0 alone.
  EXPECT_TRUE(state.renamePattern.EnsureOneActive());
  EXPECT_TRUE(state.renamePattern.Slots()[0].active);
  // The result tells whether a slot had to be ticked: the first call found none active and changed
  // slot 0, this one finds it active and changes nothing.
  EXPECT_FALSE(state.renamePattern.EnsureOneActive());
}

TEST(FrondelSettings, RenameKeysRestoreTheirNumbers) {
  struct Case {
    const char* stored;
    int field;     // ID3Tag2
    bool active;   // ActiveTag2
    int position;  // both separators
  };
  // One text is stored under all four keys, so a row shows three readings of it. "5" is a valid
  // list entry for the field and the separators but leaves the box unticked, because only 1 ticks
  // it.
  const Case cases[] = {
      {"5", 5, false, 5},
      {"1", 1, true, 1},
      {"0", 0, false, 0},
      {"", 0, false, 0},
      {"x", 0, false, 0},   // no digit: number 0
      {"12", 1, true, 1},   // only the first character is read
      {"7", 0, false, 0},   // outside the lists: entry 0, box unticked
      {"2", 2, false, 2},   // an "activate" number other than 0 and 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // ID3Tag2 and ActiveTag2 belong to slot 2, which is why the checks below look at Slots()[2].
    const std::string v = c.stored;
    const SettingsFile file = SettingsFile::FromText("[MP3_Rename]\nID3Tag2=" + v +
                                                     "\nActiveTag2=" + v + "\n1stSeparator=" +
                                                     v + "\n2ndSeparator=" + v + "\n");
    FrondelState state;
    // No row expects position 3, so a restore that kept the held value would fail in every row.
    state.renamePattern.SetBetweenTagsPosition(3);  // a held position gives way to the stored one
    RestoreFrondelSettings(file, state, PathStyle::Posix);
    EXPECT_EQ(state.renamePattern.Slots()[2].field, c.field);
    EXPECT_EQ(state.renamePattern.Slots()[2].active, c.active);
    EXPECT_EQ(state.renamePattern.betweenTagsPosition(), c.position);
    EXPECT_EQ(state.renamePattern.insideTagPosition(), c.position);
    EXPECT_EQ(state.renamePattern.betweenTags(), std::string(kSeparatorStrings[c.position]));
  }
}

// The Posix reads pass no callback, so the folder check runs against the real disk. That is why
// the test needs a real directory and a child of it that is not created.
TEST(FrondelSettings, SavepathIsTheStartFolderWhenItExists) {
  const fixture::TempDir tempDir;
  const std::filesystem::path& dir = tempDir.Path();
  const std::string existing = dir.string();
  const std::string missing = (dir / "gone").string();

  FrondelState state;
  RestoreFrondelSettings(SettingsFile::FromText("[Options]\nSavepath=" + existing + "\n"), state,
                         PathStyle::Posix);
  EXPECT_EQ(state.startFolder, existing);

  // The same state still holds the existing folder from the read above. The default must overwrite
  // it, not leave the earlier folder in place.
  RestoreFrondelSettings(SettingsFile::FromText("[Options]\nSavepath=" + missing + "\n"), state,
                         PathStyle::Posix);
  EXPECT_EQ(state.startFolder, DefaultFolder(PathStyle::Posix));

  // A Windows path cannot be looked up on the test machine, so the callback reports it as absent.
  RestoreFrondelSettings(SettingsFile::FromText("[Options]\nSavepath=d:\\mp3\n"), state,
                         PathStyle::Windows, [](const std::string&) { return false; });
  EXPECT_EQ(state.startFolder, "c:");
}

// Only 2ndSeparator is in the file beforehand, so it is rewritten where it stands, from 9 to 5.
// The other keys are added after it in the order they are saved: fields, ticks, then 1stSeparator.
// Savepath and LastGenre must come through untouched.
TEST(FrondelSettings, SaveWritesOnlyTheRenameKeysInOrder) {
  SettingsFile file = SettingsFile::FromText(
      "[Options]\nSavepath=c:\\mp3\\\nLastGenre=17\n[MP3_Rename]\n2ndSeparator=9\n");
  FrondelState state;
  // Fields are set in slots 0 and 5 but ticks in 0 and 4, so a save that mixed up the two key
  // groups or their indexes would show in the text.
  state.renamePattern.SetField(0, 1);
  state.renamePattern.SetField(5, 5);
  state.renamePattern.SetActive(0, true);
  state.renamePattern.SetActive(4, true);
  state.renamePattern.SetBetweenTagsPosition(3);
  state.renamePattern.SetInsideTagPosition(5);
  SaveFrondelSettings(state, file);
  EXPECT_EQ(file.Text(),
            "[Options]\nSavepath=c:\\mp3\\\nLastGenre=17\n"
            "[MP3_Rename]\n2ndSeparator=5\n"
            "ID3Tag0=1\nID3Tag1=0\nID3Tag2=0\nID3Tag3=0\nID3Tag4=0\nID3Tag5=5\n"
            "ActiveTag0=1\nActiveTag1=0\nActiveTag2=0\nActiveTag3=0\nActiveTag4=1\n"
            "ActiveTag5=0\n1stSeparator=3\n");

  FrondelState back;
  RestoreFrondelSettings(file, back, PathStyle::Posix);
  EXPECT_EQ(back.renamePattern.Slots(), state.renamePattern.Slots());
  EXPECT_EQ(back.renamePattern.betweenTagsPosition(), 3);
  EXPECT_EQ(back.renamePattern.insideTag(), "");
}

}  // namespace
}  // namespace corvelle
