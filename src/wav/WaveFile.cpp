// Opening a WAV file for streaming: locating its chunks and reading the data chunk.
#include "wav/WaveFile.h"

#include <algorithm>

namespace corvelle {
namespace {

// The bytes of a "fmt " chunk worth decoding; the rest of a longer chunk is not read.
constexpr std::size_t kFormatBytesDecoded = 40;
// Reaches just past bitsPerSample, which takes bytes 14 and 15; in a shorter chunk that field
// would decode as 0.
constexpr std::size_t kMinimumFormatSize = 16;

std::optional<WaveFile> Fail(WaveOpenError why, WaveOpenError* error) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WaveFile> OpenWave(const std::string& path, WaveOpenError* error) {
    if (error) *error = WaveOpenError::None;
    // A failing return below destroys this object, and its reader then closes the file.
    WaveFile file;
    RiffReader& reader = file.reader_;
    if (!reader.Open(path)) return Fail(WaveOpenError::CannotOpen, error);
    const auto form = reader.FindForm(ToFourCC("WAVE"));
    if (!form) return Fail(WaveOpenError::NotRiffWave, error);
    const auto fmt = reader.FindSubChunk(*form, ToFourCC("fmt "));
    if (!fmt) return Fail(WaveOpenError::NoFormatChunk, error);
    const auto bytes = reader.ReadChunk(*fmt, kFormatBytesDecoded);
    file.format_ = DecodeWaveFormat(bytes.data(), bytes.size());
    // Block alignment must not be 0 from here on, since FrameCount and ReadFrames divide by it.
    if (bytes.size() < kMinimumFormatSize || file.format_.channels == 0 || file.format_.blockAlign == 0)
        return Fail(WaveOpenError::BadFormatChunk, error);
    // Searches from the start of the form again, so the "data" chunk may stand before or after
    // "fmt ".
    const auto data = reader.FindSubChunk(*form, ToFourCC("data"));
    if (!data) return Fail(WaveOpenError::NoDataChunk, error);
    file.dataOffset_ = data->dataOffset;
    file.dataSize_ = data->availableSize;
    return file;
}

std::int64_t WaveFile::Read(void* buffer, std::size_t size) {
    // Cannot wrap: SeekData clamps position_ to dataSize_, and reads advance it only by what they
    // got within that limit.
    const std::uint64_t left = dataSize_ - position_;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
    if (wanted == 0) return 0;
    const std::int64_t got = reader_.ReadAt(dataOffset_ + position_, buffer, wanted);
    // An error leaves the position where it was, so the same bytes can be asked for again.
    if (got > 0) position_ += static_cast<std::uint64_t>(got);
    return got;
}

// Frames are counted from the current position, wherever SeekData put it. With a block alignment
// of 4 and 10 bytes left, at most 2 frames are read. The buffer needs room for frames times the
// block alignment.
std::int64_t WaveFile::ReadFrames(void* buffer, std::size_t frames) {
    const std::uint64_t align = format_.blockAlign;
    const std::uint64_t whole = (dataSize_ - position_) / align;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(frames, whole));
    if (wanted == 0) return 0;
    const std::int64_t got = reader_.ReadAt(dataOffset_ + position_, buffer, wanted * align);
    if (got < 0) return -1;
    // A short read (the file shrank meanwhile) keeps only its whole frames.
    const std::uint64_t framesRead = static_cast<std::uint64_t>(got) / align;
    // Advances by whole frames only. If 10 of 12 bytes arrive with 4-byte frames, 2 frames count
    // and the position moves by 8, so the next read starts at a frame again.
    position_ += framesRead * align;
    return static_cast<std::int64_t>(framesRead);
}

}  // namespace corvelle
