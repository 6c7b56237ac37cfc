// The short form of a path: the path as encoders, scripts and the media device receive it.
#pragma once

#include <optional>
#include <string>

#include "common/PathStyle.h"

namespace corvelle {

// Posix has no 8.3 names: the short form is the path itself, and it fails (nullopt) for a
// path that does not exist, as the Windows call does.
std::optional<std::string> ShortPath(const std::string& longPath);

}  // namespace corvelle
