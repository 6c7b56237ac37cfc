// The encoding run's file operations on the real disk.
#include "run/RunFileSystem.h"

#include <filesystem>
#include <system_error>

#include "common/ShortPath.h"

namespace corvelle {

RunFileSystem RunFileSystem::Real() {
  namespace fs = std::filesystem;
  RunFileSystem real;
  real.exists = [](const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
  };
  real.isFolder = [](const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
  };
  real.shortPath = [](const std::string& path) { return ShortPath(path); };
  real.probe = [](const std::string& path) { return ProbeExclusive(path); };
  real.fileSize = [](const std::string& path) -> std::optional<std::uint64_t> {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    return static_cast<std::uint64_t>(size);
  };
  real.renameNoReplace = [](const std::string& from, const std::string& to) {
    return RenameNoReplace(from, to);
  };
  real.remove = [](const std::string& path) {
    std::error_code error;
    return fs::remove(path, error);
  };
  real.workingFolder = [] {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    return error ? std::string() : folder.string();
  };
  return real;
}

}  // namespace corvelle
