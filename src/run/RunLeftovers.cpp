// Removing killed encoders' hidden files, a stopped run's temporary outputs and the reservations.
#include "run/RunLeftovers.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/FileSpec.h"
#include "common/PartialOutputName.h"
#include "run/OutputReservation.h"

namespace corvelle {

void ClearRunLeftovers(const std::vector<EncodeJob>& jobs, const std::vector<bool>& delivered,
                       bool removeTemporaryOutputs, const RunFileSystem& files, PathStyle style) {
  // The output names not delivered, by folder (every job of a run shares one).
  std::map<std::string, std::unordered_set<std::string>> pending;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (i < delivered.size() && delivered[i]) continue;
    const EncodeJob& job = jobs[i];
    if (removeTemporaryOutputs && files.probe(job.TempOutputPath) == ExclusiveProbe::Finished)
      files.remove(job.TempOutputPath);
    std::string folder;
    std::string name;
    dufile_SplitFileSpec(job.TempOutputPath, folder, name, style);
    // "/x.mp3" splits into "" and "x.mp3".
    if (folder.empty() && style == PathStyle::Posix) folder.assign(1, '/');
    pending[folder].insert(name);
  }
  for (const auto& [folder, names] : pending) {
    for (const std::string& entry : files.listFolder(folder)) {
      const std::string output = OutputNameOfPartial(entry);
      if (output.empty() || names.count(output) == 0) continue;
      const std::string path = JoinFolderFile(folder, entry, style);
      // A writer that still holds it is not ours to judge (the locked limit was reached).
      if (files.probe(path) == ExclusiveProbe::Finished) files.remove(path);
    }
  }
  for (const EncodeJob& job : jobs)
    if (!job.ReservationPath.empty()) files.remove(job.ReservationPath);
}

namespace {

// A run's temporary output name: a first character, "~", a number and ".mp3".
bool IsTemporaryOutputName(std::string_view name) {
  const std::size_t tilde = name.find('~');
  return tilde != std::string_view::npos && tilde > 0 && name.ends_with(".mp3") &&
         tilde + 1 < name.size() - 4 &&
         name.substr(tilde + 1, name.size() - 5 - tilde).find_first_not_of("0123456789") ==
             std::string_view::npos;
}

}  // namespace

void ClearStaleLeftovers(const std::string& folder, const RunFileSystem& files, PathStyle style) {
  for (const std::string& entry : files.listFolder(folder)) {
    const std::string path = JoinFolderFile(folder, entry, style);
    const std::string_view name(entry);
    if (IsReservationName(entry) &&
        IsTemporaryOutputName(name.substr(1, name.size() - 1 - std::string_view(".reserved").size()))) {
      ClearStaleReservation(path, files);
    } else if (const std::optional<std::int64_t> writer = WriterOfPartial(entry);
               writer && IsTemporaryOutputName(OutputNameOfPartial(entry))) {
      if (*writer != files.processId() && !files.processRuns(*writer) &&
          files.probe(path) == ExclusiveProbe::Finished)
        files.remove(path);
    }
  }
}

}  // namespace corvelle
