// Streaming sample-rate conversion of interleaved float frames by windowed-sinc interpolation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvelle {

// Band-limited to 95 % of the lower rate's Nyquist frequency, zero delay: output frame k is the
// input at time k * inRate / outRate, so a source of n frames gives ceil(n * outRate / inRate).
class Resampler {
public:
    Resampler(int channels, int inRate, int outRate);

    // Feeds frames in; out receives the frames that can be made so far (replacing its content).
    void Process(const float* in, std::size_t frames, std::vector<float>& out);
    // Ends the stream; out receives the remaining frames.
    void Finish(std::vector<float>& out);

private:
    void Produce(std::int64_t lastUsableInput, std::int64_t outputLimit, std::vector<float>& out);
    float Kernel(double t) const;

    int channels_;
    std::int64_t inRate_;
    std::int64_t outRate_;
    double cutoff_;
    int halfWidth_;              // taps on each side of the centre, in input frames
    std::vector<float> table_;   // the windowed sinc over [0, zero crossings]
    std::vector<float> history_; // interleaved input from frame historyStart_ on
    std::int64_t historyStart_;
    std::int64_t inputFrames_ = 0;
    std::int64_t nextOutput_ = 0;
    std::vector<float> taps_;
};

}  // namespace corvelle
