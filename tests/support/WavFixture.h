// A small WAV writer for tests: well-formed files and deliberately broken ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace corvelle::fixture {

// An extra chunk; its data is `data` followed by `zeroBytes` zero bytes, which are written as
// a hole (a sparse file) so that huge chunks cost nothing. An odd size gets its pad byte.
struct ExtraChunk {
    std::string id;  // four characters
    std::string data;
    std::uint64_t zeroBytes = 0;
};

enum class Signal { Silence, Sine };

// What to write. Defaults give a canonical 44100 Hz 16-bit stereo PCM file without samples.
// Layout: RIFF header, beforeFmt..., "fmt ", beforeData..., "data", afterData...
struct WavShape {
    std::uint16_t formatTag = 1;       // 1 PCM, 3 float, 0xFFFE extensible, anything else
    std::uint16_t subFormatTag = 1;    // the extensible sub-format (standard GUID)
    std::uint16_t channels = 2;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t frames = 0;
    Signal signal = Signal::Silence;

    // The "fmt " data: 16 bytes for PCM, 40 for extensible, else 18. fmtSize cuts or
    // zero-extends the canonical bytes; fmtDeclaredSize writes another size into its header.
    std::optional<std::uint32_t> fmtSize;
    std::optional<std::uint32_t> fmtDeclaredSize;
    bool omitFmt = false;

    // The "data" chunk: dataBytes is how many bytes really follow (fewer cut the samples short
    // while the header still declares them all; more are added as a zero hole and declared).
    // dataDeclaredSize writes another size into the header.
    std::optional<std::uint32_t> dataDeclaredSize;
    std::optional<std::uint64_t> dataBytes;
    bool omitData = false;
    bool padOddData = true;  // the pad byte after odd data that is not cut short

    std::string formType = "WAVE";
    std::optional<std::uint32_t> riffSize;  // instead of the true size
    std::vector<ExtraChunk> beforeFmt, beforeData, afterData;
};

// Block alignment as the writer uses it: channels times whole bytes per sample.
std::uint16_t BlockAlign(const WavShape& shape);

// The file's bytes, holes written out as zeros (for small files that a test edits).
std::string WavBytes(const WavShape& shape);
// Writes the file, holes as real holes. Returns the path.
std::filesystem::path WriteWav(const std::filesystem::path& path, const WavShape& shape);
// Writes raw bytes.
std::filesystem::path WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// One chunk: identifier, little-endian size and data, plus a pad byte for odd sizes.
std::string ChunkBytes(const std::string& id, const std::string& data);
// Little-endian integers as bytes.
std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);

}  // namespace corvelle::fixture
