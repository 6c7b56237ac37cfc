// An open WAV file for streaming its samples: the decoded "fmt " chunk and the "data" chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "wav/RiffReader.h"

namespace corvelle {

inline constexpr std::uint16_t kWaveFormatPcm = 0x0001;
inline constexpr std::uint16_t kWaveFormatIeeeFloat = 0x0003;
inline constexpr std::uint16_t kWaveFormatExtensible = 0xFFFE;

// The fields of a "fmt " chunk. Fields beyond the end of a short chunk are 0.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;  // cbSize, present in chunks of 18 bytes or more
    // WAVE_FORMAT_EXTENSIBLE only (chunks of 40 bytes or more):
    std::uint16_t validBitsPerSample = 0;
    std::uint32_t channelMask = 0;
    std::uint16_t subFormatTag = 0;  // the first two bytes of the sub-format GUID
    bool subFormatIsStandard = false;  // the GUID is a plain format tag in the standard base GUID

    // The tag that tells how samples are stored: the sub-format for an extensible file whose
    // GUID is a standard one, 0 for an unknown GUID, else the format tag itself.
    std::uint16_t SampleFormat() const;
};

// Decodes a "fmt " chunk's data; missing bytes count as 0.
WaveFormat DecodeWaveFormat(const unsigned char* bytes, std::size_t size);

enum class WaveOpenError {
    None,
    CannotOpen,      // missing, unreadable or not a regular file
    NotRiffWave,     // no RIFF chunk of form type "WAVE"
    NoFormatChunk,   // no "fmt " chunk in it
    BadFormatChunk,  // shorter than 16 bytes, or no channels or block alignment
    NoDataChunk,     // no "data" chunk
};

// The file stays open while the object lives; reads stream from the "data" chunk.
class WaveFile {
public:
    const WaveFormat& Format() const { return format_; }
    std::uint64_t DataOffset() const { return dataOffset_; }
    // Usable data bytes: the declared size, cut at the end of a truncated file.
    std::uint64_t DataSize() const { return dataSize_; }
    std::uint64_t DeclaredDataSize() const { return declaredDataSize_; }
    // Whole frames in the data (a trailing partial frame is not counted).
    std::uint64_t FrameCount() const { return dataSize_ / format_.blockAlign; }

    // Reads up to size bytes from the current position: the count read, 0 at the end of the
    // data, -1 on a read error.
    std::int64_t Read(void* buffer, std::size_t size);
    // Reads up to frames whole frames; returns the number of frames read (0 at the end, -1 on
    // an error). A partial frame at the end of the data is never returned.
    std::int64_t ReadFrames(void* buffer, std::size_t frames);
    // Moves to a byte position in the data (clamped to its end).
    void SeekData(std::uint64_t position) { position_ = position < dataSize_ ? position : dataSize_; }
    std::uint64_t Position() const { return position_; }

    const RiffReader& Reader() const { return reader_; }

private:
    friend std::optional<WaveFile> OpenWave(const std::string& path, WaveOpenError* error);

    RiffReader reader_;
    WaveFormat format_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t dataSize_ = 0;
    std::uint64_t declaredDataSize_ = 0;
    std::uint64_t position_ = 0;
};

// Opens a WAV file for reading its samples. On failure returns nullopt, the file is closed,
// and *error (when given) says why.
std::optional<WaveFile> OpenWave(const std::string& path, WaveOpenError* error = nullptr);

}  // namespace corvelle
