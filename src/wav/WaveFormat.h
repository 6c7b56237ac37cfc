// The fields of a WAV file's "fmt " chunk and their decoding.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace corvelle
