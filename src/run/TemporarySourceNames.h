// BladeEnc's sources under their "~" names for the length of a run, and their names given back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run/EncodeJob.h"
#include "run/RunFileSystem.h"

namespace corvelle {

// A source that could not get its name back: it lies under its "~" name.
struct KeptSource {
  std::string original;
  std::string keptAs;

  bool operator==(const KeptSource&) const = default;
};

// Every source renamed through this guard gets its name back on every way out of the run:
// by RestoreAll at the end, or by the destructor after an error or an early return.
class TemporarySourceNames {
 public:
  explicit TemporarySourceNames(const RunFileSystem& files) : files_(files) {}
  ~TemporarySourceNames();
  TemporarySourceNames(const TemporarySourceNames&) = delete;
  TemporarySourceNames& operator=(const TemporarySourceNames&) = delete;

  // Renames job.SourcePath to job.TempSourcePath without replacing anything: TargetExists when
  // the name was taken in between, Failed when the source is gone.
  RenameOutcome Rename(const EncodeJob& job);

  // Renames every source back, again without replacing anything. Returns the sources that
  // could not get their name back (something took it meanwhile); they stay under the "~" name.
  std::vector<KeptSource> RestoreAll();

 private:
  const RunFileSystem& files_;
  std::vector<std::pair<std::string, std::string>> renamed_;  // original, temporary
};

}  // namespace corvelle
