// The one interface behind which libmp3lame (Layer III), libtwolame (Layer II) and our own
// Layer I encoder make frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EncodeSettings.h"

namespace corvelle {

// The samples as the encoder receives them: after any downmix and resampling.
struct StreamShape {
    int channels = 2;
    int sampleRate = 44100;
};

class FrameEncoder {
public:
    virtual ~FrameEncoder() = default;

    // The sample rate the encoder must be fed at; the caller resamples when it differs.
    virtual int InputRateFor(int sourceRate) const = 0;
    // Sets the encoder up; nullopt on success, else the reason in one line.
    virtual std::optional<std::string> Start(const StreamShape& shape) = 0;
    // Encodes interleaved frames in [-1, 1] and appends the bytes made to out.
    virtual bool Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) = 0;
    // Encodes what is left and appends the last frames to out.
    virtual bool Finish(std::vector<unsigned char>& out) = 0;
    // The bytes that replace the start of the file once everything is written (a summary
    // frame that can only be made at the end), or nothing.
    virtual std::vector<unsigned char> FinalLeadingFrame() = 0;
    // What the stream is, for the closing message: "128 kbit/s joint stereo, 44100 Hz, MPEG-1 Layer III".
    virtual std::string Description() const = 0;
};

// The encoder of layer 3, 2 or 1; nullptr for any other layer.
std::unique_ptr<FrameEncoder> MakeFrameEncoder(const EncodeSettings& settings);

// The total bitrate asked for a stream of that many channels.
int RequestedTotalKbps(const EncodeSettings& settings, int outputChannels);

}  // namespace corvelle
