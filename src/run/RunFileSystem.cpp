// The encoding run's file operations on the real disk.
#include "run/RunFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/ShortPath.h"
#include "platform/ProcessGroup.h"

namespace corvelle {

// Each operation is a lambda that captures nothing, so the returned table can be copied freely and
// holds no state between calls. Failures come back as plain values, such as false, nullopt or an
// empty string, through the error_code overloads and checked system calls. The reservation code
// relies on createNew and readSmall as a pair: one writes the holder's text, the other reads it
// back.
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
  real.createNew = [](const std::string& path, const std::string& contents) {
    // O_EXCL makes the check and the creation one step, so of two runs only one gets Created.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? CreateOutcome::Exists : CreateOutcome::Failed;
    const bool written = write(fd, contents.data(), contents.size()) ==
                         static_cast<ssize_t>(contents.size());
    // The close comes first so that the descriptor is released even after a short write. A
    // truncated text lacks its line end, which HolderOf rejects, so a file left here would never
    // be cleared as stale.
    if (close(fd) != 0 || !written) {
      unlink(path.c_str());
      return CreateOutcome::Failed;
    }
    return CreateOutcome::Created;
  };
  real.readSmall = [](const std::string& path) -> std::optional<std::string> {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // The longest reservation text fits: 19 digits, a blank, 20 digits and a line end make 41
    // bytes.
    char buffer[64];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got < 0) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(got));
  };
  real.listFolder = [](const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error midway ends the loop and keeps the names gathered so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
      names.push_back(entry->path().filename().string());
    return names;
  };
  real.processId = [] { return static_cast<std::int64_t>(getpid()); };
  real.processRuns = [](std::int64_t processId) { return ProcessRuns(processId); };
  real.processStart = [](std::int64_t processId) { return ProcessStartTime(processId); };
  return real;
}

}  // namespace corvelle
