// dwav2mp3's menu answers: numbers, defaults, wrong answers and the end of input.
#include <gtest/gtest.h>

#include <sstream>

#include "AcmMenu.h"

namespace corvelle {
namespace {

// Feeds typed answers to AskAcmMenu through string streams, then checks the returned bitrate and
// mode, how often the menu asked again and whether the mode question appeared on the screen.
TEST(AcmMenu, TakesNumberedChoicesAndFallsBackToTheDefaults) {
    struct Case {
        const char* typed;
        bool askMode;
        int kbps;
        ChannelMode mode;
        int reasks;
    };
    // In the fourth row 0, "fast" and 15 are refused, which makes 3 re-asks; then 10 picks 160 and
    // 1 picks stereo. With 14 taken and 15 refused, 14 is the last bitrate number.
    const Case cases[] = {
        {"\n\n", true, 128, ChannelMode::JointStereo, 0},
        {"1\n4\n", true, 32, ChannelMode::Mono, 0},
        {" 14 \n3\n", true, 320, ChannelMode::DualChannel, 0},
        {"0\nfast\n15\n10\n1\n", true, 160, ChannelMode::Stereo, 3},
        {"", true, 128, ChannelMode::JointStereo, 0},     // end of input at once
        {"11\n", true, 192, ChannelMode::JointStereo, 0}, // ends before the mode
        {"2\n", false, 40, ChannelMode::JointStereo, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.typed);
        std::ostringstream out;
        const AcmChoice choice = AskAcmMenu(in, out, "song.wav", {}, c.askMode);
        EXPECT_EQ(choice.bitrateKbps, c.kbps) << c.typed;
        EXPECT_EQ(choice.mode, c.mode) << c.typed;
        const std::string screen = out.str();
        std::size_t reasks = 0;
        // Starting one past the last hit keeps find from returning the same prompt forever.
        for (auto at = screen.find("Please type"); at != std::string::npos; at = screen.find("Please type", at + 1))
            ++reasks;
        EXPECT_EQ(reasks, static_cast<std::size_t>(c.reasks)) << c.typed;
        EXPECT_EQ(screen.find("Channel mode") != std::string::npos, c.askMode) << c.typed;
    }
}

}  // namespace
}  // namespace corvelle
