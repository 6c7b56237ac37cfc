// Decoding of the "fmt " chunk: little-endian fields, missing bytes read as 0.
#include "wav/WaveFormat.h"

#include <algorithm>
#include <array>

#include "wav/LittleEndian.h"

namespace corvelle {
namespace {

// The last 14 bytes of KSDATAFORMAT_SUBTYPE_* GUIDs that wrap a plain format tag.
constexpr std::array<unsigned char, 14> kStandardGuidTail = {
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// A field counts only when all its bytes are there: with 15 bytes, the field at offset 14 is 0 and
// not half a number.
std::uint16_t Field16(const unsigned char* bytes, std::size_t size, std::size_t offset) {
    return offset + 2 > size ? 0 : LittleEndian16(bytes + offset);
}

std::uint32_t Field32(const unsigned char* bytes, std::size_t size, std::size_t offset) {
    return offset + 4 > size ? 0 : LittleEndian32(bytes + offset);
}

}  // namespace

std::uint16_t WaveFormat::SampleFormat() const {
    // A plain tag is returned as it is. For an extensible format, a standard GUID with sub-format
    // tag 1 gives 1, the same as a plain PCM file.
    if (formatTag != kWaveFormatExtensible) return formatTag;
    return subFormatIsStandard ? subFormatTag : 0;
}

// With size 0 the bytes are never touched, so the pointer of an empty vector will do, and every
// field is 0.
WaveFormat DecodeWaveFormat(const unsigned char* bytes, std::size_t size) {
    WaveFormat format;
    format.formatTag = Field16(bytes, size, 0);
    format.channels = Field16(bytes, size, 2);
    format.sampleRate = Field32(bytes, size, 4);
    format.averageBytesPerSecond = Field32(bytes, size, 8);
    format.blockAlign = Field16(bytes, size, 12);
    format.bitsPerSample = Field16(bytes, size, 14);
    format.extraSize = Field16(bytes, size, 16);
    // 40 bytes take in the whole GUID at offsets 24 to 39, so the comparison of 14 bytes from
    // offset 26 stays inside the block. A shorter extensible chunk keeps the defaults, and
    // SampleFormat then returns 0.
    if (format.formatTag == kWaveFormatExtensible && size >= 40) {
        format.validBitsPerSample = Field16(bytes, size, 18);
        format.channelMask = Field32(bytes, size, 20);
        format.subFormatTag = Field16(bytes, size, 24);
        format.subFormatIsStandard =
            std::equal(kStandardGuidTail.begin(), kStandardGuidTail.end(), bytes + 26);
    }
    return format;
}

}  // namespace corvelle
