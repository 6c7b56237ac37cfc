// MPEG audio Layer I encoding, our own: filter bank, masking estimate, allocation, frame packing.
#pragma once

#include <array>
#include <memory>

#include "FrameEncoder.h"
#include "Layer1Allocation.h"
#include "MaskingEstimate.h"
#include "SubbandAnalysis.h"

namespace corvelle {

inline constexpr int kLayer1FrameSamples = 384;

class Layer1FrameEncoder : public FrameEncoder {
public:
    explicit Layer1FrameEncoder(const EncodeSettings& settings) : settings_(settings) {}

    // Fed at an MPEG rate: MPEG-1 unless MPEG-2 is asked.
    int InputRateFor(int sourceRate) const override;
    std::optional<std::string> Start(const StreamShape& shape) override;
    bool Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) override;
    bool Finish(std::vector<unsigned char>& out) override;
    std::vector<unsigned char> FinalLeadingFrame() override { return {}; }
    std::string Description() const override { return description_; }

private:
    using Slots = std::array<std::array<float, kSubbands>, 12>;
    // Encodes the frame whose new samples start at pending_[ch][kLookBack].
    void EncodeFrame(std::vector<unsigned char>& out);
    // The stereo bound of this frame (32 when no band is coded jointly) and its allocation.
    // availableFor32: the bits for scale factors and samples when every band is coded per channel.
    int ChooseBound(const std::array<std::array<float, kSubbands>, 2>& smr, int availableFor32,
                    Layer1AllocationResult& result) const;

    EncodeSettings settings_;
    int channels_ = 2;
    int sampleRate_ = 44100;
    bool mpeg1_ = true;
    int kbps_ = 0;
    int headerMode_ = 0;   // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int fixedBound_ = 0;   // from -N; 0: chosen per frame
    long paddingRest_ = 0;
    std::string description_;

    // Per channel: the samples not yet framed, after kLookBack samples of the past that the
    // masking window still reaches.
    static constexpr int kLookBack = 320;
    std::array<std::vector<float>, 2> pending_;
    std::size_t consumed_ = 0;          // samples of pending_ already framed
    std::uint64_t samplesIn_ = 0;
    std::uint64_t framesOut_ = 0;
    std::array<SubbandAnalysis, 2> analysis_;
    std::array<std::unique_ptr<MaskingEstimate>, 2> masking_;
    std::array<Slots, 2> slots_{};
    Slots joint_{};                     // (left + right) / 2, for the bands coded jointly
};

// The Layer I bitrate nearest to the wish (MPEG-1 has 32 to 448 kbit/s, MPEG-2 32 to 256) among
// those whose frames at that sample rate hold at least leastFrameBits.
int NearestLayer1Kbps(int wishedKbps, bool mpeg1, int sampleRate, int leastFrameBits);

// Layer I scale factor index (0..62) for the largest magnitude among a band's samples: the
// smallest scale factor above it; and the scale factor of an index.
int Layer1ScaleIndex(float largest);
float Layer1ScaleFactor(int index);

}  // namespace corvelle
