// Frame-by-frame and decoded checks of an encoder's output.
#include "tools/StreamCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvelle::test {

void ExpectStream(const std::filesystem::path& mp3, const StreamExpectation& expected, std::uint64_t sourceFrames,
                  int sourceRate) {
    const FrameWalk walk = WalkFrames(mp3);
    ASSERT_FALSE(walk.frames.empty()) << mp3;
    EXPECT_EQ(walk.bytesWalked, walk.fileSize) << "bytes after the last whole frame";
    int audioFrames = 0;
    bool summary = false;
    for (const FrameHeader& frame : walk.frames) {
        summary = summary || frame.summaryFrame;
        if (frame.summaryFrame) continue;
        ++audioFrames;
        ASSERT_EQ(frame.layer, expected.layer);
        ASSERT_EQ(frame.version, expected.version);
        ASSERT_EQ(frame.bitrateKbps, expected.kbps);
        ASSERT_EQ(frame.sampleRate, expected.sampleRate);
        // A Layer I or II joint-stereo stream codes a frame as plain stereo when it needs no joint coding.
        if (expected.layer != 3 && expected.mode == kJointStereo)
            ASSERT_TRUE(frame.mode == kStereo || frame.mode == kJointStereo) << frame.mode;
        else
            ASSERT_EQ(frame.mode, expected.mode);
        ASSERT_EQ(frame.crc, expected.crc);
        ASSERT_EQ(frame.copyright, expected.copyright);
        ASSERT_EQ(frame.original, expected.original);
        ASSERT_EQ(frame.privateBit, expected.privateBit);
    }
    EXPECT_GT(audioFrames, 0);

    const auto audio = Decode(mp3);
    ASSERT_TRUE(audio.has_value()) << "libmpg123 cannot decode " << mp3;
    EXPECT_EQ(audio->sampleRate, expected.sampleRate);
    EXPECT_EQ(audio->channels, expected.mode == kMono ? 1 : 2);
    const int samplesPerFrame = expected.layer == 3 && expected.version != 10 ? 576 : 1152;
    // Without a summary frame (Layer II; Layer III frames too small to hold one) the decoder
    // cannot cut the encoder's delay of 1105 samples, which then comes on top.
    const int allowance = samplesPerFrame + (expected.layer == 3 && !summary ? 1105 : 0);
    const double seconds = static_cast<double>(audio->Frames()) / audio->sampleRate;
    const double sourceSeconds = static_cast<double>(sourceFrames) / sourceRate;
    EXPECT_NEAR(seconds, sourceSeconds, static_cast<double>(allowance) / expected.sampleRate);
    if (sourceFrames > 0) {
        EXPECT_NEAR(SineAmplitude(*audio, 440.0), 0.5, 0.08);
    }
}

}  // namespace corvelle::test
