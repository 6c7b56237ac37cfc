// Where the running program's own file lies, for finding what was installed beside it.
#pragma once

#include <filesystem>
#include <optional>

namespace corvelle {

// The folder of the running executable (through /proc/self/exe, so links are resolved), or
// nullopt when the system does not tell.
std::optional<std::filesystem::path> ProgramFolder();

}  // namespace corvelle
