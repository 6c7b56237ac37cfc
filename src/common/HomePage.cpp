// The home page's place, from the install layout or the build tree's.
#include "common/HomePage.h"

#include <system_error>

namespace corvelle {

std::filesystem::path HomePagePath(const std::filesystem::path& programFolder) {
  const std::filesystem::path installed =
      (programFolder / CORVELLE_DOC_FROM_BIN / "index.html").lexically_normal();
  std::error_code error;
  if (std::filesystem::is_regular_file(installed, error)) return installed;
  // Nothing names the source tree, so that an installed program holds no path of the build.
  const std::filesystem::path built =
      (programFolder / ".." / ".." / "share" / "doc" / "corvelle" / "index.html").lexically_normal();
  if (std::filesystem::is_regular_file(built, error)) return built;
  return installed;
}

}  // namespace corvelle
