// The masking estimate: spectrum, maskers per half-bark partition, spreading, threshold in quiet.
#include "MaskingEstimate.h"

#include <algorithm>
#include <cmath>

namespace corvelle {
namespace {

float Bark(double hz) { return static_cast<float>(13 * std::atan(0.00076 * hz) + 3.5 * std::atan(std::pow(hz / 7500, 2))); }

// The threshold in quiet in dB, with 96 dB for a full-scale sine; capped so bands near the top
// still compete for leftover bits.
double QuietDb(double hz) {
    const double f = std::max(hz, 20.0) / 1000;
    const double db = 3.64 * std::pow(f, -0.8) - 6.5 * std::exp(-0.6 * (f - 3.3) * (f - 3.3)) + 1e-3 * std::pow(f, 4);
    return std::min(db, 60.0);
}

// Spreading of masking over the bark scale (dz = maskee - masker): 25 dB per bark below the
// masker, about 10 dB per bark above.
double SpreadDb(double dz) {
    const double u = dz + 0.474;
    return 15.81 + 7.5 * u - 17.5 * std::sqrt(1 + u * u);
}

float FromDb(double db) { return static_cast<float>(std::pow(10.0, db / 10)); }

}  // namespace

MaskingEstimate::MaskingEstimate(int sampleRate)
    : hann_(kMaskingWindow), twiddles_(kMaskingWindow / 2), bitReverse_(kMaskingWindow), spectrum_(kMaskingWindow),
      power_(kBins), quiet_(kBins) {
    for (int n = 0; n < kMaskingWindow; ++n) {
        hann_[n] = static_cast<float>(0.5 * (1 - std::cos(2 * M_PI * n / kMaskingWindow)));
        int r = 0;
        for (int bit = 1, rev = kMaskingWindow / 2; bit < kMaskingWindow; bit <<= 1, rev >>= 1)
            if (n & bit) r |= rev;
        bitReverse_[n] = r;
    }
    for (int k = 0; k < kMaskingWindow / 2; ++k) twiddles_[k] = std::polar(1.0f, static_cast<float>(-2 * M_PI * k / kMaskingWindow));
    const double binHz = static_cast<double>(sampleRate) / kMaskingWindow;
    for (int k = 0; k < kBins; ++k) quiet_[k] = FromDb(QuietDb((k + 0.5) * binHz));
    int lastIndex = -1;
    for (int k = 0; k < kBins; ++k) {
        const int index = static_cast<int>(2 * Bark((k + 0.5) * binHz));
        if (index != lastIndex) partitions_.push_back({k, k, 0});
        lastIndex = index;
        partitions_.back().end = k + 1;
    }
    for (Partition& part : partitions_) part.bark = Bark((part.first + part.end) * 0.5 * binHz);
    const std::size_t count = partitions_.size();
    spread_.resize(count * count);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j) {
            const double dz = partitions_[j].bark - partitions_[i].bark;
            spread_[i * count + j] = dz < -3 || dz > 8 ? 0.0f : FromDb(SpreadDb(dz));
        }
    energy_.resize(count);
    tonality_.resize(count);
    threshold_.resize(count);
}

void MaskingEstimate::Transform(const float* samples) {
    for (int n = 0; n < kMaskingWindow; ++n) spectrum_[bitReverse_[n]] = samples[n] * hann_[n];
    for (int size = 2; size <= kMaskingWindow; size <<= 1) {
        const int half = size / 2, step = kMaskingWindow / size;
        for (int start = 0; start < kMaskingWindow; start += size)
            for (int k = 0; k < half; ++k) {
                const std::complex<float> t = twiddles_[k * step] * spectrum_[start + k + half];
                spectrum_[start + k + half] = spectrum_[start + k] - t;
                spectrum_[start + k] += t;
            }
    }
    // A full-scale sine peaks at |X| = N / 4 with the Hann window: that bin is 96 dB.
    const float scale = FromDb(96) / (kMaskingWindow / 4.0f * kMaskingWindow / 4.0f);
    for (int k = 0; k < kBins; ++k) power_[k] = std::norm(spectrum_[k]) * scale + 1e-3f;
}

void MaskingEstimate::SignalToMask(const float* samples, const std::array<float, kSubbands>& scaleFactors,
                                   std::array<float, kSubbands>& smrDb) {
    Transform(samples);
    const std::size_t count = partitions_.size();
    for (std::size_t p = 0; p < count; ++p) {
        const Partition& part = partitions_[p];
        float sum = 0, peakiness = 0;
        for (int k = part.first; k < part.end; ++k) {
            sum += power_[k];
            // A tonal bin stands clear of its neighbours two and more bins away.
            if (k < 3 || k + 3 >= kBins || power_[k] < power_[k - 1] || power_[k] < power_[k + 1]) continue;
            const float around = (power_[k - 3] + power_[k - 2] + power_[k + 2] + power_[k + 3]) / 4;
            peakiness = std::max(peakiness, power_[k] / around);
        }
        energy_[p] = sum;
        // 5 dB and less above the surroundings: noise; 15 dB and more: a tone.
        tonality_[p] = std::clamp((10 * std::log10(std::max(peakiness, 1e-6f)) - 5) / 10, 0.0f, 1.0f);
    }
    std::fill(threshold_.begin(), threshold_.end(), 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float offsetDb = tonality_[i] * (14.5f + partitions_[i].bark) + (1 - tonality_[i]) * 5.5f;
        const float masker = energy_[i] * FromDb(-offsetDb);
        const float* row = spread_.data() + i * count;
        for (std::size_t j = 0; j < count; ++j) threshold_[j] += masker * row[j];
    }
    // Per bin: the partition's masked energy shared over its bins, never below the quiet threshold.
    const int binsPerBand = kBins / kSubbands;
    std::size_t p = 0;
    for (int band = 0; band < kSubbands; ++band) {
        float lowest = 0, loudest = 0;
        for (int k = band * binsPerBand; k < (band + 1) * binsPerBand; ++k) {
            while (partitions_[p].end <= k) ++p;
            const float bin = std::max(threshold_[p] / static_cast<float>(partitions_[p].end - partitions_[p].first),
                                       quiet_[k]);
            lowest = k == band * binsPerBand ? bin : std::min(lowest, bin);
            loudest = std::max(loudest, power_[k]);
        }
        // The scale factor also speaks for the level: a short burst hardly shows in the spectrum.
        const float scaleDb = 20 * std::log10(std::max(scaleFactors[band], 1e-9f)) + 86.0f;
        const float levelDb = std::max(10 * std::log10(loudest), scaleDb);
        smrDb[band] = levelDb - 10 * std::log10(lowest);
    }
}

}  // namespace corvelle
