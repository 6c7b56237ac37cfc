// Opening a WAV file for streaming and decoding its "fmt " chunk.
#include "wav/WaveFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace corvelle {
namespace {

// The bytes of a "fmt " chunk worth decoding; the rest of a longer chunk is not read.
constexpr std::size_t kFormatBytesDecoded = 40;
constexpr std::size_t kMinimumFormatSize = 16;

// The last 14 bytes of KSDATAFORMAT_SUBTYPE_* GUIDs that wrap a plain format tag.
constexpr std::array<unsigned char, 14> kStandardGuidTail = {
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t Field16(const unsigned char* bytes, std::size_t size, std::size_t offset) {
    if (offset + 2 > size) return 0;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t Field32(const unsigned char* bytes, std::size_t size, std::size_t offset) {
    if (offset + 4 > size) return 0;
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

std::optional<WaveFile> Fail(WaveOpenError why, WaveOpenError* error) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::uint16_t WaveFormat::SampleFormat() const {
    if (formatTag != kWaveFormatExtensible) return formatTag;
    return subFormatIsStandard ? subFormatTag : 0;
}

WaveFormat DecodeWaveFormat(const unsigned char* bytes, std::size_t size) {
    WaveFormat format;
    format.formatTag = Field16(bytes, size, 0);
    format.channels = Field16(bytes, size, 2);
    format.sampleRate = Field32(bytes, size, 4);
    format.averageBytesPerSecond = Field32(bytes, size, 8);
    format.blockAlign = Field16(bytes, size, 12);
    format.bitsPerSample = Field16(bytes, size, 14);
    format.extraSize = Field16(bytes, size, 16);
    if (format.formatTag == kWaveFormatExtensible && size >= 40) {
        format.validBitsPerSample = Field16(bytes, size, 18);
        format.channelMask = Field32(bytes, size, 20);
        format.subFormatTag = Field16(bytes, size, 24);
        format.subFormatIsStandard =
            std::equal(kStandardGuidTail.begin(), kStandardGuidTail.end(), bytes + 26);
    }
    return format;
}

std::optional<WaveFile> OpenWave(const std::string& path, WaveOpenError* error) {
    if (error) *error = WaveOpenError::None;
    WaveFile file;
    RiffReader& reader = file.reader_;
    if (!reader.Open(path)) return Fail(WaveOpenError::CannotOpen, error);
    const auto form = reader.FindForm(ToFourCC("WAVE"));
    if (!form) return Fail(WaveOpenError::NotRiffWave, error);
    const auto fmt = reader.FindSubChunk(*form, ToFourCC("fmt "));
    if (!fmt) return Fail(WaveOpenError::NoFormatChunk, error);
    const auto bytes = reader.ReadChunk(*fmt, kFormatBytesDecoded);
    file.format_ = DecodeWaveFormat(bytes.data(), bytes.size());
    if (bytes.size() < kMinimumFormatSize || file.format_.channels == 0 || file.format_.blockAlign == 0)
        return Fail(WaveOpenError::BadFormatChunk, error);
    const auto data = reader.FindSubChunk(*form, ToFourCC("data"));
    if (!data) return Fail(WaveOpenError::NoDataChunk, error);
    file.dataOffset_ = data->dataOffset;
    file.dataSize_ = data->availableSize;
    file.declaredDataSize_ = data->declaredSize;
    return file;
}

std::int64_t WaveFile::Read(void* buffer, std::size_t size) {
    const std::uint64_t left = dataSize_ - position_;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
    if (wanted == 0) return 0;
    const std::int64_t got = reader_.ReadAt(dataOffset_ + position_, buffer, wanted);
    if (got > 0) position_ += static_cast<std::uint64_t>(got);
    return got;
}

std::int64_t WaveFile::ReadFrames(void* buffer, std::size_t frames) {
    const std::uint64_t align = format_.blockAlign;
    const std::uint64_t whole = (dataSize_ - position_) / align;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(frames, whole));
    if (wanted == 0) return 0;
    const std::int64_t got = reader_.ReadAt(dataOffset_ + position_, buffer, wanted * align);
    if (got < 0) return -1;
    // A short read (the file shrank meanwhile) keeps only its whole frames.
    const std::uint64_t framesRead = static_cast<std::uint64_t>(got) / align;
    position_ += framesRead * align;
    return static_cast<std::int64_t>(framesRead);
}

}  // namespace corvelle
