// The polyphase analysis filter bank of MPEG audio Layers I and II: 32 subbands, 512-tap window.
#pragma once

#include <array>
#include <vector>

namespace corvelle {

inline constexpr int kSubbands = 32;

// Splits one channel into 32 subbands. Every 32 input samples give one subband sample per band
// (a time slot). Analysis followed by a decoder's synthesis delays the sound by
// kSubbandAnalysisDelay samples.
class SubbandAnalysis {
public:
    SubbandAnalysis();

    // Takes the next 32 samples (oldest first) and writes the 32 subband samples of that slot.
    void Process(const float* samples, float* subbands);

private:
    static constexpr int kTaps = 512;
    static constexpr int kRoom = 32 * 64;  // slots taken before the history is moved back
    std::vector<float> history_;           // X[i] = history_[start_ + i], X[0] the newest sample
    int start_;
};

inline constexpr int kSubbandAnalysisDelay = 481;

}  // namespace corvelle
