// The volume fraction and step.
#include "preview/VolumeRule.h"

#include <algorithm>
#include <cmath>

#include "platform/WaveOutVolume.h"

namespace corvelle {
namespace {

std::uint16_t Stepped(std::uint16_t level, VolumeStep step) {
  // The sum is taken in int, so it can pass either end before the clamp: 63000 + 4095 = 67095
  // becomes 65535, and 2000 - 4095 = -2095 becomes 0, where 16 bits would wrap around.
  const int moved = step == VolumeStep::Up ? int{level} + kVolumeStepLevel
                                           : int{level} - kVolumeStepLevel;
  return static_cast<std::uint16_t>(std::clamp(moved, 0, 65535));
}

}  // namespace

float VolumeFraction(std::uint16_t level) {
  // 40000 becomes -25536, which gives 0.6103 and rounds to 0.61.
  const int s = level > 32767 ? int{level} - 65536 : int{level};
  const double fraction = s >= 0 ? s / 65534.0 : s / 65534.0 + 1.0;
  return static_cast<float>(std::round(fraction * 100.0) / 100.0);
}

std::uint32_t SteppedVolume(std::uint32_t packed, VolumeStep step) {
  return PackVolume(Stepped(LeftLevel(packed), step), Stepped(RightLevel(packed), step));
}

}  // namespace corvelle
