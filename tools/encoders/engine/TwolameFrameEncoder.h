// MPEG Layer II encoding on libtwolame.
#pragma once

#include "FrameEncoder.h"

struct twolame_options_struct;

namespace corvelle {

class TwolameFrameEncoder : public FrameEncoder {
public:
    explicit TwolameFrameEncoder(const EncodeSettings& settings) : settings_(settings) {}
    ~TwolameFrameEncoder() override;

    // libtwolame does not resample: it is fed at an MPEG rate (MPEG-1 unless MPEG-2 is asked).
    int InputRateFor(int sourceRate) const override;
    std::optional<std::string> Start(const StreamShape& shape) override;
    bool Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) override;
    bool Finish(std::vector<unsigned char>& out) override;
    std::vector<unsigned char> FinalLeadingFrame() override { return {}; }
    std::string Description() const override { return description_; }

private:
    // The bytes that encoding that many frames may make.
    std::size_t OutputBound(std::size_t frames) const;

    EncodeSettings settings_;
    twolame_options_struct* twolame_ = nullptr;
    std::string description_;
    std::size_t frameBytes_ = 0;  // the longest frame at the stream's bitrate and rate
};

// The Layer II bitrate nearest to the wish that the version and channel count allow
// (MPEG-1 forbids 32, 48, 56 and 80 kbit/s for two channels and 224 kbit/s and up for one).
int NearestLayer2Kbps(int wishedKbps, bool mpeg1, int channels);

}  // namespace corvelle
