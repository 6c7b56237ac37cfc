// Layer III encoding on libmp3lame.
#pragma once

#include "FrameEncoder.h"

struct lame_global_struct;

namespace corvelle {

class LameFrameEncoder : public FrameEncoder {
public:
    explicit LameFrameEncoder(const EncodeSettings& settings) : settings_(settings) {}
    ~LameFrameEncoder() override;

    int InputRateFor(int sourceRate) const override { return sourceRate; }  // libmp3lame resamples itself
    std::optional<std::string> Start(const StreamShape& shape) override;
    bool Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) override;
    bool Finish(std::vector<unsigned char>& out) override;
    std::vector<unsigned char> FinalLeadingFrame() override;
    std::string Description() const override;

private:
    // The bytes that encoding that many input frames may make.
    std::size_t OutputBound(std::size_t frames) const;

    EncodeSettings settings_;
    lame_global_struct* lame_ = nullptr;
    int channels_ = 0;
    std::size_t inRate_ = 1, outRate_ = 1;
    std::vector<float> left_, right_;
};

}  // namespace corvelle
