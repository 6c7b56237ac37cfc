// The exclusive-open probe against a writer that holds its lock.
#include "platform/ProbeExclusive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/Fixtures.h"

namespace corvelle {
namespace {

TEST(ProbeExclusive, MissingFile) {
  testing::ScratchFolder folder;
  EXPECT_EQ(ProbeExclusive(folder / "S~1.mp3"), ExclusiveProbe::Missing);
}

TEST(ProbeExclusive, StillWritingWhileTheWriterHoldsItsLockFinishedAfterwards) {
  testing::ScratchFolder folder;
  const std::string path = folder / "S~1.mp3";
  testing::WriteFile(path, "frame");
  const int writer = open(path.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  EXPECT_EQ(ProbeExclusive(path), ExclusiveProbe::StillWriting);
  close(writer);
  EXPECT_EQ(ProbeExclusive(path), ExclusiveProbe::Finished);

  // The probe gives its lock back at once: a writer can lock the file again.
  const int again = open(path.c_str(), O_RDONLY);
  EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0);
  close(again);
}

}  // namespace
}  // namespace corvelle
