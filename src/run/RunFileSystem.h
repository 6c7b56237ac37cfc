// The file operations an encoding run performs, as replaceable functions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ProbeExclusive.h"
#include "platform/RenameNoReplace.h"

namespace corvelle {

// Real() binds each operation to the disk; a test replaces single members to stage a race or
// a refusal that a real folder cannot produce on demand.
struct RunFileSystem {
  // Anything of that name, a dangling link included: a name that is taken.
  std::function<bool(const std::string& path)> exists;
  std::function<bool(const std::string& path)> isFolder;
  std::function<std::optional<std::string>(const std::string& path)> shortPath;
  std::function<ExclusiveProbe(const std::string& path)> probe;
  std::function<std::optional<std::uint64_t>(const std::string& path)> fileSize;
  std::function<RenameOutcome(const std::string& from, const std::string& to)> renameNoReplace;
  std::function<bool(const std::string& path)> remove;
  // The process's working folder, against which a relative path is resolved.
  std::function<std::string()> workingFolder;

  static RunFileSystem Real();
};

}  // namespace corvelle
