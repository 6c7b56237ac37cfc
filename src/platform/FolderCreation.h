// Making folders: one level, or every missing level of a path.
#pragma once

#include <string>

namespace corvelle {

enum class FolderCreation { Made, AlreadyThere, Failed };

// One folder, mode 0777 (the umask applies). AlreadyThere when a folder of that name exists;
// Failed for anything else, a file of that name included.
FolderCreation MakeFolder(const std::string& path);

// Every missing level along newDirectory, from the root down; a level that cannot be made is
// passed over, as the levels that already exist are. The outcome is that of the last level:
// Made, AlreadyThere, or Failed when it is not a folder afterwards.
FolderCreation CreateNewDirectory(const std::string& newDirectory);

}  // namespace corvelle
