// The short form of a path: the path as encoders, scripts and the media device receive it.
#pragma once

#include <optional>
#include <string>

#include "common/PathStyle.h"

namespace corvelle {

// Posix has no 8.3 names: the short form is the path itself, and it fails (nullopt) for a
// path that does not exist, as the Windows call does. Windows style: the path, cut to 255
// characters (the 256-character buffer), when it exists.
std::optional<std::string> ShortPath(const std::string& longPath);

}  // namespace corvelle
