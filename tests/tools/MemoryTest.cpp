// Memory stays flat with the length of the source: the samples are streamed, never held whole.
#include <gtest/gtest.h>

#include "tools/EncoderFixture.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

TEST_F(EncoderTest, PeakMemoryDoesNotGrowWithTheSource) {
    struct Case {
        const char* name;
        const std::string* program;
        std::uint16_t channels;
        std::uint32_t rate;
        std::vector<std::string> options;
    };
    // Both libraries, our Layer I, and the resampler that Layer II needs for a 22.05 kHz source.
    const Case cases[] = {
        {"LayerThree", &kL3enc, 2, 44100, {"-br", "128000"}},
        {"LayerTwo", &kTompg, 2, 44100, {"-B64", "-L2"}},
        {"LayerOne", &kTompg, 2, 44100, {"-B192", "-L1"}},
        {"LayerTwoResampled", &kTompg, 1, 22050, {"-B64", "-L2"}},
    };
    for (const Case& c : cases) {
        long peaks[2] = {};
        for (int i = 0; i < 2; ++i) {
            const std::uint64_t seconds = i == 0 ? 5 : 180;
            fixture::WavShape shape;
            shape.channels = c.channels;
            shape.sampleRate = c.rate;
            shape.dataBytes = seconds * c.rate * 2 * c.channels;  // silence, stored as a hole
            fixture::WriteWav(dir / "in.wav", shape);
            std::vector<std::string> args{PathOf("in.wav"), PathOf("out.mp3")};
            args.insert(args.end(), c.options.begin(), c.options.end());
            peaks[i] = PeakMemoryKb(*c.program, args);
            ASSERT_GT(peaks[i], 0) << c.name;
        }
        // Three minutes of samples are 15 to 32 MB; a few hundred KiB of slack is allocator noise.
        EXPECT_LT(peaks[1] - peaks[0], 1024) << c.name << ": " << peaks[0] << " KiB against " << peaks[1] << " KiB";
    }
}

}  // namespace
}  // namespace corvelle::test
