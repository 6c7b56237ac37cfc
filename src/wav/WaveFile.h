// An open WAV file for streaming its samples: the decoded "fmt " chunk and the "data" chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "wav/RiffReader.h"
#include "wav/WaveFormat.h"

namespace corvelle {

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

private:
    friend std::optional<WaveFile> OpenWave(const std::string& path, WaveOpenError* error);

    RiffReader reader_;
    WaveFormat format_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t dataSize_ = 0;
    std::uint64_t position_ = 0;
};

// Opens a WAV file for reading its samples. On failure returns nullopt, the file is closed,
// and *error (when given) says why.
std::optional<WaveFile> OpenWave(const std::string& path, WaveOpenError* error = nullptr);

}  // namespace corvelle
