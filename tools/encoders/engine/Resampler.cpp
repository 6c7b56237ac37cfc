// Resampling on libsoxr, the library the audio field uses for it.
#include "Resampler.h"

#include <soxr.h>

#include <algorithm>
#include <new>

namespace corvelle {

Resampler::Resampler(int channels, int inRate, int outRate)
    : channels_(channels), inRate_(inRate), outRate_(outRate) {
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_LINEAR_PHASE);
    // One thread: the encoders run one source per core already.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr_ = soxr_create(static_cast<double>(inRate), static_cast<double>(outRate), static_cast<unsigned>(channels),
                        &error, &io, &quality, &runtime);
    if (!soxr_ || error) throw std::bad_alloc();
}

Resampler::~Resampler() { soxr_delete(soxr_); }

void Resampler::Run(const float* in, std::size_t frames, std::vector<float>& out) {
    std::size_t used = 0;
    for (;;) {
        const std::size_t room = static_cast<std::size_t>((static_cast<std::int64_t>(frames - used) * outRate_) / inRate_) + 1024;
        const std::size_t before = out.size();
        out.resize(before + room * channels_);
        std::size_t inDone = 0, outDone = 0;
        soxr_process(soxr_, in ? in + used * channels_ : nullptr, in ? frames - used : 0, &inDone,
                     out.data() + before, room, &outDone);
        out.resize(before + outDone * channels_);
        used += inDone;
        made_ += static_cast<std::int64_t>(outDone);
        // Done once all input is taken and libsoxr had room to spare.
        if ((!in || used == frames) && outDone < room) break;
    }
}

void Resampler::Process(const float* in, std::size_t frames, std::vector<float>& out) {
    out.clear();
    inputFrames_ += static_cast<std::int64_t>(frames);
    Run(in, frames, out);
}

void Resampler::Finish(std::vector<float>& out) {
    out.clear();
    const std::int64_t madeBefore = made_;
    Run(nullptr, 0, out);
    // Exactly ceil(n * outRate / inRate) frames in all: the filter's tail is cut, a shortfall
    // (never more than a frame or two of rounding) is filled with silence.
    const std::int64_t total = (inputFrames_ * outRate_ + inRate_ - 1) / inRate_;
    const std::int64_t owed = std::max<std::int64_t>(0, total - madeBefore);
    out.resize(static_cast<std::size_t>(owed) * channels_, 0.0f);
}

}  // namespace corvelle
