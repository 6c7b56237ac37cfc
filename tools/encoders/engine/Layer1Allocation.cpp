// Greedy mask-to-noise allocation for Layer I frames.
#include "Layer1Allocation.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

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
    // One entry per coded band: per channel below the bound, one for both from it on.
    struct Entry {
        int channel, band;
        float smr;
        int firstCost;  // the scale factor(s) and two bits for each of the 12 samples
    };
    std::array<Entry, 2 * kSubbands> entries{};
    int count = 0;
    for (int band = 0; band < kSubbands; ++band) {
        const bool shared = band >= bound && channels == 2;
        if (shared) {
            entries[count++] = {0, band, std::max(smrDb[0][band], smrDb[1][band]), 6 * 2 + 24};
        } else {
            for (int ch = 0; ch < channels; ++ch) entries[count++] = {ch, band, smrDb[ch][band], 6 + 24};
        }
    }
    // The entry whose noise stands highest above its mask goes first; among equals the lower band.
    using Key = std::pair<float, int>;
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> queue;
    for (int e = 0; e < count; ++e) queue.push({Layer1Snr(0) - entries[e].smr, e});
    int left = availableBits;
    while (!queue.empty()) {
        const int e = queue.top().second;
        queue.pop();
        const Entry& entry = entries[e];
        int& code = a[entry.channel][entry.band];
        // Each later step costs one more bit for each of the 12 samples. A step that does not fit
        // now never will: what is left only shrinks.
        const int cost = code == 0 ? entry.firstCost : 12;
        if (cost > left) continue;
        left -= cost;
        ++code;
        if (code < kLayer1MaxAllocation) queue.push({Layer1Snr(code) - entry.smr, e});
    }
    result.bitsUsed = availableBits - left;
    result.lowestMnrDb = 1e9f;
    for (int e = 0; e < count; ++e) {
        const Entry& entry = entries[e];
        if (entry.band >= bound && channels == 2) a[1][entry.band] = a[0][entry.band];
        result.lowestMnrDb = std::min(result.lowestMnrDb, Layer1Snr(a[entry.channel][entry.band]) - entry.smr);
    }
    return result;
}

}  // namespace corvelle
