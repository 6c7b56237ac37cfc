// Streaming sample-rate conversion of interleaved float frames through libsoxr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct soxr;

namespace corvelle {

// libsoxr's high quality (linear phase, stop band below -120 dB from the lower rate's Nyquist
// frequency on), zero delay: output frame k is the input at time k * inRate / outRate, so a
// source of n frames gives ceil(n * outRate / inRate).
class Resampler {
public:
    Resampler(int channels, int inRate, int outRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Feeds frames in; out receives the frames that can be made so far (replacing its content).
    void Process(const float* in, std::size_t frames, std::vector<float>& out);
    // Ends the stream; out receives the remaining frames.
    void Finish(std::vector<float>& out);

private:
    // Runs libsoxr on the input (nullptr: the end) and appends what it gives to out.
    void Run(const float* in, std::size_t frames, std::vector<float>& out);

    int channels_;
    std::int64_t inRate_;
    std::int64_t outRate_;
    soxr* soxr_ = nullptr;
    std::int64_t inputFrames_ = 0;
    std::int64_t made_ = 0;  // frames libsoxr has given
};

}  // namespace corvelle
