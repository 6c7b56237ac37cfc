// Reading back what an encoder wrote: every frame header, and the decoded samples via libmpg123.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace corvelle::test {

// Channel mode numbers as the header stores them.
inline constexpr int kStereo = 0, kJointStereo = 1, kDualChannel = 2, kMono = 3;

struct FrameHeader {
    int version = 0;  // 10 MPEG-1, 20 MPEG-2, 25 MPEG-2.5
    int layer = 0;
    bool crc = false;
    int bitrateKbps = 0;
    int sampleRate = 0;
    bool privateBit = false;
    int mode = 0;
    bool copyright = false;
    bool original = false;
    std::size_t length = 0;
    bool summaryFrame = false;  // an "Info"/"Xing" frame that holds no audio
};

struct FrameWalk {
    std::vector<FrameHeader> frames;
    std::uint64_t bytesWalked = 0;  // the file size when every byte belongs to a frame
    std::uint64_t fileSize = 0;
};

// Walks the file from its first byte frame by frame; stops at the first byte that is no frame.
FrameWalk WalkFrames(const std::filesystem::path& path);

struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    std::size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// Decodes the whole file (gapless: the encoder delay and padding are cut when the file says how).
std::optional<DecodedAudio> Decode(const std::filesystem::path& path);

// The amplitude of a sine of that frequency in channel 0, measured over the middle half.
double SineAmplitude(const DecodedAudio& audio, double frequency);

}  // namespace corvelle::test
