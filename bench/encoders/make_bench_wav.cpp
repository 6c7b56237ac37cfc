// Writes a music-like 16-bit stereo 44.1 kHz WAV file for the encoder benchmarks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Writes the 44-byte header first, its sizes computed from the frame count, then synthesises the
// sound frame by frame into a block that goes out in 64 KiB pieces. Le puts out the low bytes of a
// value, least significant first, whatever the host's byte order. The noise starts from a fixed
// seed, so SECONDS alone decides the samples.
void Le(std::FILE* file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

}  // namespace

// Usage: make_bench_wav OUTPUT SECONDS
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_bench_wav OUTPUT SECONDS\n");
        return 2;
    }
    const std::uint32_t rate = 44100, frames = rate * static_cast<std::uint32_t>(std::atoi(argv[2]));
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    std::fputs("RIFF", file);
    // The RIFF size leaves out its own first 8 bytes: one second gives 176400 data bytes and
    // 176436 here.
    Le(file, 36 + frames * 4, 4);
    std::fputs("WAVEfmt ", file);
    Le(file, 16, 4);
    Le(file, 1, 2);
    Le(file, 2, 2);
    Le(file, rate, 4);
    Le(file, rate * 4, 4);
    Le(file, 4, 2);
    Le(file, 16, 2);
    std::fputs("data", file);
    Le(file, frames * 4, 4);
    // Chords of decaying harmonics changing every half second, a little noise, different in
    // each channel: enough structure that the encoder works as hard as on real music.
    const double notes[] = {220.0, 277.18, 329.63, 246.94, 311.13, 369.99, 196.0, 293.66};
    std::uint32_t noise = 12345;
    std::vector<unsigned char> block;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // chord stays within 0 to 5, so chord + n reaches at most 7, the last note.
        const int chord = static_cast<int>(t * 2) % 6;
        // Time since the last half-second boundary: t = 1.3 gives 1.3 - 2 / 2 = 0.3.
        const double sinceChange = t - std::floor(t * 2) / 2;
        double left = 0, right = 0;
        for (int n = 0; n < 3; ++n) {
            const double f = notes[chord + n];
            for (int h = 1; h <= 6; ++h) {
                const double v = std::sin(2 * std::numbers::pi * f * h * t * (1 + 0.002 * std::sin(5 * t))) / (h * h);
                left += v * (n == 0 ? 1.0 : 0.6);
                right += v * (n == 2 ? 1.0 : 0.6);
            }
        }
        const double envelope = 0.25 * std::exp(-3 * sinceChange) + 0.08;
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits scale to [0, 1), so hiss lies within ±0.01.
        const double hiss = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) * 0.02;
        for (const double value : {left * envelope + hiss, right * envelope - hiss}) {
            // Loud peaks can pass 1.0; without the clamp they would wrap round in 16 bits.
            const auto sample = static_cast<std::int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, value)) * 32767));
            block.push_back(static_cast<unsigned char>(sample & 0xFF));
            block.push_back(static_cast<unsigned char>((sample >> 8) & 0xFF));
        }
        if (block.size() >= 1 << 16) {
            std::fwrite(block.data(), 1, block.size(), file);
            block.clear();
        }
    }
    // Writes the remainder that never filled a block.
    std::fwrite(block.data(), 1, block.size(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
