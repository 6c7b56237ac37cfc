// Where the tool set's home page lies: installed beside the programs, or in the build tree.
#pragma once

#include <filesystem>

namespace corvelle {

// The page under the installed documentation folder as seen from the program's folder
// (../share/doc/corvelle/index.html beside bin); when that does not exist, the build tree's copy
// (share/doc/corvelle/index.html at the top of the build, two folders above a program built in
// it); when neither exists, the installed place, which the shell then reports as missing.
std::filesystem::path HomePagePath(const std::filesystem::path& programFolder);

}  // namespace corvelle
