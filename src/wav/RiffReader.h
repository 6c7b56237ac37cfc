// A RIFF reader that walks chunk headers by seeking and reads chunk data only on request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvelle {

// A four-character chunk identifier such as "RIFF", "WAVE", "fmt " or "data".
using FourCC = std::array<char, 4>;

constexpr FourCC ToFourCC(std::string_view text) {
    FourCC code{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < code.size() && i < text.size(); ++i) code[i] = text[i];
    return code;
}

inline std::string FourCCText(const FourCC& code) { return std::string(code.data(), code.size()); }

// One chunk as found in the file. For a RIFF or LIST chunk the data begins with its form type.
struct RiffChunk {
    FourCC id{};
    std::uint64_t headerOffset = 0;  // where the 8-byte header starts
    std::uint64_t dataOffset = 0;    // first byte after the header
    std::uint32_t declaredSize = 0;  // the size the header claims
    std::uint64_t availableSize = 0; // bytes of data really in the file (a cut chunk ends early)

    // Offset of the next chunk header: the declared data plus its pad byte for an odd size.
    std::uint64_t NextOffset() const { return dataOffset + declaredSize + (declaredSize & 1u); }
};

// An open file read as RIFF chunks. The file is opened read-only and closed by Close() or the
// destructor; every lookup seeks to chunk headers and never touches the data in between.
class RiffReader {
public:
    // Never walks more headers than this in one chunk list: no real file comes near, and a
    // hostile file of empty chunks cannot keep the walk busy.
    static constexpr std::size_t kMaxChunksWalked = 4096;

    RiffReader() = default;
    RiffReader(RiffReader&& other) noexcept;
    RiffReader& operator=(RiffReader&& other) noexcept;
    RiffReader(const RiffReader&) = delete;
    RiffReader& operator=(const RiffReader&) = delete;
    ~RiffReader();

    // Opens a regular file for reading; false (and closed) for a missing, unreadable or
    // non-regular file such as a folder or a pipe.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t FileSize() const { return fileSize_; }

    // Looks from the start of the file for a RIFF chunk of the given form type, skipping other
    // top-level chunks. Its size is clamped to the file; a size too small to hold the form type
    // (0, as streaming writers leave it) is taken as reaching the end of the file.
    std::optional<RiffChunk> FindForm(FourCC formType) const;

    // The sub-chunks of a RIFF or LIST chunk (after its form type, up to its end) in file order.
    std::vector<RiffChunk> SubChunks(const RiffChunk& parent) const;
    // The first sub-chunk with the given identifier.
    std::optional<RiffChunk> FindSubChunk(const RiffChunk& parent, FourCC id) const;

    // Reads up to maxBytes of a chunk's data (never past the file's end). Returns the bytes read.
    std::vector<unsigned char> ReadChunk(const RiffChunk& chunk, std::size_t maxBytes) const;

    // Reads up to size bytes at offset: the count read, 0 at the end of the file, -1 on an error.
    std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

private:
    // Walks the chunk headers in [begin, end) and stops at the first one that matches.
    template <typename Match>
    std::optional<RiffChunk> Walk(std::uint64_t begin, std::uint64_t end, Match match) const;
    std::optional<RiffChunk> HeaderAt(std::uint64_t offset, std::uint64_t end) const;

    int fd_ = -1;
    std::uint64_t fileSize_ = 0;
};

}  // namespace corvelle
