// A small WAV writer for tests; huge chunks become holes so that sparse files stay cheap.
#include "support/WavFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace corvelle::fixture {
namespace {

// File content as a list of pieces: bytes, or a run of zeros written as a hole.
struct Piece {
    std::string bytes;
    // Zeros that come after `bytes`; one piece may have both.
    std::uint64_t hole = 0;
};

using Pieces = std::vector<Piece>;

std::uint64_t SizeOf(const Pieces& pieces) {
    std::uint64_t size = 0;
    for (const auto& piece : pieces) size += piece.bytes.size() + piece.hole;
    return size;
}

// Pads with blanks or cuts to four characters, so "fmt" gives "fmt " and the size field stays at
// its offset.
std::string Id(const std::string& id) { return (id + "    ").substr(0, 4); }

// `declared` goes into the header unchecked, which lets a shape lie about its size. The pad byte
// is a piece of its own because it has to follow the hole, not the data.
void AddChunk(Pieces& pieces, const std::string& id, std::uint32_t declared, std::string data,
              std::uint64_t zeroBytes, bool pad) {
    pieces.push_back({Id(id) + Le32(declared) + std::move(data), zeroBytes});
    if (pad) pieces.push_back({std::string(1, '\0'), 0});
}

void AddExtra(Pieces& pieces, const ExtraChunk& chunk) {
    const std::uint64_t size = chunk.data.size() + chunk.zeroBytes;
    AddChunk(pieces, chunk.id, static_cast<std::uint32_t>(size), chunk.data, chunk.zeroBytes, size % 2);
}

// An extensible shape is judged by its sub-format. Tag 3 with a width other than 32 or 64 bits
// counts as no float, and Sample then writes integers under that tag.
bool IsFloat(const WavShape& shape) {
    const auto tag = shape.formatTag == 0xFFFE ? shape.subFormatTag : shape.formatTag;
    return tag == 3 && (shape.bitsPerSample == 32 || shape.bitsPerSample == 64);
}

std::string Sample(const WavShape& shape, double value) {
    const unsigned width = (shape.bitsPerSample + 7u) / 8u;
    std::string bytes;
    if (IsFloat(shape)) {
        if (width == 4) {
            const float f = static_cast<float>(value);
            bytes.assign(reinterpret_cast<const char*>(&f), sizeof f);
        } else {
            bytes.assign(reinterpret_cast<const char*>(&value), sizeof value);
        }
        return bytes;
    }
    // With 0 bits per sample the data stays empty, however many frames are asked for.
    if (width == 0) return bytes;
    const unsigned bits = std::min(shape.bitsPerSample, std::uint16_t(64));
    // The largest positive level: 32767 for 16 bits, so a value of 0.5 gives 16383.5, rounded to
    // 16384.
    const double full = std::ldexp(1.0, int(bits) - 1) - 1.0;
    std::int64_t level = std::llround(value * full);
    if (width == 1) level += 128;  // 8-bit samples are unsigned
    // Samples narrower than their bytes sit in the high bits: 12 bits take 2 bytes, so level 1024
    // is shifted by 4 to 0x4000.
    std::uint64_t word = static_cast<std::uint64_t>(level) << (width * 8 > bits ? width * 8 - bits : 0);
    // Lowest byte first. Beyond the eighth byte the word has no bits left and a shift would be
    // undefined, so zeros are written.
    for (unsigned i = 0; i < width; ++i) bytes.push_back(char(i < 8 ? (word >> (8 * i)) & 0xFF : 0));
    return bytes;
}

std::string Samples(const WavShape& shape) {
    std::string data;
    for (std::uint32_t frame = 0; frame < shape.frames; ++frame) {
        // Half of full scale at 440 Hz, about 100 frames a period at 44100 Hz. Silence never
        // reaches the division, so it also works with a sample rate of 0.
        const double value = shape.signal == Signal::Sine
                                 ? 0.5 * std::sin(2 * std::numbers::pi * 440.0 * frame / shape.sampleRate)
                                 : 0.0;
        const std::string sample = Sample(shape, value);
        for (std::uint16_t channel = 0; channel < shape.channels; ++channel) data += sample;
    }
    return data;
}

std::string FormatData(const WavShape& shape) {
    const std::uint16_t align = BlockAlign(shape);
    std::string fmt = Le16(shape.formatTag) + Le16(shape.channels) + Le32(shape.sampleRate) +
                      Le32(shape.sampleRate * align) + Le16(align) + Le16(shape.bitsPerSample);
    // The 22 counts what follows it: valid bits 2, channel mask 4, GUID 16. The mask is front
    // centre for mono, else front left and right. The GUID's tail needs its explicit length, as
    // its zero bytes would otherwise end the string early.
    std::string extensible = Le16(22) + Le16(shape.bitsPerSample) + Le32(shape.channels == 1 ? 0x4 : 0x3) +
                             Le16(shape.subFormatTag) +
                             std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    const std::uint32_t size =
        shape.fmtSize.value_or(shape.formatTag == 1 ? 16 : shape.formatTag == 0xFFFE ? 40 : 18);
    if (shape.formatTag == 0xFFFE) fmt += extensible;
    else fmt += Le16(0);
    // PCM also got the two-byte extension size above, making 18 bytes; this cut to 16 removes it
    // again. The same call applies a shape's own fmtSize.
    fmt.resize(size, '\0');
    return fmt;
}

Pieces Layout(const WavShape& shape) {
    Pieces body;
    // The form type belongs to the body because the RIFF size counts it: the default shape gives 4
    // + 24 + 8 = 36.
    body.push_back({shape.formType.substr(0, 4), 0});
    for (const auto& chunk : shape.beforeFmt) AddExtra(body, chunk);
    if (!shape.omitFmt) {
        std::string fmt = FormatData(shape);
        const auto declared = shape.fmtDeclaredSize.value_or(static_cast<std::uint32_t>(fmt.size()));
        // Padding follows the bytes really written, not the declared size.
        const bool pad = fmt.size() % 2;
        AddChunk(body, "fmt ", declared, std::move(fmt), 0, pad);
    }
    for (const auto& chunk : shape.beforeData) AddExtra(body, chunk);
    if (!shape.omitData) {
        std::string samples = Samples(shape);
        const std::uint64_t bytes = shape.dataBytes.value_or(samples.size());
        // Cut data still declares all its frames; added zeros are declared too.
        const auto declared = shape.dataDeclaredSize.value_or(
            static_cast<std::uint32_t>(std::max<std::uint64_t>(bytes, samples.size())));
        // Ten 16-bit stereo frames make 40 bytes. With dataBytes 30 the header declares 40 and the
        // samples are cut to 30; with dataBytes 100 it declares 100 and 60 zeros follow as a hole.
        const std::uint64_t hole = bytes > samples.size() ? bytes - samples.size() : 0;
        if (bytes < samples.size()) samples.resize(bytes);
        // Data whose declared size differs from its real one gets no pad byte, so a cut file ends
        // or goes on right at the cut.
        const bool pad = shape.padOddData && bytes == declared && bytes % 2;
        AddChunk(body, "data", declared, std::move(samples), hole, pad);
    }
    for (const auto& chunk : shape.afterData) AddExtra(body, chunk);
    // A body beyond 32 bits gets the largest size, as writers of huge files leave it.
    const auto riffSize = shape.riffSize.value_or(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(SizeOf(body), 0xFFFFFFFF)));
    Pieces file{{"RIFF" + Le32(riffSize), 0}};
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace

std::string Le16(std::uint16_t value) {
    // The braces build a string of two characters, so a zero byte is kept: 1 gives 01 00.
    return {char(value & 0xFF), char(value >> 8)};
}

std::string Le32(std::uint32_t value) {
    return Le16(std::uint16_t(value & 0xFFFF)) + Le16(std::uint16_t(value >> 16));
}

std::uint16_t BlockAlign(const WavShape& shape) {
    // Rounds bits up to whole bytes first: 12-bit stereo gives 4, 24-bit stereo 6.
    return static_cast<std::uint16_t>(shape.channels * ((shape.bitsPerSample + 7u) / 8u));
}

std::string ChunkBytes(const std::string& id, const std::string& data) {
    // The declared size leaves out the pad byte: three data bytes declare 3 but make a chunk of 12
    // bytes.
    std::string bytes = Id(id) + Le32(static_cast<std::uint32_t>(data.size())) + data;
    if (data.size() % 2) bytes.push_back('\0');
    return bytes;
}

std::string WavBytes(const WavShape& shape) {
    std::string bytes;
    for (const auto& piece : Layout(shape)) bytes += piece.bytes + std::string(piece.hole, '\0');
    return bytes;
}

std::filesystem::path WriteWav(const std::filesystem::path& path, const WavShape& shape) {
    const Pieces pieces = Layout(shape);
    {
        // The inner scope closes the stream, so buffered bytes are in the file before resize_file
        // sets its length.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const auto& piece : pieces) {
            out.write(piece.bytes.data(), static_cast<std::streamsize>(piece.bytes.size()));
            // Seeking writes nothing; the gap reads as zeros once a later piece is written behind
            // it.
            out.seekp(static_cast<std::streamoff>(piece.hole), std::ios::cur);
        }
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    // A last seek does not lengthen the file, so its size is set here; a file that ends in bytes
    // already has it.
    std::filesystem::resize_file(path, SizeOf(pieces));  // a hole at the very end
    return path;
}

std::filesystem::path WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path;
}

}  // namespace corvelle::fixture
