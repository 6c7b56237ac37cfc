// The settings that no frame header shows: quality, psychoacoustic model, MPEG version.
#include <gtest/gtest.h>

#include "Dwav2mp3CommandLine.h"
#include "L3encCommandLine.h"
#include "TompgCommandLine.h"
#include "support/Mp3Fixture.h"
#include "tools/EncoderFixture.h"
#include "tools/ToolProcess.h"

namespace corvelle {
namespace {

// Checks encoder settings at two levels. The first two tests call the command-line parsers
// directly and look at the ToolCommand they return. The last one runs the programs with and
// without an option and compares the files, which catches a setting that is parsed correctly but
// does not reach the encoder.
TEST(CommandSettings, QualityModelAndVersionOptions) {
    struct Case {
        ToolCommand (*parse)(const std::vector<std::string>&);
        std::vector<std::string> args;
        int lameQuality;
        int psyModel;
        MpegVersionChoice version;
    };
    // The first row has no options and gives the baseline: 3, 3 and Auto. In the tompg rows -P
    // moves both numbers together: 7 and 0 for -P0, 3 and 3 for -P1, 2 and 4 for -P2.
    const Case cases[] = {
        {ParseL3encCommand, {"a.wav", "b.mp3"}, 3, 3, MpegVersionChoice::Auto},
        {ParseL3encCommand, {"a.wav", "b.mp3", "-hq"}, 2, 3, MpegVersionChoice::Auto},
        {ParseDwav2mp3Command, {"a.wav", "b.mp3", "", "-hq", ""}, 2, 3, MpegVersionChoice::Auto},
        {ParseTompgCommand, {"a.wav", "b.mp3", "-P0"}, 7, 0, MpegVersionChoice::Auto},
        {ParseTompgCommand, {"a.wav", "b.mp3", "-P1", "-A1"}, 3, 3, MpegVersionChoice::Mpeg1},
        {ParseTompgCommand, {"a.wav", "b.mp3", "-P2", "-N16", "-A2", "-L2"}, 2, 4, MpegVersionChoice::Mpeg2},
    };
    for (const Case& c : cases) {
        const ToolCommand command = c.parse(c.args);
        ASSERT_EQ(command.action, ToolAction::Encode) << command.error;
        EXPECT_EQ(command.settings.lameQuality, c.lameQuality) << c.args.back();
        EXPECT_EQ(command.settings.layer2PsyModel, c.psyModel) << c.args.back();
        EXPECT_EQ(command.settings.version, c.version) << c.args.back();
    }
}

TEST(CommandSettings, WordsAfterDoubleDashAreFiles) {
    // Before the double dash -crc still counts as an option; without the dash "-odd.wav" would be
    // taken for an unknown one.
    const ToolCommand command = ParseL3encCommand({"-crc", "--", "-odd.wav", "-out.mp3"});
    ASSERT_EQ(command.action, ToolAction::Encode) << command.error;
    EXPECT_EQ(command.jobs.front().source, "-odd.wav");
    EXPECT_EQ(command.jobs.front().output, "-out.mp3");
    EXPECT_TRUE(command.settings.crc);
}

// The same options end to end: each reaches its library and changes the encoded bytes.
using test::EncoderTest;

TEST_F(EncoderTest, QualityAndModelOptionsChangeTheEncoding) {
    struct Case {
        const std::string* program;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {&test::kL3enc, {"-hq"}},     {&test::kDwav2mp3, {"-hq"}},       {&test::kTompg, {"-P0"}},
        {&test::kTompg, {"-P2"}},     {&test::kTompg, {"-L2", "-P0"}},   {&test::kTompg, {"-L2", "-P2"}},
    };
    const std::string source = Source("song.wav");
    for (const Case& c : cases) {
        // The same call without the option under test (for tompg: the same layer).
        std::vector<std::string> plain{source, PathOf("plain.mp3")};
        // A different layer would change the bytes by itself, so the plain call takes -L2 as well
        // and only the -P option differs.
        if (c.options.front() == "-L2") plain.push_back("-L2");
        std::vector<std::string> tuned{source, PathOf("tuned.mp3")};
        tuned.insert(tuned.end(), c.options.begin(), c.options.end());
        // Both file names are reused in each round, so a failed run has to stop the test:
        // otherwise the files of the round before would be compared.
        ASSERT_EQ(test::RunTool(*c.program, plain).exitCode, 0);
        ASSERT_EQ(test::RunTool(*c.program, tuned).exitCode, 0);
        EXPECT_NE(fixture::ReadFileBytes(dir / "plain.mp3"), fixture::ReadFileBytes(dir / "tuned.mp3"))
            << *c.program << " " << c.options.back();
    }
}

}  // namespace
}  // namespace corvelle
