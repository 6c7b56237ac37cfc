// The script name of one running program, so that two programs running at once never share one.
#pragma once

#include <cstdint>
#include <string>

namespace corvelle {

// The process id put before the script's extension: "/c/_mp3temp.sh" and 4711 give
// "/c/_mp3temp-4711.sh"; a name without extension gets "-4711" at its end.
std::string ProcessScriptPath(const std::string& scriptPath, std::int64_t processId);

}  // namespace corvelle
