// Greedy mask-to-noise allocation for Layer I frames.
#include "Layer1Allocation.h"

#include <algorithm>

namespace corvelle {

float Layer1Snr(int allocation) {
    static constexpr float kSnr[kLayer1MaxAllocation + 1] = {0.00f,  7.00f,  16.00f, 25.28f, 31.59f,
                                                              37.75f, 43.84f, 49.89f, 55.93f, 61.96f,
                                                              67.98f, 74.01f, 80.03f, 86.05f, 92.01f};
    return kSnr[allocation];
}

Layer1AllocationResult AllocateLayer1Bits(const std::array<std::array<float, kSubbands>, 2>& smrDb, int channels,
                                          int bound, int availableBits) {
    Layer1AllocationResult result;
    Layer1Allocation& a = result.allocation;
    int left = availableBits;
    // A band's first step costs its scale factor(s) and two bits per sample; each later step one
    // more bit for each of the 12 samples.
    for (;;) {
        int bestChannel = -1, bestBand = -1;
        float bestMnr = 0;
        for (int band = 0; band < kSubbands; ++band) {
            const bool shared = band >= bound;
            for (int ch = 0; ch < (shared ? 1 : channels); ++ch) {
                const int code = a[ch][band];
                if (code == kLayer1MaxAllocation) continue;
                const int cost = code == 0 ? 6 * (shared ? channels : 1) + 24 : 12;
                if (cost > left) continue;
                const float smr = shared && channels == 2 ? std::max(smrDb[0][band], smrDb[1][band]) : smrDb[ch][band];
                const float mnr = Layer1Snr(code) - smr;
                if (bestBand < 0 || mnr < bestMnr) {
                    bestMnr = mnr;
                    bestChannel = ch;
                    bestBand = band;
                }
            }
        }
        if (bestBand < 0) break;
        const bool shared = bestBand >= bound;
        int& code = a[bestChannel][bestBand];
        left -= code == 0 ? 6 * (shared ? channels : 1) + 24 : 12;
        ++code;
        if (shared && channels == 2) a[1][bestBand] = code;
    }
    result.bitsUsed = availableBits - left;
    bool first = true;
    for (int band = 0; band < kSubbands; ++band)
        for (int ch = 0; ch < (band >= bound ? 1 : channels); ++ch) {
            const float smr = band >= bound && channels == 2 ? std::max(smrDb[0][band], smrDb[1][band]) : smrDb[ch][band];
            const float mnr = Layer1Snr(a[ch][band]) - smr;
            if (first || mnr < result.lowestMnrDb) result.lowestMnrDb = mnr;
            first = false;
        }
    return result;
}

}  // namespace corvelle
