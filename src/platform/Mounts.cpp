// Reading and filtering the mount table; the drive of a path.
#include "platform/Mounts.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace corvelle {
namespace {

// File systems that hold no user files: kernel interfaces, memory file systems, automount
// triggers and desktop helper mounts.
constexpr std::array<std::string_view, 30> kPseudoFileSystems = {
    "proc",      "sysfs",     "devtmpfs",    "devpts",    "tmpfs",           "ramfs",
    "cgroup",    "cgroup2",   "mqueue",      "debugfs",   "tracefs",         "securityfs",
    "pstore",    "bpf",       "autofs",      "configfs",  "fusectl",         "hugetlbfs",
    "binfmt_misc", "nsfs",    "efivarfs",    "rpc_pipefs", "selinuxfs",      "overlay",
    "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "fuse.snapfuse", "squashfs", "nfsd"};

// Matches whole path levels: "/run/media" is below "/run", but "/running" is not, because the
// character after the prefix is "n" and not "/". The root needs its own branch, since in "/home"
// the character after "/" is "h". Any other `folder` must come without a trailing separator.
bool IsAtOrBelow(std::string_view path, std::string_view folder) {
  if (folder == "/") return !path.empty() && path.front() == '/';
  return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsSystemFolder(std::string_view mountPoint) {
  for (std::string_view folder : {"/proc", "/sys", "/dev", "/snap"})
    if (IsAtOrBelow(mountPoint, folder)) return true;
  // "/run/user/1000" counts as a system folder, while "/run/media/disk" does not.
  return IsAtOrBelow(mountPoint, "/run") && !IsAtOrBelow(mountPoint, "/run/media");
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes blank, tab, newline and backslash in a field as "\ooo".
std::string DecodeField(std::string_view field) {
  std::string decoded;
  decoded.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // All three digits must lie inside the field; otherwise the backslash is kept as an ordinary
    // character.
    if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
        IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
      // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
      decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                   (field[i + 3] - '0'));
      // Together with the loop's own step this passes over all four characters.
      i += 3;
    } else {
      decoded += field[i];
    }
  }
  return decoded;
}

// A path without its trailing separators; "/" stays "/".
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::vector<MountEntry> ParseMounts(const std::string& mountsText) {
  std::vector<MountEntry> entries;
  std::istringstream lines(mountsText);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, fsType;
    // Fields are split first and decoded afterwards, because a decoded blank in a mount point
    // would cut it in two. A line with fewer than three fields is skipped.
    if (!(fields >> device >> mountPoint >> fsType)) continue;
    entries.push_back({DecodeField(device), DecodeField(mountPoint), DecodeField(fsType)});
  }
  return entries;
}

bool IsBrowsableMount(const MountEntry& entry) {
  // Comes before the type test so that a root of a listed type, such as "overlay" in a container,
  // is still offered.
  if (entry.mountPoint == "/") return true;
  if (entry.mountPoint.empty() || entry.mountPoint.front() != '/') return false;
  // The whole type name must match, so "fuse.sshfs" passes although some other "fuse." types are
  // listed.
  if (std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), entry.fsType) !=
      kPseudoFileSystems.end())
    return false;
  return !IsSystemFolder(entry.mountPoint);
}

std::vector<std::string> BrowsableDrives(const std::string& mountsText) {
  // Starting with "/" keeps the result from being empty even when the mount table is; a second "/"
  // from the table is removed below.
  std::vector<std::string> drives{"/"};
  for (const MountEntry& entry : ParseMounts(mountsText)) {
    if (!IsBrowsableMount(entry)) continue;
    const std::string drive = WithoutTrailingSeparators(entry.mountPoint);
    std::error_code error;
    const auto status = std::filesystem::status(drive, error);
    // Drops a mount point that is a file, as a bind mount can be. One that is missing or cannot be
    // queried stays, because exists() is false for it.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) continue;
    drives.push_back(drive);
  }
  // unique removes only neighbouring duplicates, so the sort has to come first.
  std::sort(drives.begin(), drives.end());
  drives.erase(std::unique(drives.begin(), drives.end()), drives.end());
  return drives;
}

std::string ReadSystemMounts() {
  std::ifstream file("/proc/self/mounts");
  if (!file) return {};
  std::ostringstream text;
  // Copied as a stream up to its end, since files under /proc report no useful size beforehand.
  text << file.rdbuf();
  return text.str();
}

// The longest matching drive wins, whatever the order of the list: with "/" and "/media/a", the
// path "/media/a/x" gives "/media/a". A path below none of them gives "/".
std::string DriveOf(const std::string& path, const std::vector<std::string>& drives) {
  const std::string cleaned = WithoutTrailingSeparators(path);
  std::string best = "/";
  for (const std::string& drive : drives) {
    if (drive.size() > best.size() && IsAtOrBelow(cleaned, drive)) best = drive;
  }
  return best;
}

bool CanListFolder(const std::string& folder) {
  std::error_code error;
  // Opening the listing is itself the test: a missing folder, a plain file or a lack of read
  // permission sets `error` instead of throwing, while an empty folder still gives true.
  std::filesystem::directory_iterator listing(folder, error);
  return !error;
}

}  // namespace corvelle
