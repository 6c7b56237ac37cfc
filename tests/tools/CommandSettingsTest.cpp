// The settings that no frame header shows: quality, psychoacoustic model, MPEG version.
#include <gtest/gtest.h>

#include "Dwav2mp3CommandLine.h"
#include "L3encCommandLine.h"
#include "TompgCommandLine.h"

namespace corvelle {
namespace {

TEST(CommandSettings, QualityModelAndVersionOptions) {
    struct Case {
        ToolCommand (*parse)(const std::vector<std::string>&);
        std::vector<std::string> args;
        int lameQuality;
        int psyModel;
        MpegVersionChoice version;
    };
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
    const ToolCommand command = ParseL3encCommand({"-crc", "--", "-odd.wav", "-out.mp3"});
    ASSERT_EQ(command.action, ToolAction::Encode) << command.error;
    EXPECT_EQ(command.jobs.front().source, "-odd.wav");
    EXPECT_EQ(command.jobs.front().output, "-out.mp3");
    EXPECT_TRUE(command.settings.crc);
}

}  // namespace
}  // namespace corvelle
