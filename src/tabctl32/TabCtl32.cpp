// libtabctl32.so's entry points: the tool set's desktop integration for the user who calls them.
#include "tabctl32/TabCtl32.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "tabctl32/DesktopIntegration.h"

namespace corvelle::tabctl32 {
namespace fs = std::filesystem;
namespace {

// The folder this library was loaded from.
std::optional<fs::path> LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || info.dli_fname == nullptr)
    return std::nullopt;
  std::error_code error;
  const fs::path library = fs::canonical(info.dli_fname, error);
  if (error) return std::nullopt;
  return library.parent_path();
}

// A program of the tool set, found from the library's own place: the install's bin folder, or,
// in the build tree, the program's own folder beside this library's.
std::optional<std::string> FindProgram(std::string_view program) {
  const std::optional<fs::path> folder = LibraryFolder();
  if (!folder) return std::nullopt;
  for (const fs::path& candidate : {*folder / TABCTL32_BINDIR_FROM_LIBDIR / program,
                                    *folder / ".." / program / program}) {
    std::error_code error;
    if (!fs::is_regular_file(candidate, error) || ::access(candidate.c_str(), X_OK) != 0) continue;
    const fs::path path = fs::canonical(candidate, error);
    if (!error) return path.string();
  }
  return std::nullopt;
}

}  // namespace
}  // namespace corvelle::tabctl32

extern "C" std::int32_t DllRegisterServer(void) {
  using namespace corvelle::tabctl32;
  const auto dataFolder = UserDataFolder();
  if (!dataFolder) return kNoDataFolder;
  std::vector<RegistrationFile> files;
  if (const RegistrationStatus status = BuildRegistrationFiles(FindProgram, files);
      status != kRegistrationDone)
    return status;
  const RegistrationStatus status = WriteRegistration(*dataFolder, files);
  if (status == kRegistrationDone) RefreshDesktopDatabase(*dataFolder / "applications");
  return status;
}

extern "C" std::int32_t DllUnregisterServer(void) {
  using namespace corvelle::tabctl32;
  const auto dataFolder = UserDataFolder();
  if (!dataFolder) return kNoDataFolder;
  const RegistrationStatus status = RemoveRegistration(*dataFolder);
  if (status != kNotRegistered) RefreshDesktopDatabase(*dataFolder / "applications");
  return status;
}
