// Encoder names: exact comparison, the DWAV2MP3 fallback and the executable patterns.
#include "encoders/EncoderName.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(EncoderName, KindOfComparesExactlyAndFallsBackToDwav2mp3) {
  const struct {
    std::string name;
    EncoderKind kind;
  } cases[] = {
      {"Fraunhofer L3ENC", EncoderKind::L3enc},
      {"Xing TOMPG", EncoderKind::Tompg},
      {"Denial DWAV2MP3", EncoderKind::Dwav2mp3},
      {"Blade's MP3 Encoder", EncoderKind::BladeEnc},
      {"", EncoderKind::Dwav2mp3},
      {"fraunhofer l3enc", EncoderKind::Dwav2mp3},
      {"Xing TOMPG ", EncoderKind::Dwav2mp3},
      {"Blade's MP3 Encode", EncoderKind::Dwav2mp3},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOf(c.name), c.kind) << '"' << c.name << '"';
}

TEST(EncoderName, IsExactlyNamesOneEncoderWithoutTheFallback) {
  EXPECT_TRUE(IsExactly("Denial DWAV2MP3", EncoderKind::Dwav2mp3));
  EXPECT_FALSE(IsExactly("", EncoderKind::Dwav2mp3));
  EXPECT_FALSE(IsExactly("denial dwav2mp3", EncoderKind::Dwav2mp3));
  for (EncoderKind kind : {EncoderKind::L3enc, EncoderKind::Tompg, EncoderKind::Dwav2mp3,
                           EncoderKind::BladeEnc}) {
    EXPECT_EQ(KindOf(std::string(EncoderNameOf(kind))), kind);
    EXPECT_TRUE(IsExactly(std::string(EncoderNameOf(kind)), kind));
  }
}

TEST(EncoderName, ExecutablePatternsMatchWithoutRegardToCase) {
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
  for (const auto& c : cases)
    EXPECT_EQ(MatchesExecutablePattern(c.file, c.kind, c.style), c.matches) << c.file;
}

}  // namespace
}  // namespace corvelle
