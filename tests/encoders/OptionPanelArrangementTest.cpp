// The panel arrangement per encoder: visibility against the profiles, and captions.
#include "encoders/OptionPanelArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "encoders/EncoderProfiles.h"

namespace corvelle {
namespace {

using F = EncoderOptionSet;

constexpr EncoderKind kAllKinds[] = {EncoderKind::L3enc, EncoderKind::Tompg,
                                     EncoderKind::Dwav2mp3, EncoderKind::BladeEnc};

// The panel shows exactly the controls whose fields the encoder's profile takes.
TEST(OptionPanelArrangement, ShownControlsAreThoseOfTheProfile) {
  // Pairs a control with the option fields that make it worth showing. The Check1 row leaves out
  // TompgModelPerFrame, which the box also writes: with it, the box would be expected for an
  // encoder whose profile has that field but not HighQuality.
  const struct {
    const char* control;
    std::vector<OptionField> fields;
  } writes[] = {
      {"Check1", {&F::HighQuality}},
      {"Check2", {&F::Crc}},
      {"Check3", {&F::Downmix, &F::Mono}},
      {"Combo3", {&F::TompgLayer}},
      {"Combo4", {&F::TompgMode}},
      {"Combo5", {&F::TompgSubbands}},
      {"Combo6", {&F::TompgAlgorithm}},
      {"Combo7", {&F::TompgModelPerFrame}},
      {"Option1", {&F::AcmGui}},
      {"Option2", {&F::AcmGui}},
      {"Combo1", {&F::L3encBitrate, &F::TompgBitrate, &F::BladeBitrate}},
      {"Check10", {&F::CopyrightTag}},
      {"Check11", {&F::PrivateTag}},
      {"Option3", {&F::OriginalTag}},
      {"Option4", {&F::CopyTag}},
      {"Combo11", {&F::TaskPriority}},
  };
  for (EncoderKind kind : kAllKinds) {
    const auto profile = ProfileFields(kind);
    for (const auto& w : writes) {
      // One field in the profile is enough: Combo1 stands for three bitrate fields and is expected
      // as soon as one of them is taken.
      const bool inProfile = std::any_of(w.fields.begin(), w.fields.end(), [&](OptionField f) {
        return std::find(profile.begin(), profile.end(), f) != profile.end();
      });
      EXPECT_EQ(IsPanelControlShown(w.control, kind), inProfile)
          << w.control << " for " << EncoderNameOf(kind);
    }
    // The frame writes no field, so it is checked apart from the table.
    EXPECT_TRUE(IsPanelControlShown("Frame3", kind));
  }
  EXPECT_FALSE(IsPanelControlShown("Combo2", EncoderKind::L3enc));
}

TEST(OptionPanelArrangement, Dwav2mp3ShowsTheAcmChoiceInTheBitrateFrame) {
  // The comparison is ordered, so the names must come out in this sequence. Combo1 is absent: the
  // two option buttons take the place of the bitrate list.
  EXPECT_EQ(ShownPanelControls(EncoderKind::Dwav2mp3),
            (std::vector<std::string_view>{"Check1", "Check3", "Frame3", "Option1", "Option2"}));
}

TEST(OptionPanelArrangement, CaptionsFollowTheEncoder) {
  EXPECT_EQ(Frame3Caption(EncoderKind::Tompg), "Bitrate / Ch. (kbit/s)");
  for (EncoderKind kind : {EncoderKind::L3enc, EncoderKind::Dwav2mp3, EncoderKind::BladeEnc})
    EXPECT_EQ(Frame3Caption(kind), "Bitrate (kbit/s):");
  EXPECT_EQ(Check2Caption(EncoderKind::L3enc), "CRC Checking");
  EXPECT_EQ(Check2Caption(EncoderKind::BladeEnc),
            "CRC Checking (only needed when streaming the MP3 in Realtime over the Internet)");
  // No caption is reported as nullopt, which a caller can tell from an empty text.
  EXPECT_EQ(Check2Caption(EncoderKind::Tompg), std::nullopt);
  EXPECT_EQ(Check2Caption(EncoderKind::Dwav2mp3), std::nullopt);
}

}  // namespace
}  // namespace corvelle
