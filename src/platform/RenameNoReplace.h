// Renaming that never overwrites an existing file.
#pragma once

#include <string>

namespace corvelle {

enum class RenameOutcome { Renamed, TargetExists, Failed };

// Atomically renames from to to unless to exists: renameat2 with RENAME_NOREPLACE, and where
// the file system does not offer it, a hard link to the new name and the removal of the old.
// TargetExists leaves both files untouched.
RenameOutcome RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace corvelle
