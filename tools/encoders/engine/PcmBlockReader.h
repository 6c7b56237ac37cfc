// Streams a WAV file's samples as blocks of interleaved float frames in [-1, 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wav/WaveFile.h"

namespace corvelle {

enum class PcmSampleKind { Unsigned8, Signed16, Signed24, Signed32, Float32 };

class PcmBlockReader {
public:
    // Opens the file and checks that its samples can be encoded. On failure returns nullopt
    // and *error holds one line naming the file and the reason.
    static std::optional<PcmBlockReader> Open(const std::string& path, std::string* error);

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::uint64_t FrameCount() const { return wave_.FrameCount(); }

    // Reads up to maxFrames frames into out (resized to frames * Channels()). Returns the
    // frames read, 0 at the end of the data, -1 on a read error.
    std::int64_t Read(std::size_t maxFrames, std::vector<float>& out);

private:
    PcmBlockReader(WaveFile wave, PcmSampleKind kind);

    WaveFile wave_;
    PcmSampleKind kind_;
    int channels_;
    int sampleRate_;
    std::vector<unsigned char> raw_;
};

}  // namespace corvelle
