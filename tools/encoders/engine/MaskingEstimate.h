// How far each subband's signal stands above what the ear can hear in it: the signal-to-mask
// ratio that steers the bit allocation of the Layer I encoder.
#pragma once

#include <array>
#include <complex>
#include <vector>

#include "SubbandAnalysis.h"

namespace corvelle {

inline constexpr int kMaskingWindow = 512;

// A simplified psychoacoustic model: a 512-point spectrum, maskers grouped in half-bark
// partitions and judged tonal or noise-like by their peakiness, spread over the bark scale
// (steeper towards low frequencies), lowered by the masking offset of their kind and joined with
// the threshold in quiet. Full scale is 96 dB.
class MaskingEstimate {
public:
    explicit MaskingEstimate(int sampleRate);

    // samples: the kMaskingWindow samples the frame's subband samples were made from (centred on
    // them); scaleFactors: the largest subband sample per band. smrDb: per band, the signal level
    // above the masked threshold in dB (negative when the band is inaudible).
    void SignalToMask(const float* samples, const std::array<float, kSubbands>& scaleFactors,
                      std::array<float, kSubbands>& smrDb);

private:
    static constexpr int kBins = kMaskingWindow / 2;
    struct Partition {
        int first = 0, end = 0;  // bins [first, end)
        float bark = 0;
    };
    void Transform(const float* samples);

    std::vector<float> hann_;
    std::vector<std::complex<float>> twiddles_;
    std::vector<int> bitReverse_;
    std::vector<std::complex<float>> spectrum_;
    std::vector<float> power_;       // per bin, linear, 1.0 = 0 dB
    std::vector<float> quiet_;       // threshold in quiet per bin, linear
    std::vector<Partition> partitions_;
    std::vector<float> spread_;      // [masker * partitions + maskee], linear
    std::vector<float> energy_, tonality_, threshold_;
};

}  // namespace corvelle
