// The folder of the tool set's own four encoders.
#include "encoders/BundledEncoders.h"

#include <unistd.h>

#include <system_error>

namespace corvelle {
namespace {

// Finds the encoders by trying the program's folder, then the build tree's, and taking the first
// with a listed name that is a regular file this process may execute.
bool HoldsAnEncoder(const std::filesystem::path& folder) {
  for (const char* name : kBundledEncoderFiles) {
    const std::filesystem::path file = folder / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> BundledEncoderFolder(const std::filesystem::path& programFolder) {
  // An empty folder would turn the candidates into paths relative to the current directory.
  if (programFolder.empty()) return std::nullopt;
  for (const std::filesystem::path& candidate :
       {programFolder, programFolder / ".." / ".." / "tools" / "encoders"}) {
    if (!HoldsAnEncoder(candidate)) continue;
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(candidate, error);
    // Without a canonical form, /b/src/x/../../tools/encoders still becomes /b/tools/encoders by
    // text alone.
    return error ? candidate.lexically_normal() : canonical;
  }
  return std::nullopt;
}

}  // namespace corvelle
