// Opening a document or folder with the program the desktop associates with its type.
#pragma once

#include <string>

namespace corvelle {

inline constexpr int kShellOpenFileNotFound = 2;
inline constexpr int kShellOpenNoAssociation = 31;
inline constexpr int kShellOpenStarted = 42;

// The desktop tools used; tests hand in their own.
struct ShellOpenPrograms {
  std::string opener = "xdg-open";
  std::string mimeQuery = "xdg-mime";
};

// kShellOpenFileNotFound when nothing of that name exists; kShellOpenNoAssociation when the
// type of the file (or folder) names no application, or the desktop tools are missing;
// otherwise the opener is started detached, with "/" as its working folder, and
// kShellOpenStarted is returned without waiting for it.
int ShellOpen(const std::string& path, const ShellOpenPrograms& programs = {});

}  // namespace corvelle
