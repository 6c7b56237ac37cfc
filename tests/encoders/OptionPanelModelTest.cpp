// The option panel model: handlers, invariants, the change rule and the bitrate list.
#include "encoders/OptionPanelModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvelle {
namespace {

using F = EncoderOptionSet;

TEST(OptionPanelModel, StartsAsTheWindowDefinesIt) {
  OptionPanelModel model;
  for (PanelControl check : {PanelControl::Check1, PanelControl::Check2, PanelControl::Check3,
                             PanelControl::Check10, PanelControl::Check11})
    EXPECT_FALSE(model.IsOn(check)) << ControlName(check);
  // Option1 and Option3 start selected, one button in each pair.
  EXPECT_TRUE(model.IsOn(PanelControl::Option1));
  EXPECT_FALSE(model.IsOn(PanelControl::Option2));
  EXPECT_TRUE(model.IsOn(PanelControl::Option3));
  EXPECT_FALSE(model.IsOn(PanelControl::Option4));
  for (PanelControl list : {PanelControl::Combo1, PanelControl::Combo3, PanelControl::Combo4,
                            PanelControl::Combo5, PanelControl::Combo6, PanelControl::Combo7,
                            PanelControl::Combo11})
    EXPECT_EQ(model.Position(list), -1) << ControlName(list);
  // The entries are tracked apart from the encoder name: the name is still empty, which KindOf
  // would turn into Dwav2mp3, yet the list already holds the L3ENC bitrates.
  EXPECT_EQ(model.Combo1Holds(), EncoderKind::L3enc);
  EXPECT_EQ(model.Combo1Entries(), (std::vector<std::string>{"8", "16", "24", "32", "56", "64",
                                                             "96", "112", "128", "192", "256"}));
  EXPECT_TRUE(model.Combo5Enabled());
  EncoderOptionSet expected;
  // Option3 starts selected, so its fragment is in the set before a handler has run. The other
  // fields must equal those of a default set.
  expected.OriginalTag = "-original";
  EXPECT_EQ(model.Options(), expected);
  EXPECT_EQ(model.EncoderName(), "");
}

TEST(OptionPanelModel, CheckBoxesWriteTheirFragmentsAndClearThem) {
  const struct {
    PanelControl box;
    // The fields the box writes, with the fragment expected while it is checked. Check1 and Check3
    // write two each.
    std::vector<std::pair<OptionField, std::string>> whenChecked;
  } cases[] = {
      {PanelControl::Check1, {{&F::HighQuality, "-hq"}, {&F::TompgModelPerFrame, "-P2"}}},
      {PanelControl::Check2, {{&F::Crc, "-crc"}}},
      {PanelControl::Check3, {{&F::Downmix, "-dm"}, {&F::Mono, "-mono"}}},
      {PanelControl::Check10, {{&F::CopyrightTag, "-copyright"}}},
      {PanelControl::Check11, {{&F::PrivateTag, "-private"}}},
  };
  for (const auto& c : cases) {
    OptionPanelModel model;
    model.SetOn(c.box, true);
    EncoderOptionSet expected;
    expected.OriginalTag = "-original";
    for (const auto& [field, fragment] : c.whenChecked) expected.*field = fragment;
    // Comparing the whole set, not just the listed fields, also catches a handler that writes into
    // a field of another control.
    EXPECT_EQ(model.Options(), expected) << ControlName(c.box);
    model.SetOn(c.box, false);
    for (const auto& [field, fragment] : c.whenChecked) expected.*field = "";
    EXPECT_EQ(model.Options(), expected) << ControlName(c.box);
  }
}

TEST(OptionPanelModel, OptionButtonsOfAFrameExcludeEachOther) {
  OptionPanelModel model;
  // Selecting one button must do four things in a single call: turn it on, turn its partner off,
  // write its own field and clear the partner's.
  model.SetOn(PanelControl::Option4, true);
  EXPECT_FALSE(model.IsOn(PanelControl::Option3));
  EXPECT_EQ(model.Options().OriginalTag, "");
  EXPECT_EQ(model.Options().CopyTag, "-copy");
  model.SetOn(PanelControl::Option3, true);
  EXPECT_FALSE(model.IsOn(PanelControl::Option4));
  EXPECT_EQ(model.Options().OriginalTag, "-original");
  EXPECT_EQ(model.Options().CopyTag, "");

  model.SetOn(PanelControl::Option2, true);
  EXPECT_FALSE(model.IsOn(PanelControl::Option1));
  EXPECT_EQ(model.Options().AcmGui, "-_acmgui");
  model.SetOn(PanelControl::Option1, true);
  EXPECT_FALSE(model.IsOn(PanelControl::Option2));
  EXPECT_EQ(model.Options().AcmGui, "");
  // The other frame's buttons were not touched.
  EXPECT_TRUE(model.IsOn(PanelControl::Option3));
}

TEST(OptionPanelModel, DeselectingAnOptionButtonLeavesBothOffAndTheFieldsAlone) {
  OptionPanelModel model;
  // Switching a button off neither selects its partner nor clears a field. Both buttons can
  // therefore be off while "-original" remains in the options; it takes the selection of a button
  // to write them.
  model.SetOn(PanelControl::Option3, false);
  EXPECT_FALSE(model.IsOn(PanelControl::Option3));
  EXPECT_FALSE(model.IsOn(PanelControl::Option4));
  EXPECT_EQ(model.Options().OriginalTag, "-original");
}

TEST(OptionPanelModel, FixedListsMapEveryPositionToItsFragment) {
  const struct {
    PanelControl list;
    OptionField field;
    std::vector<std::string> fragments;
    // Fragment expected at position -1, when nothing is selected. The priority list falls to
    // "-prio=Idle" there, the other lists to an empty fragment.
    std::string outside;
  } cases[] = {
      {PanelControl::Combo4, &F::TompgMode, {"-M0", "-M1", "-M2", "-M3", ""}, ""},
      {PanelControl::Combo3, &F::TompgLayer, {"-L1", "-L2", "", ""}, ""},
      {PanelControl::Combo5, &F::TompgSubbands, {"-N4", "-N8", "-N12", "-N16", ""}, ""},
      {PanelControl::Combo6, &F::TompgAlgorithm, {"-A1", "-A2", ""}, ""},
      {PanelControl::Combo7, &F::TompgModelPerFrame, {"-P0", "-P1", "-P2", ""}, ""},
      {PanelControl::Combo11, &F::TaskPriority,
       {"-prio=Highest", "-prio=Higher", "-prio=Normal", "-prio=Lower", "-prio=Lowest",
        "-prio=Idle"},
       "-prio=Idle"},
  };
  for (const auto& c : cases) {
    OptionPanelModel model;
    // Must be an ASSERT: the loop below indexes by position, and a list longer than the table
    // would leave entries without an expectation.
    ASSERT_EQ(model.EntryCount(c.list), static_cast<int>(c.fragments.size()));
    for (int position = 0; position < static_cast<int>(c.fragments.size()); ++position) {
      // The marker makes an empty fragment visible as a write. Combo4 at position 4 must turn
      // "stale" into ""; without the marker, a handler that did nothing could pass.
      model.SetField(c.field, "stale");
      ASSERT_TRUE(model.SetPosition(c.list, position));
      EXPECT_EQ(model.Options().*c.field, c.fragments[position])
          << ControlName(c.list) << " " << position;
    }
    model.SetField(c.field, "stale");
    // The list stands on its last entry here, so going to -1 is a real change and the handler
    // runs.
    ASSERT_TRUE(model.SetPosition(c.list, -1));
    EXPECT_EQ(model.Options().*c.field, c.outside) << ControlName(c.list);
    // One past the last entry is refused, and the refused call must leave the position at -1.
    EXPECT_FALSE(model.SetPosition(c.list, static_cast<int>(c.fragments.size())));
    EXPECT_EQ(model.Position(c.list), -1);
  }
}

TEST(OptionPanelModel, HighQualitySetsTheModelPerFrameWhileItsListKeepsItsEntry) {
  OptionPanelModel model;
  model.SetEncoderName("Fraunhofer L3ENC");
  // Position 1 writes "-P1", then the check box puts "-P2" over it without moving the list. The
  // last write wins, so list and field may disagree: a reader of the options must not derive this
  // fragment from the list position.
  model.SetPosition(PanelControl::Combo7, 1);
  model.SetOn(PanelControl::Check1, true);
  EXPECT_EQ(model.Options().HighQuality, "-hq");
  EXPECT_EQ(model.Options().TompgModelPerFrame, "-P2");
  EXPECT_EQ(model.Position(PanelControl::Combo7), 1);
  model.SetPosition(PanelControl::Combo7, 0);
  // The same rule the other way round: the list overwrites the field but does not uncheck the box
  // or clear "-hq".
  EXPECT_EQ(model.Options().TompgModelPerFrame, "-P0");
  EXPECT_EQ(model.Options().HighQuality, "-hq");
}

TEST(OptionPanelModel, OnlyJointStereoEnablesTheSubbandsListWhichKeepsItsFragment) {
  OptionPanelModel model;
  // The list starts enabled, so it is switched off first; otherwise the expectation after position
  // 1 would hold even without a handler.
  model.SetCombo5Enabled(false);
  model.SetPosition(PanelControl::Combo4, 1);
  EXPECT_TRUE(model.Combo5Enabled());
  model.SetPosition(PanelControl::Combo5, 1);
  for (int mode : {0, 2, 3, 4}) {
    // Back to position 1 before each mode, so that the list is enabled again and the step to the
    // tested mode is a change that runs the handler.
    model.SetPosition(PanelControl::Combo4, 1);
    model.SetPosition(PanelControl::Combo4, mode);
    EXPECT_FALSE(model.Combo5Enabled()) << mode;
    // Disabling the list does not clear its field: "-N8" comes from position 1, chosen before the
    // loop.
    EXPECT_EQ(model.Options().TompgSubbands, "-N8");
  }
}

TEST(OptionPanelModel, CrcIsOneFieldForBothEncoders) {
  OptionPanelModel model;
  model.SetEncoderName("Fraunhofer L3ENC");
  model.SetOn(PanelControl::Check2, true);
  // Changing the name must not clear the shared field, so a choice made for one encoder carries
  // over to the other.
  model.SetEncoderName("Blade's MP3 Encoder");
  EXPECT_EQ(model.Options().Crc, "-crc");
}

TEST(OptionPanelModel, HandlersRunOnlyWhenTheStateChanges) {
  OptionPanelModel model;
  model.SetPosition(PanelControl::Combo7, 1);
  model.SetOn(PanelControl::Check1, true);  // writes "-P2" over the list's "-P1"
  model.SetPosition(PanelControl::Combo7, 1);     // same position: no handler
  EXPECT_EQ(model.Options().TompgModelPerFrame, "-P2");
  model.SetOn(PanelControl::Check1, true);  // same state: no handler
  // A marker no handler writes: if it is still there after the next call, the handler did not run.
  model.SetField(&F::HighQuality, "x");
  model.SetOn(PanelControl::Check1, true);
  EXPECT_EQ(model.Options().HighQuality, "x");
  model.SetField(&F::OriginalTag, "x");
  model.SetOn(PanelControl::Option3, true);  // already selected
  EXPECT_EQ(model.Options().OriginalTag, "x");

  // A click on the entry already chosen runs the handler regardless.
  model.Click(PanelControl::Combo7);
  // Click has no change to detect; it runs the handler for the current position 1 and so puts
  // "-P1" back over the "-P2" of the check box.
  EXPECT_EQ(model.Options().TompgModelPerFrame, "-P1");
}

TEST(OptionPanelModel, ReportsEachChangingCallOnceAndNoOpsNotAtAll) {
  OptionPanelModel model;
  int reports = 0;
  model.onChanged = [&] { ++reports; };
  model.SetOn(PanelControl::Check1, true);  // state and two fields
  EXPECT_EQ(reports, 1);
  model.SetOn(PanelControl::Check1, true);
  // Three calls without effect: the list already stands at -1, position 9 lies beyond its four
  // entries, and the CRC field is already empty. A refused position must not report either.
  model.SetPosition(PanelControl::Combo3, -1);
  model.SetPosition(PanelControl::Combo3, 9);
  model.SetField(&F::Crc, "");
  EXPECT_EQ(reports, 1);
  model.ChooseEncoder("Xing TOMPG");  // name, refill, selection and field
  // Several members change inside this call, but the count rises by one, so a listener sees the
  // finished state and no steps in between.
  EXPECT_EQ(reports, 2);
}

TEST(OptionPanelModel, BitrateClickWritesTheFieldOfTheEncoderNamed) {
  OptionPanelModel model;  // Combo1 still holds the L3ENC entries
  // Setting the name does not refill the list. Position 2 reads "24" among the L3ENC entries, yet
  // the handler takes position 2 of the TOMPG bitrates 24, 32, 56 and writes "-B56". The name
  // decides the field and the fragment, not the entries held.
  model.SetEncoderName("Xing TOMPG");
  model.SetPosition(PanelControl::Combo1, 2);
  EXPECT_EQ(model.Options().TompgBitrate, "-B56");
  EXPECT_EQ(model.Options().L3encBitrate, "");
  // The eleven L3ENC entries have a position 9, but the TOMPG bitrates end at 7, so the field
  // keeps its last fragment.
  model.SetPosition(PanelControl::Combo1, 9);  // TOMPG has no position 9
  EXPECT_EQ(model.Options().TompgBitrate, "-B56");

  model.SetEncoderName("Blade's MP3 Encoder");
  // Position 10 is 256 for L3ENC and 192 for BladeEnc; the encoder named decides.
  model.SetPosition(PanelControl::Combo1, 10);
  EXPECT_EQ(model.Options().BladeBitrate, "-192");

  model.SetEncoderName("Denial DWAV2MP3");
  EncoderOptionSet before = model.Options();
  // This encoder has no bitrate field, so the whole option set must come through unchanged.
  model.SetPosition(PanelControl::Combo1, 0);
  EXPECT_EQ(model.Options(), before);
}

TEST(OptionPanelModel, RefillPutsTheEncodersBitratesAndClearsTheSelection) {
  OptionPanelModel model;
  model.SetEncoderName("Fraunhofer L3ENC");
  // Position 8 is the entry "128" and writes "-br 128000", which the last line of this test looks
  // for.
  model.SetPosition(PanelControl::Combo1, 8);
  model.RefillCombo1(EncoderKind::Tompg);
  EXPECT_EQ(model.Position(PanelControl::Combo1), -1);
  EXPECT_EQ(model.Combo1Holds(), EncoderKind::Tompg);
  EXPECT_EQ(model.Combo1Entries(),
            (std::vector<std::string>{"24", "32", "56", "64", "96", "112", "128", "160"}));
  model.RefillCombo1(EncoderKind::BladeEnc);
  EXPECT_EQ(model.Combo1Entries(),
            (std::vector<std::string>{"32", "40", "48", "56", "64", "80", "96", "112", "128",
                                      "160", "192", "224", "256", "320"}));
  model.SetPosition(PanelControl::Combo1, 13);
  model.RefillCombo1(EncoderKind::Dwav2mp3);  // neither emptied nor refilled
  EXPECT_EQ(model.Combo1Holds(), EncoderKind::BladeEnc);
  EXPECT_EQ(model.Position(PanelControl::Combo1), 13);
  // Neither clearing the selection on a refill nor position 13, which L3ENC does not have, may
  // touch the field written at the start.
  EXPECT_EQ(model.Options().L3encBitrate, "-br 128000");
}

TEST(OptionPanelModel, BitrateRestoresSelectKnownFragmentsOrTheirFallbacks) {
  const struct {
    std::string encoder;
    OptionField field;
    std::string stored;
    // The variant matters for L3ENC fallbacks: an unknown fragment selects position 8, "-br
    // 128000", at startup but position 7, "-br 112000", in the chooser. The TOMPG rows fall to 3,
    // "-B64", and the BladeEnc rows to 8, "-128", under both variants.
    BitrateRestoreVariant variant;
    int position;
    std::string fragment;
  } cases[] = {
      {"Fraunhofer L3ENC", &F::L3encBitrate, "-br 8000", BitrateRestoreVariant::Startup, 0,
       "-br 8000"},
      {"Fraunhofer L3ENC", &F::L3encBitrate, "-br 256000", BitrateRestoreVariant::Chooser, 10,
       "-br 256000"},
      {"Fraunhofer L3ENC", &F::L3encBitrate, "-br 999", BitrateRestoreVariant::Startup, 8,
       "-br 128000"},
      {"Fraunhofer L3ENC", &F::L3encBitrate, "-br 999", BitrateRestoreVariant::Chooser, 7,
       "-br 112000"},
      {"Xing TOMPG", &F::TompgBitrate, "-B160", BitrateRestoreVariant::Chooser, 7, "-B160"},
      {"Xing TOMPG", &F::TompgBitrate, "", BitrateRestoreVariant::Startup, 3, "-B64"},
      {"Xing TOMPG", &F::TompgBitrate, "-B8", BitrateRestoreVariant::Chooser, 3, "-B64"},
      {"Blade's MP3 Encoder", &F::BladeBitrate, "-192", BitrateRestoreVariant::Chooser, 10,
       "-192"},
      {"Blade's MP3 Encoder", &F::BladeBitrate, "-br 128000", BitrateRestoreVariant::Startup, 8,
       "-128"},
      {"Blade's MP3 Encoder", &F::BladeBitrate, "-12", BitrateRestoreVariant::Chooser, 8, "-128"},
  };
  for (const auto& c : cases) {
    OptionPanelModel model;
    // The order counts: the restore looks the stored fragment up among those of the encoder named,
    // so name and field must both be set before it runs.
    model.SetEncoderName(c.encoder);
    model.SetField(c.field, c.stored);
    model.ArrangeForEncoder();
    model.RestoreBitrateSelection(c.variant);
    EXPECT_EQ(model.Position(PanelControl::Combo1), c.position) << c.encoder << " " << c.stored;
    // On a fallback the field must be rewritten too, so that it agrees with the entry shown.
    EXPECT_EQ(model.Options().*c.field, c.fragment) << c.encoder << " " << c.stored;
  }
}

TEST(OptionPanelModel, FallbackFragmentIsSetEvenWhenTheListAlreadyStandsThere) {
  OptionPanelModel model;
  model.ChooseEncoder("Fraunhofer L3ENC");  // "-br 112000" is not set yet: the fallback, 7
  EXPECT_EQ(model.Position(PanelControl::Combo1), 7);
  // The list already stands at 7, so selecting 7 again changes nothing and runs no handler. The
  // restore has to write the fragment itself, or "junk" would stay in the options.
  model.SetField(&F::L3encBitrate, "junk");
  model.RestoreBitrateSelection(BitrateRestoreVariant::Chooser);
  EXPECT_EQ(model.Position(PanelControl::Combo1), 7);
  EXPECT_EQ(model.Options().L3encBitrate, "-br 112000");
}

TEST(OptionPanelModel, ChoosingEncodersKeepsTheOtherEncodersFields) {
  OptionPanelModel model;
  EncoderOptionSet stored = model.Options();
  // No L3ENC fragment, so it shows when this field is rewritten: not while other encoders are
  // chosen, but as soon as L3ENC is.
  stored.L3encBitrate = "odd";
  stored.TompgBitrate = "-B128";
  stored.BladeBitrate = "-192";
  model.SetOptions(stored);

  model.ChooseEncoder("Blade's MP3 Encoder");
  // "-192" is position 10 of the BladeEnc bitrates, and "-B128" below is position 6 of the TOMPG
  // ones.
  EXPECT_EQ(model.Position(PanelControl::Combo1), 10);
  model.ChooseEncoder("Xing TOMPG");
  EXPECT_EQ(model.Position(PanelControl::Combo1), 6);
  EXPECT_EQ(model.Options().L3encBitrate, "odd");
  model.ChooseEncoder("Denial DWAV2MP3");
  EXPECT_EQ(model.EncoderName(), "Denial DWAV2MP3");
  // DWAV2MP3 has no bitrates to put in, so the list keeps the entries and the selection of the
  // encoder chosen before it.
  EXPECT_EQ(model.Combo1Holds(), EncoderKind::Tompg);
  EXPECT_EQ(model.Position(PanelControl::Combo1), 6);
  model.ChooseEncoder("Fraunhofer L3ENC");
  // "odd" matches no entry, so the chooser fallback applies, while the fields of the other two
  // encoders stay as stored.
  EXPECT_EQ(model.Position(PanelControl::Combo1), 7);
  EXPECT_EQ(model.Options().L3encBitrate, "-br 112000");
  EXPECT_EQ(model.Options().TompgBitrate, "-B128");
  EXPECT_EQ(model.Options().BladeBitrate, "-192");
}

}  // namespace
}  // namespace corvelle
