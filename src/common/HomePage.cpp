// The home page's place, from the install layout and the source tree that the build names.
#include "common/HomePage.h"

#include <system_error>

namespace corvelle {

std::filesystem::path HomePagePath(const std::filesystem::path& programFolder) {
  const std::filesystem::path installed =
      (programFolder / CORVELLE_DOC_FROM_BIN / "index.html").lexically_normal();
  std::error_code error;
  if (std::filesystem::is_regular_file(installed, error)) return installed;
  const std::filesystem::path source(CORVELLE_SOURCE_HOME_PAGE);
  if (std::filesystem::is_regular_file(source, error)) return source;
  return installed;
}

}  // namespace corvelle
