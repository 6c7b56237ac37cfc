// Stems, run numbers and the planned names of an encoding run's outputs.
#include "run/RunPlanner.h"

#include "common/FileSpec.h"
#include "common/Utf8.h"
#include "run/OutputReservation.h"

namespace corvelle {

// Turns a source path into an EncodeJob whose temporary names are free on disk. PlanJob splits the
// path, builds names from the first character and a number, and tries numbers until one passes the
// checks and the reservation. N belongs to the caller and carries on from one job to the next. A
// file name without a dot is its own stem.
std::string StemOf(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

std::string FirstCharacterOf(const std::string& fileName) {
  // Position 0 must exist before its sequence length is asked for.
  if (fileName.empty()) return {};
  return fileName.substr(0, Utf8CharacterLength(fileName, 0));
}

std::optional<std::string> ShortOutputFolder(const std::string& outputFolder,
                                             const RunFileSystem& files, PathStyle style) {
  const std::optional<std::string> shortForm = files.shortPath(outputFolder);
  if (!shortForm) return std::nullopt;
  return HeldFolder(*shortForm, style);
}

std::string ResolvedPath(const std::string& path, const std::string& workingFolder,
                         PathStyle style) {
  if (style != PathStyle::Posix || path.empty() || path.front() == '/' || workingFolder.empty())
    return path;
  return JoinFolderFile(workingFolder, path, style);
}

EncodeJob PlanJob(const std::string& sourcePath, const JobPlanContext& context, int& N,
                  const RunFileSystem& files) {
  std::string sourceFolder;
  std::string fileName;
  dufile_SplitFileSpec(sourcePath, sourceFolder, fileName, context.style);
  // "/x.wav" splits into "" and "x.wav"; the folder path rule joins "" as the root again.
  EncodeJob job;
  job.SourcePath = sourcePath;
  job.Stem = StemOf(fileName);
  job.PlannedPath = JoinFolderFile(context.OutputFolder, job.Stem + ".mp3", context.style);
  const std::string first = FirstCharacterOf(fileName);
  for (;;) {
    job.TempStem = first + "~" + std::to_string(N);
    // Advancing before the checks means each "continue" below tries a new number; "song.wav" with
    // N at 7 tries "s~7", then "s~8".
    ++N;
    const bool outputTaken =
        files.exists(JoinFolderFile(context.OutputFolder, job.TempStem + ".mp3", context.style));
    const std::string tempSource = JoinFolderFile(sourceFolder, job.TempStem + ".wav", context.style);
    const bool sourceTaken = context.bladeEnc && files.exists(tempSource);
    if (outputTaken || sourceTaken) continue;
    // Another run planning at this moment takes the next number instead of sharing this one.
    const std::string reservation =
        ReservationPath(context.OutputFolder, job.TempStem + ".mp3", context.style);
    const Reservation reserved = Reserve(reservation, files);
    if (reserved == Reservation::Taken) continue;
    // Only Taken rejects the number. Any other result than Reserved keeps it with an empty path,
    // which ClearRunLeftovers skips.
    job.ReservationPath = reserved == Reservation::Reserved ? reservation : std::string();
    // The checks used OutputFolder; the job carries the same file name under the short folder.
    job.TempOutputPath =
        JoinFolderFile(context.shortOutputFolder, job.TempStem + ".mp3", context.style);
    job.TempSourcePath = tempSource;
    return job;
  }
}

}  // namespace corvelle
