// The collection passes: probe, final name, no-replace rename, counting.
#include "run/ResultCollector.h"

#include <map>
#include <optional>

#include "common/FileSpec.h"
#include "common/PartialOutputName.h"

namespace corvelle {
namespace {

// Renames the finished temporary output to the first free final name. nullopt when the
// rename fails for any reason other than a name that is taken.
std::optional<std::string> GiveFinalName(const EncodeJob& job, const std::string& outputFolder,
                                         const RunFileSystem& files, PathStyle style) {
  for (int k = 0;; ++k) {
    const std::string candidate = FinalNameCandidate(job, outputFolder, k, style);
    if (files.exists(candidate)) continue;
    switch (files.renameNoReplace(job.TempOutputPath, candidate)) {
      case RenameOutcome::Renamed:
        return candidate;
      case RenameOutcome::TargetExists:
        continue;  // taken between the look and the rename
      case RenameOutcome::Failed:
        return std::nullopt;
    }
  }
}

// The hidden partial files of one pass, by output name, from one listing of each folder that
// is asked about.
class PartialFiles {
 public:
  PartialFiles(const RunFileSystem& files, PathStyle style) : files_(files), style_(style) {}

  // The size of a partial of `outputPath` that a writer still holds, if there is one.
  std::optional<std::uint64_t> WrittenSize(const std::string& outputPath) {
    std::string folder;
    std::string name;
    dufile_SplitFileSpec(outputPath, folder, name, style_);
    if (folder.empty() && style_ == PathStyle::Posix) folder.assign(1, '/');
    auto listed = byFolder_.find(folder);
    if (listed == byFolder_.end()) {
      listed = byFolder_.emplace(folder, std::multimap<std::string, std::string>{}).first;
      for (const std::string& entry : files_.listFolder(folder)) {
        std::string output = OutputNameOfPartial(entry);
        if (!output.empty()) listed->second.emplace(std::move(output), entry);
      }
    }
    const auto [first, last] = listed->second.equal_range(name);
    for (auto partial = first; partial != last; ++partial) {
      const std::string path = JoinFolderFile(folder, partial->second, style_);
      if (files_.probe(path) != ExclusiveProbe::StillWriting) continue;
      if (const std::optional<std::uint64_t> size = files_.fileSize(path)) return size;
    }
    return std::nullopt;
  }

 private:
  const RunFileSystem& files_;
  PathStyle style_;
  std::map<std::string, std::multimap<std::string, std::string>> byFolder_;
};

}  // namespace

std::string FinalNameCandidate(const EncodeJob& job, const std::string& outputFolder, int k,
                               PathStyle style) {
  if (k == 0) return job.PlannedPath;
  return JoinFolderFile(outputFolder, job.Stem + "_" + std::to_string(k) + ".mp3", style);
}

CollectOutcome CollectResults(const std::vector<EncodeJob>& jobs, const std::string& outputFolder,
                              const RunFileSystem& files, const CollectHooks& hooks,
                              PathStyle style) {
  using Clock = std::chrono::steady_clock;
  CollectOutcome outcome;
  const int count = static_cast<int>(jobs.size());
  outcome.fates.assign(jobs.size(), OutputFate::Pending);
  std::vector<std::optional<Clock::time_point>> lockedSince(jobs.size());
  std::vector<std::uint64_t> partialSize(jobs.size());
  int misses = 0;

  for (;;) {
    bool progress = false;
    PartialFiles partials(files, style);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const EncodeJob& job = jobs[i];
      OutputFate& fate = outcome.fates[i];
      // A settled output is not looked at again: one left on disk must not keep the run alive.
      const bool found = fate == OutputFate::Pending && files.exists(job.TempOutputPath);
      const ExclusiveProbe probe = found ? files.probe(job.TempOutputPath) : ExclusiveProbe::Missing;
      // An encoder that outlived its script (killed on its own) still writes its hidden
      // partial file: it is waited for while the file grows, and up to the limit after.
      const std::optional<std::uint64_t> written =
          fate == OutputFate::Pending && !found ? partials.WrittenSize(job.TempOutputPath)
                                                : std::nullopt;
      if (written) {
        misses = 0;
        const Clock::time_point now = hooks.now();
        if (!lockedSince[i] || *written != partialSize[i]) {
          lockedSince[i] = now;
          partialSize[i] = *written;
        } else if (now - *lockedSince[i] >= hooks.lockedLimit || hooks.stopped()) {
          fate = OutputFate::LeftLocked;
          progress = true;
        }
      } else if (probe == ExclusiveProbe::Missing) {
        if (++misses > count + 2) {
          outcome.end = CollectEnd::Failure;
          return outcome;
        }
      } else {
        misses = 0;
        // A finished output whose length cannot be read waits under the same limit as a locked
        // one, so that nothing keeps the run collecting forever.
        const std::optional<std::uint64_t> size =
            probe == ExclusiveProbe::Finished ? files.fileSize(job.TempOutputPath) : std::nullopt;
        if (!size) {
          const Clock::time_point now = hooks.now();
          if (!lockedSince[i]) {
            lockedSince[i] = now;
          } else if (now - *lockedSince[i] >= hooks.lockedLimit || hooks.stopped()) {
            fate = OutputFate::LeftLocked;
            progress = true;
          }
        } else {
          progress = true;
          if (*size == 0) {
            files.remove(job.TempOutputPath);
            fate = OutputFate::Empty;
          } else if (const auto finalPath = GiveFinalName(job, outputFolder, files, style)) {
            fate = OutputFate::Delivered;
            ++outcome.made;
            outcome.totalBytes += *size;
            outcome.delivered.push_back(*finalPath);
            hooks.onDelivered(*finalPath);
          } else {
            fate = OutputFate::RenameFailed;
          }
        }
      }
      hooks.processEvents();
    }
    if (outcome.made == count) {
      outcome.end = CollectEnd::Success;
      return outcome;
    }
    if (!progress && !hooks.pause(hooks.idlePause)) {
      outcome.end = CollectEnd::Aborted;
      return outcome;
    }
  }
}

}  // namespace corvelle
