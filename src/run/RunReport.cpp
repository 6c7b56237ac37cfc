// Size formatting and the result messages of an encoding run.
#include "run/RunReport.h"


namespace corvelle {
namespace {

// Builds the result texts of a run as values; nothing is displayed here. SuccessReport and
// FailureReport share MadeText for the sentence on the files made, which gets its size from
// SizeText. The start error and the kept-source line are joined from the given strings alone.
constexpr std::uint64_t kMegabyte = 1048576;
constexpr std::uint64_t kKilobyte = 1024;
constexpr const char* kFailureTitle = "Failure while encoding";

std::string MadeText(int made, std::uint64_t totalBytes, const std::string& outputFolder,
                     const NumberSeparators& separators) {
  return std::to_string(made) + " MP3-File(s) (" + SizeText(totalBytes, separators) +
         ") created in " + outputFolder + ".";
}

}  // namespace

std::string SizeText(std::uint64_t totalBytes, const NumberSeparators& separators) {
  if (totalBytes >= kMegabyte)
    return TwoDecimals(static_cast<double>(totalBytes) / kMegabyte, separators) + " MB";
  // The empty group separator matters just below the limit: 1048575 bytes round to 1024.00 KB,
  // shown without a thousands mark.
  return TwoDecimals(static_cast<double>(totalBytes) / kKilobyte, {separators.decimal, ""}) +
         " KB";
}

RunMessage SuccessReport(int made, std::uint64_t totalBytes, const std::string& outputFolder,
                         const NumberSeparators& separators) {
  return {"Success! " + MadeText(made, totalBytes, outputFolder, separators), kReportSuccessStyle,
          "--- Corvelle ---"};
}

RunMessage FailureReport(int count, int made, std::uint64_t totalBytes,
                         const std::string& outputFolder, const NumberSeparators& separators) {
  // The failures are the difference, so made must not exceed count: 3 sources with 2 made report
  // 1.
  return {std::to_string(count - made) + " wAV-file(s) could not be encoded! " +
              MadeText(made, totalBytes, outputFolder, separators),
          kReportFailureStyle, kFailureTitle};
}

RunMessage StartErrorReport(const std::string& missingSource) {
  std::string text = "One or more Source Files no longer exist!";
  // The line break comes with the name, so an empty name leaves no blank last line.
  if (!missingSource.empty()) text += "\n" + missingSource;
  return {text, kReportFailureStyle, kFailureTitle};
}

std::string KeptSourceLine(const std::string& original, const std::string& keptAs) {
  return original + " is kept as " + keptAs + ".";
}

}  // namespace corvelle
