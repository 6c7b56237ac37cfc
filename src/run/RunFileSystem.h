// The file operations an encoding run performs, as replaceable functions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ProbeExclusive.h"
#include "platform/RenameNoReplace.h"

namespace corvelle {

enum class CreateOutcome { Created, Exists, Failed };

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
  // Makes a new file holding `contents`, never one that exists (O_EXCL).
  std::function<CreateOutcome(const std::string& path, const std::string& contents)> createNew;
  // The first bytes of a small file; nullopt when it cannot be read.
  std::function<std::optional<std::string>(const std::string& path)> readSmall;
  // The names in a folder, hidden ones included; empty when it cannot be read.
  std::function<std::vector<std::string>(const std::string& folder)> listFolder;
  // This process's id, and whether a process of that id still runs.
  std::function<std::int64_t()> processId;
  std::function<bool(std::int64_t processId)> processRuns;
  // When the process of that id started; nullopt when unknown.
  std::function<std::optional<std::uint64_t>(std::int64_t processId)> processStart;

  static RunFileSystem Real();
};

}  // namespace corvelle
