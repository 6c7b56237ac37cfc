// Renaming BladeEnc's sources to their "~" names and back.
#include "run/TemporarySourceNames.h"

namespace corvelle {

TemporarySourceNames::~TemporarySourceNames() {
  try {
    RestoreAll();
  } catch (...) {
    // Nothing may leave a destructor; a source left under its "~" name is still on disk.
  }
}

bool TemporarySourceNames::Rename(const EncodeJob& job) {
  if (files_.renameNoReplace(job.SourcePath, job.TempSourcePath) != RenameOutcome::Renamed)
    return false;
  renamed_.emplace_back(job.SourcePath, job.TempSourcePath);
  return true;
}

std::vector<std::string> TemporarySourceNames::RestoreAll() {
  std::vector<std::string> notRestored;
  for (const auto& [original, temporary] : renamed_) {
    if (files_.renameNoReplace(temporary, original) != RenameOutcome::Renamed)
      notRestored.push_back(original);
  }
  renamed_.clear();
  return notRestored;
}

}  // namespace corvelle
