// The short form of a path.
#include "common/ShortPath.h"

#include "common/FileSpec.h"

namespace corvelle {

std::optional<std::string> ShortPath(const std::string& longPath) {
  if (!dufile_tfDirExists(longPath)) return std::nullopt;
  return longPath;
}

}  // namespace corvelle
