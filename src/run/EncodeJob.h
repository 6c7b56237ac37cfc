// One source of an encoding run: where it comes from and the names its output passes through.
#pragma once

#include <string>

namespace corvelle {

struct EncodeJob {
  std::string SourcePath;      // the entry as listed: the full long path of the WAV file
  std::string Stem;            // the source's file name up to, not including, its first "."
  std::string PlannedPath;     // OutputFolder, separator, Stem, ".mp3": the first choice of final name
  std::string TempStem;        // first character of the file name, "~", the run number
  std::string TempOutputPath;  // short output folder, separator, TempStem, ".mp3": the encoder writes here
  std::string TempSourcePath;  // source folder, separator, TempStem, ".wav": BladeEnc's source name
  // The hidden file that reserves TempStem ".mp3" for this run (OutputReservation); empty when
  // the folder took none.
  std::string ReservationPath;

  bool operator==(const EncodeJob&) const = default;
};

// The file the encoder reads: BladeEnc reads the source under its "~" name.
inline const std::string& EncoderSourcePath(const EncodeJob& job, bool bladeEnc) {
  return bladeEnc ? job.TempSourcePath : job.SourcePath;
}

}  // namespace corvelle
