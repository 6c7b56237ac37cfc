// The volume bar's fraction of a channel level and the one step of the "-" and "+" buttons.
#pragma once

#include <cstdint>

namespace corvelle {

enum class VolumeStep { Down, Up };

// How far one press of "-" or "+" moves each channel level.
inline constexpr std::uint16_t kVolumeStepLevel = 4095;

// The level read as a signed 16-bit number s: s / 65534 when s is 0 or more, s / 65534 + 1
// when it is negative, rounded to two decimals (0 gives 0.00, 32767 and 32768 both 0.50,
// 65535 gives 1.00).
float VolumeFraction(std::uint16_t level);

// Both channel levels of a packed volume moved one step down or up, each stopping at 0 or
// 65535; a left-right difference stays until one side reaches an end.
std::uint32_t SteppedVolume(std::uint32_t packed, VolumeStep step);

}  // namespace corvelle
