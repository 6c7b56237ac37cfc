// Splitting and joining of file paths.
#include "common/FileSpec.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace corvelle {
namespace {

// A Windows colon separates too, so "c:x.mp3" splits after the drive even without a backslash.
bool IsSeparator(char c, PathStyle style) {
  return style == PathStyle::Windows ? (c == '\\' || c == ':') : c == '/';
}

char Separator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

}  // namespace

void dufile_SplitFileSpec(const std::string& sFileSpec, std::string& sFilePath,
                          std::string& sFileName, PathStyle style) {
  std::size_t cut = std::string::npos;
  for (std::size_t i = sFileSpec.size(); i > 0; --i) {
    if (IsSeparator(sFileSpec[i - 1], style)) {
      cut = i - 1;
      break;
    }
  }
  if (cut == std::string::npos) {
    sFilePath.clear();
    sFileName = sFileSpec;
    return;
  }
  sFilePath = sFileSpec.substr(0, cut + 1);
  sFileName = sFileSpec.substr(cut + 1);
  // Only the style's own separator is dropped, never a colon: "C:\x.mp3" is cut to "C:\" and then
  // "C:", while "C:x.mp3" keeps "C:".
  if (!sFilePath.empty() && sFilePath.back() == Separator(style)) sFilePath.pop_back();
}

bool dufile_tfDirExists(const std::string& sDirSpec) {
  if (sDirSpec.empty()) return false;
  // With an error code passed in, exists reports a failure such as a denied folder there and does
  // not throw.
  std::error_code error;
  const bool found = std::filesystem::exists(std::filesystem::path(sDirSpec), error);
  return !error && found;
}

std::size_t FileNameLimit(const std::string& folder) {
  constexpr std::size_t kCommonLimit = 255;
#ifdef _WIN32
  (void)folder;
  return kCommonLimit;
#else
  errno = 0;
  // pathconf gives -1 both on failure and where no limit is set; either way the common limit is
  // returned. An empty folder asks about the current one.
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : kCommonLimit;
#endif
}

std::string HeldFolder(const std::string& folder, PathStyle style) {
  // The length test leaves "c:\music" whole; only a bare drive root is cut.
  if (style == PathStyle::Windows && folder.size() == 3 && folder[1] == ':' && folder[2] == '\\')
    return folder.substr(0, 2);
  return folder;
}

std::string JoinFolderFile(const std::string& folder, const std::string& fileName,
                           PathStyle style) {
  // The drive-root cut alone: any other folder text is taken as the lists report it.
  if (style == PathStyle::Windows) return HeldFolder(folder, style) + '\\' + fileName;
  // "/" is stripped to an empty base and "/music//" to "/music", so the one separator added below
  // is the only one.
  std::string base = folder;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + '/' + fileName;
}

std::string StoredFolder(const std::string& folder, PathStyle style) {
  // Puts back what HeldFolder cut: "c:" becomes "c:\" again.
  if (style == PathStyle::Windows && folder.size() == 2) return folder + '\\';
  return folder;
}

std::string DefaultFolder(PathStyle style) {
  if (style == PathStyle::Windows) return "c:";
  const char* home = std::getenv("HOME");
  // HOME may be unset, empty or name a folder that is gone; each case falls through to the root.
  if (home != nullptr && *home != '\0' && dufile_tfDirExists(home)) return home;
  return "/";
}

}  // namespace corvelle
