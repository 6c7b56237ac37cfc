// Sample decoding of the PCM and float layouts a WAV file may hold.
#include "PcmBlockReader.h"

#include <cstring>

#include "wav/LittleEndian.h"

namespace corvelle {
namespace {

// Turns the stored samples of an opened WAV file into floats, one block at a time. Opening rejects
// unusable files with a one-line message and settles the sample layout once, so reading needs no
// further format checks. Each read then fills a byte buffer kept in the object and decodes it with
// the layout chosen at the start. Integer layouts are scaled by their negative full scale, and
// float samples are clamped to the same range.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string OpenErrorText(WaveOpenError why, const std::string& path) {
    switch (why) {
        case WaveOpenError::CannotOpen: return "cannot read " + Quoted(path) + " (missing, unreadable or not a regular file)";
        case WaveOpenError::NotRiffWave: return Quoted(path) + " is not a WAV file";
        case WaveOpenError::NoFormatChunk: return Quoted(path) + " is not a WAV file: it has no format chunk";
        case WaveOpenError::BadFormatChunk: return Quoted(path) + " has a damaged format chunk";
        case WaveOpenError::NoDataChunk: return Quoted(path) + " holds no sample data";
        // None shares the general text after the switch, so a failed open without a specific
        // reason still gets a message.
        case WaveOpenError::None: break;
    }
    return "cannot read " + Quoted(path);
}

// The sample layout, from the stored width of one sample (a 20-bit sample in 3 bytes reads as
// 24-bit: the valid bits are the high ones).
std::optional<PcmSampleKind> KindOf(const WaveFormat& format) {
    // A block that does not divide evenly among the channels gives no whole number of bytes per
    // sample. Stereo with 6-byte blocks gives a width of 3, which passes for 20 or 24 valid bits
    // but not for 32.
    if (format.blockAlign % format.channels != 0) return std::nullopt;
    const unsigned width = format.blockAlign / format.channels;
    if (format.bitsPerSample == 0 || format.bitsPerSample > width * 8) return std::nullopt;
    switch (format.SampleFormat()) {
        case kWaveFormatPcm:
            switch (width) {
                case 1: return PcmSampleKind::Unsigned8;
                case 2: return PcmSampleKind::Signed16;
                case 3: return PcmSampleKind::Signed24;
                case 4: return PcmSampleKind::Signed32;
                default: return std::nullopt;
            }
        case kWaveFormatIeeeFloat:
            if (width == 4) return PcmSampleKind::Float32;
            return std::nullopt;
        default: return std::nullopt;
    }
}

void Decode(PcmSampleKind kind, const unsigned char* in, std::size_t count, float* out) {
    switch (kind) {
        case PcmSampleKind::Unsigned8:
            // Eight-bit samples are stored unsigned with silence at 128: 0 becomes -1, 128 becomes
            // 0 and 255 becomes 127/128.
            for (std::size_t i = 0; i < count; ++i) out[i] = (static_cast<int>(in[i]) - 128) * (1.0f / 128);
            break;
        case PcmSampleKind::Signed16:
            for (std::size_t i = 0; i < count; ++i, in += 2)
                out[i] = static_cast<std::int16_t>(LittleEndian16(in)) * (1.0f / 32768);
            break;
        case PcmSampleKind::Signed24:
            for (std::size_t i = 0; i < count; ++i, in += 3) {
                // The three bytes go into the top of the word so that the sample's sign bit lands
                // in bit 31 and no separate sign extension is needed. Bytes FF FF FF give
                // 0xFFFFFF00, which is -256, and dividing by 2^31 yields -1/2^23, the smallest
                // negative 24-bit step.
                const auto packed = static_cast<std::uint32_t>(in[0] << 8 | in[1] << 16 | in[2] << 24);
                out[i] = static_cast<std::int32_t>(packed) * (1.0f / 2147483648.0f);
            }
            break;
        case PcmSampleKind::Signed32:
            for (std::size_t i = 0; i < count; ++i, in += 4)
                out[i] = static_cast<std::int32_t>(LittleEndian32(in)) * (1.0f / 2147483648.0f);
            break;
        case PcmSampleKind::Float32:
            for (std::size_t i = 0; i < count; ++i, in += 4) {
                const std::uint32_t bits = LittleEndian32(in);
                float value;
                std::memcpy(&value, &bits, sizeof value);
                // NaN and overflowing values would poison the encoder's analysis.
                if (!(value > -1.0f)) value = value != value ? 0.0f : -1.0f;
                // The negated test above also holds for NaN, which fails every ordered comparison,
                // so NaN becomes 0 and minus infinity -1. Plus infinity passes that test and is
                // cut to 1 here.
                if (value > 1.0f) value = 1.0f;
                out[i] = value;
            }
            break;
    }
}

}  // namespace

// error must point to a string: each failure path writes to it without a null test, and success
// leaves it untouched.
std::optional<PcmBlockReader> PcmBlockReader::Open(const std::string& path, std::string* error) {
    WaveOpenError why = WaveOpenError::None;
    auto wave = OpenWave(path, &why);
    if (!wave) {
        *error = OpenErrorText(why, path);
        return std::nullopt;
    }
    const WaveFormat& format = wave->Format();
    if (format.channels > 2) {
        *error = Quoted(path) + " has " + std::to_string(format.channels) +
                 " channels; only mono and stereo can be encoded";
        return std::nullopt;
    }
    const auto kind = KindOf(format);
    if (!kind) {
        *error = Quoted(path) + " holds samples that cannot be encoded (format tag " +
                 std::to_string(format.SampleFormat()) + ", " + std::to_string(format.bitsPerSample) +
                 " bits); use PCM of 8, 16, 24 or 32 bits or 32-bit float";
        return std::nullopt;
    }
    // The libraries take the rate as an int.
    if (format.sampleRate == 0 || format.sampleRate > static_cast<std::uint32_t>(INT32_MAX)) {
        *error = Quoted(path) + " has a sample rate of " + std::to_string(format.sampleRate) +
                 " Hz, which cannot be encoded";
        return std::nullopt;
    }
    // format refers into the wave object, so it must not be used once the move has happened.
    return PcmBlockReader(std::move(*wave), *kind);
}

// wave_ is declared first and therefore initialised first. The later members must read from wave_,
// because the parameter has been moved from by then. The cast to int relies on the range check in
// Open.
PcmBlockReader::PcmBlockReader(WaveFile wave, PcmSampleKind kind)
    : wave_(std::move(wave)),
      kind_(kind),
      channels_(wave_.Format().channels),
      sampleRate_(static_cast<int>(wave_.Format().sampleRate)) {}

std::int64_t PcmBlockReader::Read(std::size_t maxFrames, std::vector<float>& out) {
    const std::size_t frameBytes = wave_.Format().blockAlign;
    raw_.resize(maxFrames * frameBytes);
    const std::int64_t frames = wave_.ReadFrames(raw_.data(), maxFrames);
    // Clearing out at the end or on an error keeps the previous block's samples from being taken
    // for new ones.
    if (frames <= 0) {
        out.clear();
        return frames;
    }
    // A short read is decoded only as far as it goes. A request for 1152 stereo frames that finds
    // 500 yields 1000 floats, although raw_ still has room for the full request.
    const std::size_t samples = static_cast<std::size_t>(frames) * channels_;
    out.resize(samples);
    Decode(kind_, raw_.data(), samples, out.data());
    return frames;
}

}  // namespace corvelle
