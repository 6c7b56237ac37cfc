// Windowed-sinc resampling with a Kaiser window and exact rational time steps.
#include "Resampler.h"

#include <algorithm>
#include <cmath>

namespace corvelle {
namespace {

constexpr int kZeroCrossings = 16;
constexpr int kTableSteps = 512;  // table entries per zero crossing
constexpr double kKaiserBeta = 8.0;
constexpr double kPassband = 0.95;

double BesselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

}  // namespace

Resampler::Resampler(int channels, int inRate, int outRate)
    : channels_(channels), inRate_(inRate), outRate_(outRate) {
    cutoff_ = kPassband * std::min(1.0, static_cast<double>(outRate) / inRate);
    halfWidth_ = static_cast<int>(std::ceil(kZeroCrossings / cutoff_));
    table_.resize(kZeroCrossings * kTableSteps + 2);
    const double norm = BesselI0(kKaiserBeta);
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const double u = static_cast<double>(i) / kTableSteps;
        const double r = std::min(1.0, u / kZeroCrossings);
        const double window = BesselI0(kKaiserBeta * std::sqrt(1 - r * r)) / norm;
        const double sinc = u == 0 ? 1.0 : std::sin(M_PI * u) / (M_PI * u);
        table_[i] = static_cast<float>(u >= kZeroCrossings ? 0.0 : sinc * window);
    }
    // Silence before the first frame, so the first outputs have their left-hand taps.
    historyStart_ = -halfWidth_;
    history_.assign(static_cast<std::size_t>(halfWidth_) * channels_, 0.0f);
    taps_.resize(2 * static_cast<std::size_t>(halfWidth_));
}

float Resampler::Kernel(double t) const {
    const double position = std::fabs(t) * cutoff_ * kTableSteps;
    const auto index = static_cast<std::size_t>(position);
    if (index + 1 >= table_.size()) return 0.0f;
    const double frac = position - static_cast<double>(index);
    return static_cast<float>(cutoff_ * (table_[index] + frac * (table_[index + 1] - table_[index])));
}

void Resampler::Process(const float* in, std::size_t frames, std::vector<float>& out) {
    history_.insert(history_.end(), in, in + frames * channels_);
    inputFrames_ += static_cast<std::int64_t>(frames);
    Produce(inputFrames_ - 1, INT64_MAX, out);
}

void Resampler::Finish(std::vector<float>& out) {
    history_.insert(history_.end(), static_cast<std::size_t>(halfWidth_ + 1) * channels_, 0.0f);
    const std::int64_t total = (inputFrames_ * outRate_ + inRate_ - 1) / inRate_;
    Produce(inputFrames_ + halfWidth_, total, out);
}

void Resampler::Produce(std::int64_t lastUsableInput, std::int64_t outputLimit, std::vector<float>& out) {
    out.clear();
    const std::int64_t historyEnd = historyStart_ + static_cast<std::int64_t>(history_.size()) / channels_;
    lastUsableInput = std::min(lastUsableInput, historyEnd - 1);
    for (; nextOutput_ < outputLimit; ++nextOutput_) {
        const std::int64_t numerator = nextOutput_ * inRate_;
        const std::int64_t centre = numerator / outRate_;
        const double frac = static_cast<double>(numerator % outRate_) / static_cast<double>(outRate_);
        const std::int64_t first = centre - halfWidth_ + 1;
        const std::int64_t last = centre + halfWidth_;
        if (last > lastUsableInput) break;
        for (int j = 0; j < 2 * halfWidth_; ++j) taps_[j] = Kernel(static_cast<double>(centre - (first + j)) + frac);
        const float* base = history_.data() + (first - historyStart_) * channels_;
        for (int c = 0; c < channels_; ++c) {
            float sum = 0;
            for (int j = 0; j < 2 * halfWidth_; ++j) sum += taps_[j] * base[j * channels_ + c];
            out.push_back(sum);
        }
    }
    // Keep only what later outputs still reach.
    const std::int64_t keepFrom = std::max(historyStart_, nextOutput_ * inRate_ / outRate_ - halfWidth_ + 1);
    history_.erase(history_.begin(), history_.begin() + (keepFrom - historyStart_) * channels_);
    historyStart_ = keepFrom;
}

}  // namespace corvelle
