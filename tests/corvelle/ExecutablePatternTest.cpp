// The chooser's file list pattern of each encoder, matched as the file list matches it.
#include <gtest/gtest.h>

#include <string>

#include "encoders/EncoderName.h"
#include "widgets/FilePattern.h"
#include "widgets/QtText.h"

namespace corvelle {
namespace {

// Each row pairs a file name with an encoder kind and a path style and says whether the pattern
// built for that kind and style accepts the name. The two styles differ on purpose: "l3enc"
// without an ending is refused under Windows and accepted under Posix, while "tompg.exe" is
// refused under Posix.
TEST(ExecutablePattern, MatchesTheEncodersExecutablesWithoutRegardToCase) {
  const struct {
    std::string file;
    EncoderKind kind;
    PathStyle style;
    bool matches;
  } cases[] = {
      {"l3enc.exe", EncoderKind::L3enc, PathStyle::Windows, true},
      {"L3E.EXE", EncoderKind::L3enc, PathStyle::Windows, true},
      {"l3enc", EncoderKind::L3enc, PathStyle::Windows, false},
      {"xl3enc.exe", EncoderKind::L3enc, PathStyle::Windows, false},
      {"l3enc", EncoderKind::L3enc, PathStyle::Posix, true},
      {"L3Encoder", EncoderKind::L3enc, PathStyle::Posix, true},
      {"l3", EncoderKind::L3enc, PathStyle::Posix, false},
      {"TOMPG.EXE", EncoderKind::Tompg, PathStyle::Windows, true},
      {"tompg", EncoderKind::Tompg, PathStyle::Posix, true},
      {"tompg2", EncoderKind::Tompg, PathStyle::Posix, false},
      {"tompg.exe", EncoderKind::Tompg, PathStyle::Posix, false},
      {"dwav2mp3.exe", EncoderKind::Dwav2mp3, PathStyle::Windows, true},
      {"DWAV2MP3", EncoderKind::Dwav2mp3, PathStyle::Posix, true},
      {"bladeenc.exe", EncoderKind::BladeEnc, PathStyle::Windows, true},
      {"bladeenc", EncoderKind::BladeEnc, PathStyle::Posix, true},
      {"BladeEnc.sh", EncoderKind::BladeEnc, PathStyle::Posix, false},
  };
  // ExecutablePattern gives the pattern's text and FilePattern does the matching, so a failing row
  // can come from either one. The file name is streamed because the rows share one expectation.
  for (const auto& c : cases)
    EXPECT_EQ(FilePattern(ToQString(ExecutablePattern(c.kind, c.style))).matches(QString::fromStdString(c.file)),
              c.matches)
        << c.file;
}

}  // namespace
}  // namespace corvelle
