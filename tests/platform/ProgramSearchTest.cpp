// Finding programs by path and on PATH.
#include "platform/ProgramSearch.h"

#include <gtest/gtest.h>

#include "platform/Fixtures.h"

namespace corvelle {
namespace {

// Runs FindProgram on real files in scratch folders, once for bare names looked up along PATH and
// once for names holding a slash. What cannot be run gives nullopt.
TEST(FindProgram, SearchesPathInOrderAndSkipsWhatCannotRun) {
  testing::ScratchFolder first, second;
  testing::WriteFile(first / "tool", "not executable");
  testing::WriteScript(second / "tool", "exit 0\n");
  std::filesystem::create_directory(first / "dir-tool");  // a folder is never a program
  // The plain file comes first on PATH, so finding the script proves the search goes on after an
  // unusable match.
  const std::string path = first.path().string() + ":" + second.path().string();
  testing::ScopedEnv env("PATH", path.c_str());

  EXPECT_EQ(FindProgram("tool"), second / "tool");
  EXPECT_EQ(FindProgram("dir-tool"), std::nullopt);
  EXPECT_EQ(FindProgram("no-such-tool"), std::nullopt);
  EXPECT_EQ(FindProgram(""), std::nullopt);
}

TEST(FindProgram, TakesANameWithASlashAsAPath) {
  testing::ScratchFolder folder;
  testing::WriteScript(folder / "tool", "exit 0\n");
  testing::WriteFile(folder / "plain", "x");
  // PATH is not set up here: the slash alone makes the name a path, returned as given.
  EXPECT_EQ(FindProgram(folder / "tool"), folder / "tool");
  EXPECT_EQ(FindProgram(folder / "plain"), std::nullopt);
  EXPECT_EQ(FindProgram(folder / "missing"), std::nullopt);
}

}  // namespace
}  // namespace corvelle
