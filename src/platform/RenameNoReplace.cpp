// renameat2(RENAME_NOREPLACE) with the link-and-unlink fallback.
#include "platform/RenameNoReplace.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2, RENAME_NOREPLACE
#include <unistd.h>

#include <cerrno>

namespace corvelle {

RenameOutcome RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return RenameOutcome::Renamed;
  if (errno == EEXIST) return RenameOutcome::TargetExists;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return RenameOutcome::Failed;

  // link() refuses an existing name, so the check and the rename are one step here too.
  if (link(from.c_str(), to.c_str()) != 0)
    return errno == EEXIST ? RenameOutcome::TargetExists : RenameOutcome::Failed;
  if (unlink(from.c_str()) != 0) {
    unlink(to.c_str());
    return RenameOutcome::Failed;
  }
  return RenameOutcome::Renamed;
}

}  // namespace corvelle
