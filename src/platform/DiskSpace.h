// Free space of the file system that holds a path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

// The bytes available to unprivileged users on the file system holding drivePath (available
// blocks times fragment size, in 64 bits, saturating rather than wrapping), or nullopt when
// the file system cannot be queried.
std::optional<std::uint64_t> DiskSpace(const std::string& drivePath);

}  // namespace corvelle
