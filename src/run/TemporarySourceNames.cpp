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

RenameOutcome TemporarySourceNames::Rename(const EncodeJob& job) {
  const RenameOutcome outcome = files_.renameNoReplace(job.SourcePath, job.TempSourcePath);
  if (outcome == RenameOutcome::Renamed) renamed_.emplace_back(job.SourcePath, job.TempSourcePath);
  return outcome;
}

std::vector<KeptSource> TemporarySourceNames::RestoreAll() {
  std::vector<KeptSource> notRestored;
  for (const auto& [original, temporary] : renamed_) {
    if (files_.renameNoReplace(temporary, original) != RenameOutcome::Renamed)
      notRestored.push_back({original, temporary});
  }
  renamed_.clear();
  return notRestored;
}

}  // namespace corvelle
