// Layer I bit allocation: how many bits each subband's samples get in one frame.
#pragma once

#include <array>

#include "SubbandAnalysis.h"

namespace corvelle {

// Allocation codes per channel and subband: 0 for no bits, else n for n + 1 bits per sample.
using Layer1Allocation = std::array<std::array<int, kSubbands>, 2>;

inline constexpr int kLayer1MaxAllocation = 14;

// The signal-to-noise ratio in dB that an allocation code gives a full-scale sine.
float Layer1Snr(int allocation);

struct Layer1AllocationResult {
    Layer1Allocation allocation{};
    float lowestMnrDb = 0;  // the worst mask-to-noise ratio left (negative: audible noise)
    int bitsUsed = 0;       // scale factors and samples
};

// Hands out availableBits (what the frame has after header, check word and allocation fields)
// by raising, each step, the band whose noise stands highest above its mask. Bands from bound
// on are coded once for both channels (intensity stereo): they share one code and take the
// louder channel's ratio. smrDb as from MaskingEstimate.
Layer1AllocationResult AllocateLayer1Bits(const std::array<std::array<float, kSubbands>, 2>& smrDb, int channels,
                                          int bound, int availableBits);

}  // namespace corvelle
