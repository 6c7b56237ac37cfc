// Free space of the file system holding a path.
#include "platform/DiskSpace.h"

#include <gtest/gtest.h>

#include "platform/Fixtures.h"

namespace corvelle {
namespace {

TEST(DiskSpace, ReportsTheFreeBytesOfAnExistingFolder) {
  testing::ScratchFolder folder;
  const auto bytes = DiskSpace(folder.path().string());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GT(*bytes, 0u);
}

TEST(DiskSpace, FailsForAPathThatCannotBeQueried) {
  testing::ScratchFolder folder;
  EXPECT_FALSE(DiskSpace(folder / "missing").has_value());
  EXPECT_FALSE(DiskSpace("").has_value());
}

}  // namespace
}  // namespace corvelle
