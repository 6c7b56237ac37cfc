// Making one folder and every missing level of a path.
#include "platform/FolderCreation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Fixtures.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Tries both functions on a real scratch folder and tells apart made, already there and failed.
// MakeFolder adds one level and needs its parent to exist, while CreateNewDirectory fills in the
// missing levels.
TEST(MakeFolder, TellsMadeFromAlreadyThereFromFailed) {
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "file", "x");
  EXPECT_EQ(MakeFolder(folder / "new"), FolderCreation::Made);
  EXPECT_TRUE(fs::is_directory(folder / "new"));
  EXPECT_EQ(MakeFolder(folder / "new"), FolderCreation::AlreadyThere);
  // A file holding the name is a failure, not a folder already there.
  EXPECT_EQ(MakeFolder(folder / "file"), FolderCreation::Failed);
  EXPECT_EQ(MakeFolder(folder / "missing/level"), FolderCreation::Failed);
}

TEST(CreateNewDirectory, MakesEveryMissingLevel) {
  testing::ScratchFolder folder;
  fs::create_directory(folder / "mp3");
  // Two levels are missing here, new and deeper.
  EXPECT_EQ(CreateNewDirectory(folder / "mp3/new/deeper"), FolderCreation::Made);
  EXPECT_TRUE(fs::is_directory(folder / "mp3/new/deeper"));
  // Trailing and doubled separators name the same levels.
  EXPECT_EQ(CreateNewDirectory(folder / "mp3//new/deeper/"), FolderCreation::AlreadyThere);
  // The root has no level left to make.
  EXPECT_EQ(CreateNewDirectory("/"), FolderCreation::AlreadyThere);
}

TEST(CreateNewDirectory, FailsWhenALevelIsAFile) {
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "file", "x");
  // The file blocks the path as a middle level here, and as the last level below.
  EXPECT_EQ(CreateNewDirectory(folder / "file/sub"), FolderCreation::Failed);
  EXPECT_EQ(CreateNewDirectory(folder / "file"), FolderCreation::Failed);
}

}  // namespace
}  // namespace corvelle
