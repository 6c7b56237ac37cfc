// Where the running program's own file lies.
#include "platform/ProgramLocation.h"

#include <system_error>

namespace corvelle {

std::optional<std::filesystem::path> ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty() || !self.has_parent_path()) return std::nullopt;
  return self.parent_path();
}

}  // namespace corvelle
