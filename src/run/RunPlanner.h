// Planning one source of an encoding run: its stem, its run number and the names of its output.
#pragma once

#include <optional>
#include <string>

#include "common/PathStyle.h"
#include "run/EncodeJob.h"
#include "run/RunFileSystem.h"

namespace corvelle {

// The file name up to, not including, its first "." ("my.song.wav" gives "my").
std::string StemOf(const std::string& fileName);

// The first character of a file name: one byte, or the whole UTF-8 sequence of a letter
// outside ASCII, so a temporary name never holds half a character.
std::string FirstCharacterOf(const std::string& fileName);

// The short form of the output folder, a drive root cut to its two characters; nullopt when
// the folder no longer exists.
std::optional<std::string> ShortOutputFolder(const std::string& outputFolder,
                                             const RunFileSystem& files,
                                             PathStyle style = kNativePathStyle);

// A relative Posix path (only a hand-edited settings file holds one) joined to the working
// folder, so that the script's "cd" and the command after it still name the same file. An
// absolute or empty path, and any Windows-style path, is returned as it is.
std::string ResolvedPath(const std::string& path, const std::string& workingFolder,
                         PathStyle style = kNativePathStyle);

// What the planning of every source shares.
struct JobPlanContext {
  std::string OutputFolder;       // as the window keeps it
  std::string shortOutputFolder;  // ShortOutputFolder(OutputFolder)
  bool bladeEnc = false;          // BladeEnc also needs a free "~" name in the source folder
  PathStyle style = kNativePathStyle;
};

// Fills the record of sourcePath, taking run numbers from N on: a number is skipped while the
// output folder holds TempStem ".mp3" or, for BladeEnc, the source folder holds TempStem
// ".wav", or while another running program has reserved it. The number taken is reserved
// (job.ReservationPath), which the run removes once it has collected. N is left one past the
// number taken; it is never reset within a run.
EncodeJob PlanJob(const std::string& sourcePath, const JobPlanContext& context, int& N,
                  const RunFileSystem& files);

}  // namespace corvelle
