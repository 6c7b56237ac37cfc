// Frame header walking and libmpg123 decoding for the encoder tests.
#include "Mp3Inspect.h"

#include <mpg123.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "support/Mp3Fixture.h"

namespace corvelle::test {
namespace {

// Indexed by version group (0 for MPEG-1, 1 for MPEG-2 and 2.5), layer minus one, and the header's
// four-bit index. The zeros in columns 0 and 15 are never looked up, because ParseHeader refuses
// those indexes first.
constexpr int kBitrates[2][3][16] = {
    // MPEG-1: layers I, II, III
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    // MPEG-2 and 2.5: layers I, II, III
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};
// The MPEG-1 rates in header index order; the later versions halve or quarter them, so index 0
// gives 44100, 22050 or 11025.
constexpr int kRates[3] = {44100, 48000, 32000};

// Reads four bytes without a length check, so the caller must have that many left.
std::optional<FrameHeader> ParseHeader(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (h[1] >> 3) & 3, layerBits = (h[1] >> 1) & 3;
    const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3;
    // Refusing these values keeps both table lookups in range and the bitrate above zero, so every
    // accepted header has a length above zero.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    FrameHeader f;
    f.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    // The layer bits count backwards: 3 is Layer I, 1 is Layer III.
    f.layer = 4 - layerBits;
    // The header bit is inverted: 0 means a check word follows.
    f.crc = (h[1] & 1) == 0;
    f.bitrateKbps = kBitrates[f.version == 10 ? 0 : 1][f.layer - 1][bitrateIndex];
    f.sampleRate = kRates[rateIndex] / (f.version == 10 ? 1 : f.version == 20 ? 2 : 4);
    const int padding = (h[2] >> 1) & 1;
    f.privateBit = h[2] & 1;
    f.mode = h[3] >> 6;
    f.copyright = (h[3] >> 3) & 1;
    f.original = (h[3] >> 2) & 1;
    const long bps = f.bitrateKbps * 1000L;
    if (f.layer == 1) f.length = static_cast<std::size_t>((12 * bps / f.sampleRate + padding) * 4);
    else if (f.layer == 3 && f.version != 10) f.length = static_cast<std::size_t>(72 * bps / f.sampleRate + padding);
    else f.length = static_cast<std::size_t>(144 * bps / f.sampleRate + padding);
    return f;
}

// The tag sits just after the side information: at byte 36 for MPEG-1 stereo without a check word.
// The whole frame must be in memory, since only its own length bounds the comparison.
bool IsSummaryFrame(const FrameHeader& f, const unsigned char* frame) {
    if (f.layer != 3) return false;
    const bool mono = f.mode == kMono;
    const std::size_t sideInfo = f.version == 10 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t at = 4 + (f.crc ? 2 : 0) + sideInfo;
    if (at + 4 > f.length) return false;
    return std::memcmp(frame + at, "Info", 4) == 0 || std::memcmp(frame + at, "Xing", 4) == 0;
}

}  // namespace

FrameWalk WalkFrames(const std::filesystem::path& path) {
    const std::string bytes = fixture::ReadFileBytes(path);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    FrameWalk walk;
    walk.fileSize = bytes.size();
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        auto header = ParseHeader(data + at);
        // A last frame cut short is not counted, which leaves bytesWalked below fileSize.
        if (!header || at + header->length > bytes.size()) break;
        header->summaryFrame = IsSummaryFrame(*header, data + at);
        walk.frames.push_back(*header);
        at += header->length;
    }
    walk.bytesWalked = at;
    return walk;
}

std::optional<DecodedAudio> Decode(const std::filesystem::path& path) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return std::nullopt;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clears the accepted formats so that only 32-bit float remains, which the cast in the read
    // loop relies on. Allowing mono and stereo keeps the stream's own channel count.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    std::optional<DecodedAudio> audio;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        audio.emplace();
        std::vector<unsigned char> buffer(1 << 16);
        for (;;) {
            std::size_t done = 0;
            const int result = mpg123_read(handle, buffer.data(), buffer.size(), &done);
            const auto* floats = reinterpret_cast<const float*>(buffer.data());
            // Samples are stored before the result is examined, because a call that reports the
            // end or a new format may also deliver data.
            audio->samples.insert(audio->samples.end(), floats, floats + done / sizeof(float));
            if (result == MPG123_NEW_FORMAT || audio->channels == 0) {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat(handle, &rate, &channels, &encoding);
                audio->sampleRate = static_cast<int>(rate);
                audio->channels = channels;
            }
            if (result == MPG123_DONE) break;
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
                // A decoding error discards everything read so far, so callers never get a partial
                // result.
                audio.reset();
                break;
            }
        }
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return audio;
}

// Correlates with both sine and cosine, so the tone's phase, and thus any codec delay, does not
// matter. A tone of amplitude 0.5 gives a combined sum near 0.5 * n / 2, which the final scaling
// turns back into 0.5. Empty audio yields 0.
double SineAmplitude(const DecodedAudio& audio, double frequency) {
    const std::size_t frames = audio.Frames();
    const std::size_t first = frames / 4, last = frames - frames / 4;
    double s = 0, c = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / audio.sampleRate;
        const double x = audio.samples[i * audio.channels];
        s += x * std::sin(phase);
        c += x * std::cos(phase);
    }
    const double n = static_cast<double>(last - first);
    return n > 0 ? 2 * std::sqrt(s * s + c * c) / n : 0;
}

}  // namespace corvelle::test
