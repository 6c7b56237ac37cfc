// Size formatting and the result messages of an encoding run.
#include "run/RunReport.h"

#include <cmath>

namespace corvelle {
namespace {

constexpr std::uint64_t kMegabyte = 1048576;
constexpr std::uint64_t kKilobyte = 1024;
constexpr const char* kFailureTitle = "Failure while encoding";

std::string Grouped(std::uint64_t whole, const std::string& group) {
  std::string digits = std::to_string(whole);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += group;
    text += digits[i];
  }
  return text;
}

// value with two decimals; grouping only when a group separator is given.
std::string TwoDecimals(double value, const std::string& decimal, const std::string& group) {
  const auto hundredths = static_cast<std::uint64_t>(std::llround(value * 100.0));
  const std::uint64_t fraction = hundredths % 100;
  return Grouped(hundredths / 100, group) + decimal + (fraction < 10 ? "0" : "") +
         std::to_string(fraction);
}

std::string MadeText(int made, std::uint64_t totalBytes, const std::string& outputFolder,
                     const NumberSeparators& separators) {
  return std::to_string(made) + " MP3-File(s) (" + SizeText(totalBytes, separators) +
         ") created in " + outputFolder + ".";
}

}  // namespace

std::string SizeText(std::uint64_t totalBytes, const NumberSeparators& separators) {
  if (totalBytes >= kMegabyte)
    return TwoDecimals(static_cast<double>(totalBytes) / kMegabyte, separators.decimal,
                       separators.group) +
           " MB";
  return TwoDecimals(static_cast<double>(totalBytes) / kKilobyte, separators.decimal, "") + " KB";
}

RunMessage SuccessReport(int made, std::uint64_t totalBytes, const std::string& outputFolder,
                         const NumberSeparators& separators) {
  return {"Success! " + MadeText(made, totalBytes, outputFolder, separators), kReportSuccessStyle,
          "--- Corvelle ---"};
}

RunMessage FailureReport(int count, int made, std::uint64_t totalBytes,
                         const std::string& outputFolder, const NumberSeparators& separators) {
  return {std::to_string(count - made) + " wAV-file(s) could not be encoded! " +
              MadeText(made, totalBytes, outputFolder, separators),
          kReportFailureStyle, kFailureTitle};
}

RunMessage StartErrorReport() {
  return {"One or more Source Files no longer exist!", kReportFailureStyle, kFailureTitle};
}

}  // namespace corvelle
