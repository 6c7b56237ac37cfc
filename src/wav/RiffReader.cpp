// Chunk walking by seeking: only headers are read, chunk data only on request.
#include "wav/RiffReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wav/LittleEndian.h"

namespace corvelle {
namespace {

// Opens a regular file and finds RIFF chunks in it by stepping from one 8-byte header to the next.
// The lookups share one walk, which fetches each header, offers it to a match function and moves
// on by the declared size. A caller opens the file, finds the form, and passes that chunk as the
// parent when looking for sub-chunks. The descriptor and the file size are the only state, set
// together on opening and reset together on closing. Reads name their own offset, so one lookup
// does not disturb another.
constexpr FourCC kRiff = ToFourCC("RIFF");
constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kFormTypeSize = 4;

}  // namespace

RiffReader::RiffReader(RiffReader&& other) noexcept : fd_(other.fd_), fileSize_(other.fileSize_) {
    // The source must give up the descriptor, or its destructor would close the file that this
    // object now uses.
    other.fd_ = -1;
    other.fileSize_ = 0;
}

RiffReader& RiffReader::operator=(RiffReader&& other) noexcept {
    if (this != &other) {
        // Releases the file held so far, whose descriptor would otherwise be lost. The
        // self-assignment test above keeps this from closing the very file to be kept.
        Close();
        fd_ = other.fd_;
        fileSize_ = other.fileSize_;
        other.fd_ = -1;
        other.fileSize_ = 0;
    }
    return *this;
}

RiffReader::~RiffReader() { Close(); }

bool RiffReader::Open(const std::string& path) {
    // A reader can be reused: the earlier file is closed first, and a failed open leaves the
    // reader closed.
    Close();
    // O_NONBLOCK keeps a pipe or device from blocking the open; such files are refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    // Checks the descriptor and not the path, so the answer is about the file actually opened. fd_
    // is set only after this test.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    fileSize_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

void RiffReader::Close() {
    if (fd_ >= 0) ::close(fd_);  // an error while closing a read-only file changes nothing
    fd_ = -1;
    fileSize_ = 0;
}

// pread leaves the descriptor's file position alone, which lets this be const. The loop is needed
// because one call may deliver fewer bytes than asked for.
std::int64_t RiffReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    if (fd_ < 0) return -1;
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            // Bytes that arrived before the error are reported as a short count; -1 means that
            // nothing was read.
            return done > 0 ? static_cast<std::int64_t>(done) : -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::optional<RiffChunk> RiffReader::HeaderAt(std::uint64_t offset, std::uint64_t end) const {
    // The first test guards the subtraction, which is unsigned and would wrap if offset lay beyond
    // end.
    if (offset > end || end - offset < kHeaderSize) return std::nullopt;
    unsigned char header[kHeaderSize];
    if (ReadAt(offset, header, sizeof header) != static_cast<std::int64_t>(sizeof header))
        return std::nullopt;
    RiffChunk chunk;
    std::copy(header, header + 4, chunk.id.begin());
    chunk.headerOffset = offset;
    chunk.dataOffset = offset + kHeaderSize;
    chunk.declaredSize = LittleEndian32(header + 4);
    // The cut is made at the end of the file, not at the parent's end. With 1000 bytes declared
    // and 600 left, availableSize is 600 and declaredSize stays 1000.
    const std::uint64_t rest = fileSize_ > chunk.dataOffset ? fileSize_ - chunk.dataOffset : 0;
    chunk.availableSize = std::min<std::uint64_t>(chunk.declaredSize, rest);
    return chunk;
}

template <typename Match>
std::optional<RiffChunk> RiffReader::Walk(std::uint64_t begin, std::uint64_t end, Match match) const {
    std::uint64_t offset = begin;
    for (std::size_t walked = 0; walked < kMaxChunksWalked; ++walked) {
        const auto chunk = HeaderAt(offset, end);
        if (!chunk) break;
        if (match(*chunk)) return chunk;
        // Moves on by at least the 8 header bytes, even for an empty chunk. A header at 12
        // declaring 5 bytes has its data at 20 and its successor at 26, after the pad byte.
        offset = chunk->NextOffset();
    }
    return std::nullopt;
}

std::optional<RiffChunk> RiffReader::FindForm(FourCC formType) const {
    auto form = Walk(0, fileSize_, [&](const RiffChunk& chunk) {
        if (chunk.id != kRiff) return false;
        FourCC type{};
        return ReadAt(chunk.dataOffset, type.data(), type.size()) == 4 && type == formType;
    });
    // The form type was just read from dataOffset, so the subtraction cannot wrap. A declared size
    // of 0 at the start of a 1000-byte file gives 992.
    if (form && form->declaredSize < kFormTypeSize) form->availableSize = fileSize_ - form->dataOffset;
    return form;
}

std::vector<RiffChunk> RiffReader::SubChunks(const RiffChunk& parent) const {
    std::vector<RiffChunk> chunks;
    // The match function collects each chunk and refuses it, which keeps the walk going to the
    // end; its result is therefore not used.
    Walk(parent.dataOffset + kFormTypeSize, parent.dataOffset + parent.availableSize,
         [&](const RiffChunk& chunk) {
             chunks.push_back(chunk);
             return false;
         });
    return chunks;
}

std::optional<RiffChunk> RiffReader::FindSubChunk(const RiffChunk& parent, FourCC id) const {
    return Walk(parent.dataOffset + kFormTypeSize, parent.dataOffset + parent.availableSize,
                [&](const RiffChunk& chunk) { return chunk.id == id; });
}

std::vector<unsigned char> RiffReader::ReadChunk(const RiffChunk& chunk, std::size_t maxBytes) const {
    std::vector<unsigned char> bytes(std::min<std::uint64_t>(chunk.availableSize, maxBytes));
    const std::int64_t got = ReadAt(chunk.dataOffset, bytes.data(), bytes.size());
    // Cuts the vector to what was really read. A read error gives an empty vector, the same as a
    // chunk without data.
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

}  // namespace corvelle
