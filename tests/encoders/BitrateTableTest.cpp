// The bitrate tables: shown kbit/s against each encoder's fragment form.
#include "encoders/FragmentTables.h"
#include "encoders/OptionPanelModel.h"

#include <gtest/gtest.h>

#include <string>

namespace corvelle {
namespace {

// L3ENC takes bits per second, TOMPG "-B" and the value per channel, BladeEnc "-" and the value.
std::string ExpectedFragment(EncoderKind kind, const std::string& shown) {
  // A shown "128" becomes "-br 128000" for L3ENC, "-B128" for TOMPG and "-128" for BladeEnc.
  if (kind == EncoderKind::L3enc) return "-br " + shown + "000";
  if (kind == EncoderKind::Tompg) return "-B" + shown;
  return "-" + shown;
}

// Picks each position of the list in turn and compares the option it sets with the text shown
// there. Each case names its option by a member pointer.
TEST(BitrateTable, EveryEntryOfTheListYieldsItsEncodersFragment) {
  const struct {
    const char* name;
    EncoderKind kind;
    OptionField field;
    std::size_t count;
  } cases[] = {
      {"Fraunhofer L3ENC", EncoderKind::L3enc, &EncoderOptionSet::L3encBitrate, 11},
      {"Xing TOMPG", EncoderKind::Tompg, &EncoderOptionSet::TompgBitrate, 8},
      {"Blade's MP3 Encoder", EncoderKind::BladeEnc, &EncoderOptionSet::BladeBitrate, 14},
  };
  // A new model for each encoder, so no choice carries over. The size is asserted first because
  // the inner loop indexes the entries up to count.
  for (const auto& c : cases) {
    OptionPanelModel model;
    model.SetEncoderName(c.name);
    model.ArrangeForEncoder();
    ASSERT_EQ(model.Combo1Entries().size(), c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
      ASSERT_TRUE(model.SetPosition(PanelControl::Combo1, static_cast<int>(i)));
      EXPECT_EQ(model.Options().*c.field, ExpectedFragment(c.kind, model.Combo1Entries()[i]))
          << c.name << " " << i;
    }
  }
  // This encoder has no bitrate table, so callers must expect null.
  EXPECT_EQ(BitrateTableFor(EncoderKind::Dwav2mp3), nullptr);
}

// An empty fragment does not mean position 0: it gives 2, 3 and 5 in the three tables asked here.
TEST(FragmentTables, RestorePositionFindsTheFirstEntryOrTheFallback) {
  EXPECT_EQ(RestorePosition(kCombo3Table, ""), 2);  // "III", not "default"
  EXPECT_EQ(RestorePosition(kCombo3Table, "-L3"), 2);
  EXPECT_EQ(RestorePosition(kCombo4Table, "-M1"), 1);
  EXPECT_EQ(RestorePosition(kCombo7Table, ""), 3);
  EXPECT_EQ(RestorePosition(kCombo11Table, ""), 5);
  EXPECT_EQ(RestorePosition(kCombo11Table, "-prio=Lower"), 3);
}

}  // namespace
}  // namespace corvelle
