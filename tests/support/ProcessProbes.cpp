// Probes of the test process: descriptors, bytes read, and checks without root's power.
#include "support/ProcessProbes.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvelle::fixture {
namespace {

constexpr uid_t kNobodyUser = 65534;
constexpr gid_t kNobodyGroup = 65534;
constexpr int kCannotDropPrivileges = 254;
constexpr int kCrashed = 255;

}  // namespace

std::size_t OpenDescriptorCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

std::optional<std::uint64_t> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

std::optional<int> CheckAsUnprivilegedUser(const std::function<int()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    // Groups first: once the user id is gone, the right to change them is gone too.
    if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 || setuid(kNobodyUser) != 0)
      _exit(kCannotDropPrivileges);
    _exit(check());
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return kCrashed;
  if (WEXITSTATUS(status) == kCannotDropPrivileges) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace corvelle::fixture
