// Memory stays flat with the length of the source: the samples are streamed, never held whole.
#include <gtest/gtest.h>

#include "tools/EncoderFixture.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

TEST_F(EncoderTest, PeakMemoryDoesNotGrowWithTheSource) {
    for (const auto& [name, seconds] : {std::pair{"short.wav", 5ull}, std::pair{"long.wav", 180ull}}) {
        fixture::WavShape shape;
        shape.dataBytes = seconds * 44100 * 4;  // silence, stored as a hole
        fixture::WriteWav(dir / name, shape);
    }
    const long shortPeak = PeakMemoryKb(kTompg, {PathOf("short.wav"), PathOf("short.mp3"), "-B64", "-L2"});
    const long longPeak = PeakMemoryKb(kTompg, {PathOf("long.wav"), PathOf("long.mp3"), "-B64", "-L2"});
    ASSERT_GT(shortPeak, 0);
    ASSERT_GT(longPeak, 0);
    // Three minutes of samples are 32 MB; a few hundred KiB of slack is allocator noise.
    EXPECT_LT(longPeak - shortPeak, 1024) << shortPeak << " KiB against " << longPeak << " KiB";
}

}  // namespace
}  // namespace corvelle::test
