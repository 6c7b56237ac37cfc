// l3enc on the command lines the front-end builds and on ones a user types.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/NamedCase.h"
#include "tools/EncoderFixture.h"
#include "tools/StreamCheck.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

struct L3encCase {
    const char* name;
    friend void PrintTo(const L3encCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    std::vector<std::string> options;  // SOURCE and OUTPUT go first
    StreamExpectation expected;
};

class L3encCases : public EncoderTest, public ::testing::WithParamInterface<L3encCase> {};

TEST_P(L3encCases, WritesTheStreamTheOptionsAskFor) {
    const std::string source = Source("song.wav");
    const std::string output = PathOf("S~1.mp3");
    std::vector<std::string> args{source, output};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolResult result = RunTool(kL3enc, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ExpectStream(output, GetParam().expected, 2 * 44100, 44100);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, L3encCases,
    ::testing::Values(
        // The front-end's fragments, the ones that are off left as empty words.
        L3encCase{"FrontEndDefault", {"-br", "112000", "", "", ""}, {.kbps = 112}},
        L3encCase{"AllOn", {"-br", "128000", "-dm", "-hq", "-crc"}, {.kbps = 128, .mode = kMono, .crc = true}},
        L3encCase{"NoOptions", {}, {.kbps = 128}},
        L3encCase{"HighBitrate", {"", "-crc", "-br", "256000"}, {.kbps = 256, .crc = true}},
        // libmp3lame lowers the sample rate for low bitrates, as the lame command does.
        L3encCase{"GluedBitrate", {"-br64000"}, {.kbps = 64, .sampleRate = 24000, .version = 20}},
        // Too low for 44.1 kHz: the stream drops to an MPEG-2.5 rate.
        L3encCase{"LowestBitrate", {"-br", "8000", "-dm"},
                  {.kbps = 8, .mode = kMono, .sampleRate = 8000, .version = 25}}),
    fixture::CaseName());

TEST_F(EncoderTest, L3encTakesOptionsBeforeTheFiles) {
    const std::string source = Source("a b.wav");
    const std::string output = PathOf("out 'x'.mp3");
    const ToolResult result = RunTool(kL3enc, {"-crc", "-br", "96000", source, "-dm", output});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ExpectStream(output, {.kbps = 96, .mode = kMono, .crc = true}, 2 * 44100, 44100);
}

TEST_F(EncoderTest, L3encAcceptsTheFrontEndLineThroughTheShell) {
    const std::string source = Source("song.wav");
    const std::string output = PathOf("S~1.mp3");
    const std::string line = "'" + kL3enc + "' '" + source + "' '" + output + "' -br 128000  -hq ";
    ASSERT_EQ(std::system(line.c_str()), 0);
    ExpectStream(output, {.kbps = 128}, 2 * 44100, 44100);
}

}  // namespace
}  // namespace corvelle::test
