// statvfs-based free-space query.
#include "platform/DiskSpace.h"

#include <sys/statvfs.h>

#include <limits>

namespace corvelle {

// Multiplies the available blocks by the fragment size that statvfs reports, so 1000 blocks of
// 4096 bytes give 4096000, and checks the product for overflow before returning it.
std::optional<std::uint64_t> DiskSpace(const std::string& drivePath) {
  struct statvfs info {};
  if (drivePath.empty() || statvfs(drivePath.c_str(), &info) != 0) return std::nullopt;
  std::uint64_t bytes = 0;
  if (__builtin_mul_overflow(static_cast<std::uint64_t>(info.f_bavail),
                             static_cast<std::uint64_t>(info.f_frsize), &bytes))
    return std::numeric_limits<std::uint64_t>::max();
  return bytes;
}

}  // namespace corvelle
