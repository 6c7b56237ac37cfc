// The texts an encoding run reports: the size, the result and the start failure.
#pragma once

#include <cstdint>
#include <string>

#include "common/NumberFormat.h"

namespace corvelle {

// Message-box styles of the reports: OK button plus information or error icon.
inline constexpr int kReportSuccessStyle = 64;
inline constexpr int kReportFailureStyle = 16;

struct RunMessage {
  std::string text;
  int style = 0;
  std::string title;

  bool operator==(const RunMessage&) const = default;
};

// From 1048576 bytes on: MB in "##,##0.00" (grouped); below: KB in "###0.00". Two decimals,
// rounded half away from zero.
std::string SizeText(std::uint64_t totalBytes, const NumberSeparators& separators = {});

// "Success! 3 MP3-File(s) (12.34 MB) created in /music." titled "--- Corvelle ---".
RunMessage SuccessReport(int made, std::uint64_t totalBytes, const std::string& outputFolder,
                         const NumberSeparators& separators = {});

// "1 wAV-file(s) could not be encoded! 2 MP3-File(s) (...) created in /music." titled
// "Failure while encoding".
RunMessage FailureReport(int count, int made, std::uint64_t totalBytes,
                         const std::string& outputFolder, const NumberSeparators& separators = {});

// A run stopped before its collection began; a missing source is named on a line of its own.
RunMessage StartErrorReport(const std::string& missingSource = {});

// The line the report gains for a BladeEnc source that could not get its name back.
std::string KeptSourceLine(const std::string& original, const std::string& keptAs);

}  // namespace corvelle
