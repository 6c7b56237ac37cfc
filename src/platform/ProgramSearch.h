// Finding a program the way the shell does: a name with a "/" as it stands, else on PATH.
#pragma once

#include <optional>
#include <string>

namespace corvelle {

// True for a regular file (or a link to one) that this user may run.
bool IsExecutableFile(const std::string& path);

// The path of the executable regular file that `name` starts, or nullopt when there is none.
// A name holding "/" is taken as a path; any other name is looked up in each PATH entry in
// turn (an empty entry is the current folder; without PATH, /usr/local/bin:/usr/bin:/bin).
std::optional<std::string> FindProgram(const std::string& name);

}  // namespace corvelle
