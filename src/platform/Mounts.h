// The mount table: the mounted file systems a user can browse, and the drive that holds a path.
#pragma once

#include <string>
#include <vector>

namespace corvelle {

// One line of a mounts file, its fields decoded.
struct MountEntry {
  std::string device;
  std::string mountPoint;
  std::string fsType;
};

// The lines of a text in the format of /proc/self/mounts; octal escapes such as "\040" are
// decoded. Lines with fewer than three fields are skipped.
std::vector<MountEntry> ParseMounts(const std::string& mountsText);

// True for "/" and for real volumes; false for pseudo and memory file systems and for the
// kernel's and the system's own folders (/proc, /sys, /dev, /run except /run/media, /snap).
bool IsBrowsableMount(const MountEntry& entry);

// The drives of a mounts text: "/" first, then every browsable mount point once, in ascending
// order. A mount point that names something other than a folder (a bind-mounted file) is left out.
std::vector<std::string> BrowsableDrives(const std::string& mountsText);

// The text of /proc/self/mounts; empty when it cannot be read.
std::string ReadSystemMounts();

// The drive that holds a path: the longest drive that is the path itself or one of its parents,
// compared folder by folder; "/" when none is.
std::string DriveOf(const std::string& path, const std::vector<std::string>& drives);

// True when the folder can be opened and its entries read.
bool CanListFolder(const std::string& folder);

}  // namespace corvelle
