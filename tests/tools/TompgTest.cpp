// tompg: per-channel bitrate, channel modes, Layers I and II, MPEG version, and the options it ignores.
#include <gtest/gtest.h>

#include "support/NamedCase.h"
#include "tools/EncoderFixture.h"
#include "tools/StreamCheck.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

struct TompgCase {
    const char* name;
    friend void PrintTo(const TompgCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    std::uint16_t channels;
    std::uint32_t rate;
    std::vector<std::string> options;
    StreamExpectation expected;
};

class TompgCases : public EncoderTest, public ::testing::WithParamInterface<TompgCase> {};

TEST_P(TompgCases, WritesTheStreamTheOptionsAskFor) {
    const TompgCase& c = GetParam();
    const std::string source = Source("song.wav", c.channels, c.rate);
    const std::string output = PathOf("S~1.mp3");
    std::vector<std::string> args{source, output};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolResult result = RunTool(kTompg, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ExpectStream(output, c.expected, 2 * c.rate, static_cast<int>(c.rate));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, TompgCases,
    ::testing::Values(
        // The bitrate counts per channel: two channels get twice the value.
        TompgCase{"FrontEndDefault", 2, 44100, {"-B64", "", "", "", "", ""}, {.kbps = 128}},
        TompgCase{"Stereo", 2, 44100, {"-B96", "-M0", "", "", "", ""}, {.kbps = 192, .mode = kStereo}},
        TompgCase{"JointWithSubbands", 2, 44100, {"-B80", "-M1", "", "-N8", "-P1", "-A1"}, {.kbps = 160}},
        TompgCase{"Dual", 2, 44100, {"-B64", "-M2"}, {.kbps = 128, .mode = kDualChannel}},
        TompgCase{"MonoDownmix", 2, 44100, {"-B128", "-M3", "", "", "-P2", ""}, {.kbps = 128, .mode = kMono}},
        TompgCase{"MonoSource", 1, 44100, {"-B", "112"}, {.kbps = 112, .mode = kMono}},
        TompgCase{"Mpeg2", 2, 44100, {"-B56", "-M1", "", "", "", "-A2"},
                  {.kbps = 112, .sampleRate = 22050, .version = 20}},
        TompgCase{"LayerTwoEverySlot", 2, 44100, {"-B128", "-M1", "-L2", "-N8", "-P2", "-A1"},
                  {.layer = 2, .kbps = 256}},
        TompgCase{"LayerTwoDual", 2, 48000, {"-B96", "-M2", "-L2"},
                  {.layer = 2, .kbps = 192, .mode = kDualChannel, .sampleRate = 48000}},
        TompgCase{"LayerTwoMono", 2, 32000, {"-B64", "-M3", "-L2", "", "-P0"},
                  {.layer = 2, .kbps = 64, .mode = kMono, .sampleRate = 32000}},
        // Layer II has no 22.05 kHz in MPEG-1: the source is resampled to 44.1 kHz.
        TompgCase{"LayerTwoResampled", 1, 22050, {"-B96", "-L2"}, {.layer = 2, .kbps = 96, .mode = kMono}},
        TompgCase{"LayerTwoMpeg2", 2, 44100, {"-B64", "-M0", "-L2", "", "", "-A2"},
                  {.layer = 2, .kbps = 128, .mode = kStereo, .sampleRate = 22050, .version = 20}},
        // 1728-byte frames: more than a byte per sample.
        TompgCase{"LayerTwoHighestBitrate", 2, 32000, {"-B192", "-M0", "-L2"},
                  {.layer = 2, .kbps = 384, .mode = kStereo, .sampleRate = 32000}},
        // 24 kbit/s per channel is below MPEG-1 Layer II's least for two channels (64).
        TompgCase{"LayerTwoNearestBitrate", 2, 44100, {"-B24", "-M0", "-L2"},
                  {.layer = 2, .kbps = 64, .mode = kStereo}},
        TompgCase{"LayerOneEverySlot", 2, 44100, {"-B96", "-M0", "-L1", "", "-P1", "-A1"},
                  {.layer = 1, .kbps = 192, .mode = kStereo}},
        TompgCase{"LayerOneJointBound", 2, 48000, {"-B128", "-M1", "-L1", "-N12"},
                  {.layer = 1, .kbps = 256, .sampleRate = 48000}},
        TompgCase{"LayerOneMonoDownmix", 2, 32000, {"-B192", "-M3", "-L1"},
                  {.layer = 1, .kbps = 192, .mode = kMono, .sampleRate = 32000}},
        // MPEG-2 has 144 kbit/s; 150 is nearer to it than to 160.
        TompgCase{"LayerOneMpeg2", 2, 44100, {"-B75", "-M2", "-L1", "", "", "-A2"},
                  {.layer = 1, .kbps = 144, .mode = kDualChannel, .sampleRate = 22050, .version = 20}},
        // Two channels coded apart do not fit in 32 kbit/s frames at 44.1 kHz: the nearest that does.
        TompgCase{"LayerOneNearestBitrate", 2, 44100, {"-B16", "-M0", "-L1"},
                  {.layer = 1, .kbps = 64, .mode = kStereo}},
        TompgCase{"LayerOneResampled", 1, 22050, {"-B96", "-L1"}, {.layer = 1, .kbps = 96, .mode = kMono}}),
    fixture::CaseName());

}  // namespace
}  // namespace corvelle::test
