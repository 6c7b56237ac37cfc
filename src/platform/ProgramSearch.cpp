// PATH look-up of programs.
#include "platform/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "common/FileSpec.h"

namespace corvelle {
// Resolves a program name to a path by testing candidates in order with stat and access. The first
// regular file this user may execute wins; a folder or non-executable file of the same name is
// passed over. PATH is read afresh on each look-up.
bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return name;
    return std::nullopt;
  }
  const char* pathVariable = std::getenv("PATH");
  const std::string path = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(':', start);
    const std::string_view folder =
        std::string_view(path).substr(start, end == std::string::npos ? end : end - start);
    // An empty entry of PATH names the working folder.
    const std::string candidate =
        JoinFolderFile(std::string(folder.empty() ? std::string_view(".") : folder), name,
                       PathStyle::Posix);
    if (IsExecutableFile(candidate)) return candidate;
    // Tested after the look-up so that the last entry is tried too. With "/bin:" start becomes 5,
    // the text's length, which substr accepts, giving the empty last entry.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace corvelle
