// Resolves the one corvelle.ini of the user from the XDG base-directory variables.
#include "settings/SettingsLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace corvelle {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path SettingsFilePath() {
  // A relative XDG_CONFIG_HOME is to be ignored: it would move with the working folder.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr) {
    std::filesystem::path folder(config);
    if (folder.is_absolute()) return folder / "corvelle.ini";
  }
  return HomeFolder() / ".config" / "corvelle.ini";
}

}  // namespace corvelle
