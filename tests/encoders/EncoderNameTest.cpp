// Encoder names: exact comparison and the DWAV2MP3 fallback.
#include "encoders/EncoderName.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// The last three rows each miss a full name by one detail: letter case, a trailing blank, a
// dropped final letter. A lookup that folds case, trims or matches prefixes would fail here.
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
  // KindOf gives Dwav2mp3 for the empty name too, so it takes IsExactly to tell the real name from
  // a fallback hit.
  EXPECT_FALSE(IsExactly("", EncoderKind::Dwav2mp3));
  EXPECT_FALSE(IsExactly("denial dwav2mp3", EncoderKind::Dwav2mp3));
  for (EncoderKind kind : {EncoderKind::L3enc, EncoderKind::Tompg, EncoderKind::Dwav2mp3,
                           EncoderKind::BladeEnc}) {
    // Round trip: the name handed out for a kind must lead back to it under both lookups.
    EXPECT_EQ(KindOf(std::string(EncoderNameOf(kind))), kind);
    EXPECT_TRUE(IsExactly(std::string(EncoderNameOf(kind)), kind));
  }
}

}  // namespace
}  // namespace corvelle
