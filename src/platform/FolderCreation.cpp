// Folder creation with mkdir.
#include "platform/FolderCreation.h"

#include <sys/stat.h>

#include <cerrno>

namespace corvelle {
namespace {

// Makes folders with mkdir: CreateNewDirectory cuts the path at each slash and hands the growing
// prefix to MakeFolder, keeping the last result. IsFolder follows symbolic links, so a link to a
// folder counts as one.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

FolderCreation MakeFolder(const std::string& path) {
  if (path.empty()) return FolderCreation::Failed;
  if (mkdir(path.c_str(), 0777) == 0) return FolderCreation::Made;
  if (errno == EEXIST && IsFolder(path)) return FolderCreation::AlreadyThere;
  return FolderCreation::Failed;
}

FolderCreation CreateNewDirectory(const std::string& newDirectory) {
  std::string path = newDirectory;
  // With a closing slash the last level ends like the others: "a/b" becomes "a/b/" and yields "a",
  // then "a/b".
  if (path.empty() || path.back() != '/') path += '/';
  FolderCreation last = FolderCreation::Failed;
  for (std::size_t slash = path.find('/'); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    // "" before a leading "/" and the doubled "//" name no new level.
    if (slash == 0 || path[slash - 1] == '/') continue;
    last = MakeFolder(path.substr(0, slash));
  }
  // A path such as "/" has no level to make, so `last` is still Failed although the folder exists.
  if (last == FolderCreation::Failed && IsFolder(path)) return FolderCreation::AlreadyThere;
  return last;
}

}  // namespace corvelle
