// Where the tool set's home page lies: installed beside the programs, or in the source tree.
#pragma once

#include <filesystem>

namespace corvelle {

// The page under the installed documentation folder as seen from the program's folder
// (../share/doc/corvelle/index.html beside bin); when that does not exist (a program run from
// the build tree), the source tree's data/doc/index.html; when neither exists, the installed
// place, which the shell then reports as missing.
std::filesystem::path HomePagePath(const std::filesystem::path& programFolder);

}  // namespace corvelle
