// Sample-rate conversion keeps the length, the tone and its level.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Resampler.h"
#include "tools/Mp3Inspect.h"

namespace corvelle {
namespace {

TEST(Resampler, KeepsLengthToneAndLevelAcrossRates) {
    const std::pair<int, int> rates[] = {{22050, 44100}, {8000, 32000}, {37800, 44100}, {44100, 32000}, {96000, 48000}};
    for (const auto& [in, out] : rates) {
        const int channels = 2;
        const std::size_t frames = static_cast<std::size_t>(in) * 3 / 2;
        std::vector<float> source(frames * channels);
        for (std::size_t i = 0; i < frames; ++i)
            source[2 * i] = source[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * i / in));
        Resampler resampler(channels, in, out);
        test::DecodedAudio result{out, channels, {}};
        std::vector<float> block;
        // Odd block sizes, so the carried history between calls is exercised.
        for (std::size_t at = 0; at < frames; at += 997) {
            const std::size_t n = std::min<std::size_t>(997, frames - at);
            resampler.Process(source.data() + at * channels, n, block);
            result.samples.insert(result.samples.end(), block.begin(), block.end());
        }
        resampler.Finish(block);
        result.samples.insert(result.samples.end(), block.begin(), block.end());
        const std::size_t expected = (frames * out + in - 1) / in;
        EXPECT_EQ(result.Frames(), expected) << in << " -> " << out;
        EXPECT_NEAR(test::SineAmplitude(result, 440), 0.5, 0.01) << in << " -> " << out;
        // Zero delay: the output at the time of an input sample matches that sample.
        const std::size_t k = expected / 2;
        const double t = static_cast<double>(k) / out;
        EXPECT_NEAR(result.samples[k * channels], 0.5 * std::sin(2 * std::numbers::pi * 440 * t), 0.01);
    }
}

// A 20 kHz tone has no place at 32 kHz: resampled from 48 kHz it must vanish, not fold back
// to 12 kHz. Nothing of it may be left above -90 dB.
TEST(Resampler, LeavesNoAliasOfATonePastTheNewNyquistFrequency) {
    const int in = 48000, out = 32000;
    const std::size_t frames = in * 2;
    std::vector<float> source(frames);
    for (std::size_t i = 0; i < frames; ++i) source[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 20000.0 * i / in));
    Resampler resampler(1, in, out);
    test::DecodedAudio result{out, 1, {}};
    std::vector<float> block;
    resampler.Process(source.data(), frames, block);
    result.samples = block;
    resampler.Finish(block);
    result.samples.insert(result.samples.end(), block.begin(), block.end());
    // Over the middle half, away from the switched-on edges.
    double energy = 0;
    const std::size_t first = result.Frames() / 4, last = result.Frames() - first;
    for (std::size_t i = first; i < last; ++i) energy += result.samples[i] * result.samples[i];
    const double rmsDb = 10 * std::log10(energy / static_cast<double>(last - first) + 1e-30);
    // A full-scale sine has an RMS of -3 dB.
    EXPECT_LT(rmsDb + 3, -90) << rmsDb;
    EXPECT_LT(20 * std::log10(test::SineAmplitude(result, 12000) + 1e-30), -90);
}

}  // namespace
}  // namespace corvelle
