// Renames that never overwrite.
#include "platform/RenameNoReplace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Fixtures.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Renames real files in a scratch folder and checks both the reported outcome and what the folder
// holds afterwards. The three outcomes covered are a free target, a taken target and a missing
// source.
TEST(RenameNoReplace, MovesTheFileToAFreeName) {
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "S~1.mp3", "encoded");
  EXPECT_EQ(RenameNoReplace(folder / "S~1.mp3", folder / "song.mp3"), RenameOutcome::Renamed);
  EXPECT_FALSE(fs::exists(folder / "S~1.mp3"));
  EXPECT_EQ(testing::ReadFile(folder / "song.mp3"), "encoded");
}

TEST(RenameNoReplace, RefusesAnExistingTargetAndLeavesBothFiles) {
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "S~1.mp3", "new");
  // The two contents differ, so the reads below show that neither file was overwritten or swapped.
  testing::WriteFile(folder / "song.mp3", "old");
  EXPECT_EQ(RenameNoReplace(folder / "S~1.mp3", folder / "song.mp3"),
            RenameOutcome::TargetExists);
  EXPECT_EQ(testing::ReadFile(folder / "S~1.mp3"), "new");
  EXPECT_EQ(testing::ReadFile(folder / "song.mp3"), "old");
}

TEST(RenameNoReplace, FailsForAMissingSource) {
  testing::ScratchFolder folder;
  EXPECT_EQ(RenameNoReplace(folder / "gone.mp3", folder / "song.mp3"), RenameOutcome::Failed);
  // A failed rename must not leave a placeholder under the target name, which would block a later
  // attempt.
  EXPECT_FALSE(fs::exists(folder / "song.mp3"));
}

}  // namespace
}  // namespace corvelle
