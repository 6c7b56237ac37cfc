// The option panel: the arrangement per encoder and the two-way binding to its model.
#include "corvelle/OptionPanelFrame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "widgets/Twips.h"

namespace corvelle {
namespace {

// VisibleControls joins the names in this order, so the expected strings must keep it too: Check10
// and Check11 come last, after Combo11.
const char* const kNamedControls[] = {
    "Check1",  "Check2",  "Check3",  "Frame3",  "Frame5",  "Frame6",  "Frame7",
    "Frame8",  "Frame9",  "Frame13", "Frame14", "Option1", "Option2", "Option3",
    "Option4", "Combo1",  "Combo3",  "Combo4",  "Combo5",  "Combo6",  "Combo7",
    "Combo11", "Check10", "Check11"};

// Binds one panel to one model, and the tests work from either side: they click widgets and read
// the model's fragments, or change the model and read the widgets.
class OptionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    page_ = std::make_unique<QWidget>();
    page_->resize(400, 330);
    panel_ = new OptionPanelFrame(model_, page_.get());
    // A widget counts as visible only when its ancestors are shown as well, so without this
    // VisibleControls would return nothing.
    page_->show();
  }

  template <typename T = QWidget>
  T* Find(const char* name) const {
    return testing::FindNamed<T>(panel_, QString::fromLatin1(name));
  }

  // Arranges explicitly after setting the name, so the tests using it do not depend on the panel
  // noticing a new encoder by itself; ANewEncoderNameRearrangesThePanel covers that.
  void ArrangeFor(std::string_view encoderName) {
    model_.SetEncoderName(std::string(encoderName));
    panel_->Arrange();
  }

  QString VisibleControls() const {
    QStringList visible;
    for (const char* name : kNamedControls)
      if (Find(name)->isVisible()) visible << QString::fromLatin1(name);
    return visible.join(u' ');
  }

  QString Combo1Entries() const {
    auto* combo1 = Find<QComboBox>("Combo1");
    QStringList entries;
    for (int i = 0; i < combo1->count(); ++i) entries << combo1->itemText(i);
    return entries.join(u' ');
  }

  // A user's choice of a list entry, as the drop-down reports it.
  void Choose(const char* list, int position) {
    auto* combo = Find<QComboBox>(list);
    // Setting the index from code does not emit activated, which Qt keeps for the user's own
    // choice, so the signal is sent by hand. It goes out even if the position was already the
    // current one.
    combo->setCurrentIndex(position);
    emit combo->activated(position);
  }

  void Click(const char* button) { QTest::mouseClick(Find(button), Qt::LeftButton); }

  // Declared before page_, so it is destroyed after it. The page owns the panel as its Qt child,
  // and the panel still needs the model when it gives the change handler back.
  OptionPanelModel model_;
  std::unique_ptr<QWidget> page_;
  OptionPanelFrame* panel_ = nullptr;
};

TEST_F(OptionPanelTest, StartsAtTheDesignStateOnItsPage) {
  EXPECT_EQ(panel_->objectName(), "Frame2");
  EXPECT_EQ(panel_->geometry(), Twips::toPx(120, 2400, 5655, 1575));
  EXPECT_EQ(Combo1Entries(), "8 16 24 32 56 64 96 112 128 192 256");
  EXPECT_TRUE(Find<QAbstractButton>("Option1")->isChecked());
  EXPECT_TRUE(Find<QAbstractButton>("Option3")->isChecked());
  EXPECT_FALSE(Find<QAbstractButton>("Check1")->isChecked());
  // Position -1 means that no entry is chosen yet.
  EXPECT_EQ(Find<QComboBox>("Combo4")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>("Combo11")->itemText(0), "Highest !!");
  EXPECT_EQ(Find<QComboBox>("Combo11")->itemData(5).toInt(), 5);
  EXPECT_EQ(Find<QGroupBox>("Frame7")->title(), "Subbands in Stereo:");
  EXPECT_FALSE(Find<QComboBox>("Combo1")->isEditable());
}

TEST_F(OptionPanelTest, ArrangesEachEncoder) {
  const struct {
    std::string_view encoder;
    const char* visible;
    const char* frame3Caption;
    QRect frame3;
    const char* combo1Entries;
  } cases[] = {
      {"Fraunhofer L3ENC", "Check1 Check2 Check3 Frame3 Combo1", "Bitrate (kbit/s):",
       Twips::toPx(4200, 240, 1335, 975), "8 16 24 32 56 64 96 112 128 192 256"},
      {"Xing TOMPG",
       "Frame3 Frame5 Frame6 Frame7 Frame8 Frame9 Combo1 Combo3 Combo4 Combo5 Combo6 Combo7",
       "Bitrate / Ch. (kbit/s)", Twips::toPx(3840, 840, 1695, 615),
       "24 32 56 64 96 112 128 160"},
      {"Blade's MP3 Encoder",
       "Check2 Check3 Frame3 Frame13 Frame14 Option3 Option4 Combo1 Combo11 Check10 Check11",
       "Bitrate (kbit/s):", Twips::toPx(4240, 120, 1305, 650),
       "32 40 48 56 64 80 96 112 128 160 192 224 256 320"},
      // After BladeEnc: the list is only hidden, neither emptied nor refilled.
      {"Denial DWAV2MP3", "Check1 Check3 Frame3 Option1 Option2", "Bitrate (kbit/s):",
       Twips::toPx(3700, 220, 1840, 975), "32 40 48 56 64 80 96 112 128 160 192 224 256 320"},
      {"", "Check1 Check3 Frame3 Option1 Option2", "Bitrate (kbit/s):",
       Twips::toPx(3700, 220, 1840, 975), "32 40 48 56 64 80 96 112 128 160 192 224 256 320"},
  };
  // All cases run on the same panel, so each one also starts from what the previous one left.
  // Reordering the rows would change the expected Combo1 entries wherever an encoder hides that
  // list.
  for (const auto& c : cases) {
    ArrangeFor(c.encoder);
    const std::string encoder(c.encoder);
    EXPECT_EQ(VisibleControls(), c.visible) << encoder;
    EXPECT_EQ(Find<QGroupBox>("Frame3")->title(), c.frame3Caption) << encoder;
    EXPECT_EQ(Find("Frame3")->geometry(), c.frame3) << encoder;
    EXPECT_EQ(Combo1Entries(), c.combo1Entries) << encoder;
  }
}

TEST_F(OptionPanelTest, MovesTheListAndCheckBoxesAndKeepsPlacesWhereNoneIsGiven) {
  // This order matters: BladeEnc gives Check2 a place and a long caption of its own, and the later
  // steps check who keeps and who replaces them.
  ArrangeFor("Blade's MP3 Encoder");
  EXPECT_EQ(Find("Combo1")->geometry(), Twips::toPx(4440, 390, 855, 315));
  EXPECT_EQ(Find("Check2")->geometry(), Twips::toPx(120, 160, 2500, 600));
  EXPECT_EQ(Find("Check3")->geometry(), Twips::toPx(120, 1000, 2295, 255));

  // TOMPG moves no check box, and hides Check2 with the caption it had.
  ArrangeFor("Xing TOMPG");
  EXPECT_EQ(Find("Combo1")->geometry(), Twips::toPx(4200, 1080, 975, 315));
  EXPECT_EQ(Find("Check2")->geometry(), Twips::toPx(120, 160, 2500, 600));
  EXPECT_EQ(Find<QAbstractButton>("Check2")->text(),
            "CRC Checking (only needed when streaming the MP3 in Realtime over the Internet)");

  // L3ENC has to set the caption and the place of Check2 itself, or BladeEnc's would still show.
  ArrangeFor("Fraunhofer L3ENC");
  EXPECT_TRUE(Find("Check2")->isVisible());
  EXPECT_EQ(Find<QAbstractButton>("Check2")->text(), "CRC Checking");
  EXPECT_EQ(Find("Check2")->geometry(), Twips::toPx(720, 600, 1695, 255));
  EXPECT_EQ(Find("Combo1")->geometry(), Twips::toPx(4440, 600, 855, 315));

  // DWAV2MP3 leaves the hidden list where L3ENC put it.
  ArrangeFor("Denial DWAV2MP3");
  EXPECT_EQ(Find("Combo1")->geometry(), Twips::toPx(4440, 600, 855, 315));
}

TEST_F(OptionPanelTest, ClicksSetTheFragments) {
  // Some buttons appear twice because one click affects two fields: Check1 sets both -hq and -P2,
  // and Option4 sets -copy and empties the original tag.
  const struct {
    std::string_view encoder;
    const char* button;
    OptionField field;
    const char* fragment;
  } cases[] = {
      {"Denial DWAV2MP3", "Check1", &EncoderOptionSet::HighQuality, "-hq"},
      {"Denial DWAV2MP3", "Check1", &EncoderOptionSet::TompgModelPerFrame, "-P2"},
      {"Fraunhofer L3ENC", "Check2", &EncoderOptionSet::Crc, "-crc"},
      {"Blade's MP3 Encoder", "Check3", &EncoderOptionSet::Mono, "-mono"},
      {"Blade's MP3 Encoder", "Check10", &EncoderOptionSet::CopyrightTag, "-copyright"},
      {"Blade's MP3 Encoder", "Check11", &EncoderOptionSet::PrivateTag, "-private"},
      {"Blade's MP3 Encoder", "Option4", &EncoderOptionSet::CopyTag, "-copy"},
      {"Blade's MP3 Encoder", "Option4", &EncoderOptionSet::OriginalTag, ""},
      {"Denial DWAV2MP3", "Option2", &EncoderOptionSet::AcmGui, "-_acmgui"},
  };
  for (const auto& c : cases) {
    OptionPanelModel fresh;
    // Replacing the options resets the fragments but not the check boxes. Check1 is clicked in two
    // rows, so it is switched off by hand; otherwise the second click would clear it. Option4 also
    // appears twice but stays selected when clicked again.
    model_.SetOptions(fresh.Options());
    model_.SetOn(PanelControl::Check1, false);
    ArrangeFor(c.encoder);
    Click(c.button);
    EXPECT_EQ(model_.Options().*c.field, c.fragment) << c.button;
    EXPECT_TRUE(Find<QAbstractButton>(c.button)->isChecked()) << c.button;
  }
  // A second click clears a check box and its fragments.
  Click("Check11");
  EXPECT_EQ(model_.Options().PrivateTag, "");
  EXPECT_FALSE(Find<QAbstractButton>("Check11")->isChecked());
}

TEST_F(OptionPanelTest, OptionButtonsStayAPair) {
  ArrangeFor("Blade's MP3 Encoder");
  Click("Option4");
  EXPECT_FALSE(Find<QAbstractButton>("Option3")->isChecked());
  Click("Option3");
  EXPECT_FALSE(Find<QAbstractButton>("Option4")->isChecked());
  // Clicking the selected button leaves it selected.
  Click("Option3");
  EXPECT_TRUE(Find<QAbstractButton>("Option3")->isChecked());
  // The fragments are a pair like the buttons: selecting one writes its own and empties the other,
  // so the two never stand together here.
  EXPECT_EQ(model_.Options().OriginalTag, "-original");
  EXPECT_EQ(model_.Options().CopyTag, "");
}

TEST_F(OptionPanelTest, ListChoicesSetTheFragments) {
  ArrangeFor("Xing TOMPG");
  // Positions count from 0 in the list of the current encoder: in TOMPG's 24 32 56 64 96 112 128
  // 160, position 7 is 160.
  Choose("Combo1", 7);
  EXPECT_EQ(model_.Options().TompgBitrate, "-B160");
  Choose("Combo3", 2);
  // Not every choice yields an argument: position 2 of this list leaves the layer fragment empty.
  EXPECT_EQ(model_.Options().TompgLayer, "");
  Choose("Combo5", 1);
  EXPECT_EQ(model_.Options().TompgSubbands, "-N8");

  // Mode governs the subbands list; disabling it keeps the subbands fragment.
  Choose("Combo4", 1);
  EXPECT_EQ(model_.Options().TompgMode, "-M1");
  EXPECT_TRUE(Find("Combo5")->isEnabled());
  Choose("Combo4", 3);
  EXPECT_EQ(model_.Options().TompgMode, "-M3");
  EXPECT_FALSE(Find("Combo5")->isEnabled());
  EXPECT_EQ(model_.Options().TompgSubbands, "-N8");

  ArrangeFor("Blade's MP3 Encoder");
  Choose("Combo11", 0);
  // The fragment is not the entry's text, which reads "Highest !!".
  EXPECT_EQ(model_.Options().TaskPriority, "-prio=Highest");
  // Combo1 now holds BladeEnc's entries, where position 9 is 160. The same list writes to a
  // different field per encoder, so the TOMPG bitrate chosen earlier survives.
  Choose("Combo1", 9);
  EXPECT_EQ(model_.Options().BladeBitrate, "-160");
  EXPECT_EQ(model_.Options().TompgBitrate, "-B160");
}

TEST_F(OptionPanelTest, ChoosingTheSelectedEntryRunsItsHandlerAgain) {
  ArrangeFor("Fraunhofer L3ENC");
  Choose("Combo1", 2);
  // The marker can only vanish if the handler runs again. The index does not change on the second
  // choice, so a binding to index changes alone would leave it. Position 2 is 24 kbit/s, written
  // in bit/s as 24000.
  model_.SetField(&EncoderOptionSet::L3encBitrate, "stale");
  Choose("Combo1", 2);
  EXPECT_EQ(model_.Options().L3encBitrate, "-br 24000");
}

TEST_F(OptionPanelTest, MirrorsTheModelWithoutRunningHandlersTwice) {
  // Counts the model's changes as the panel passes them on. A widget that reported its mirrored
  // state back to the model would raise the count.
  QSignalSpy changes(panel_, &OptionPanelFrame::modelChanged);
  model_.SetOn(PanelControl::Check2, true);
  model_.SetOn(PanelControl::Option2, true);
  model_.SetPosition(PanelControl::Combo11, 2);
  model_.SetPosition(PanelControl::Combo4, 0);
  EXPECT_TRUE(Find<QAbstractButton>("Check2")->isChecked());
  EXPECT_TRUE(Find<QAbstractButton>("Option2")->isChecked());
  EXPECT_FALSE(Find<QAbstractButton>("Option1")->isChecked());
  EXPECT_EQ(Find<QComboBox>("Combo11")->currentIndex(), 2);
  EXPECT_FALSE(Find("Combo5")->isEnabled());
  // Four calls give four signals, although Option2 also switched Option1 off and Combo4 also
  // disabled Combo5.
  EXPECT_EQ(changes.count(), 4);

  // The model may leave both option buttons off; so do the widgets.
  model_.SetOn(PanelControl::Option2, false);
  EXPECT_FALSE(Find<QAbstractButton>("Option1")->isChecked());
  EXPECT_FALSE(Find<QAbstractButton>("Option2")->isChecked());

  ArrangeFor("Denial DWAV2MP3");
  // Drops the signals counted so far, so that only the click is measured.
  changes.clear();
  Click("Check3");
  EXPECT_EQ(changes.count(), 1);
  // The same Check3 gives -mono under BladeEnc; the fragment depends on the encoder in force.
  EXPECT_EQ(model_.Options().Downmix, "-dm");
}

TEST_F(OptionPanelTest, ANewEncoderNameRearrangesThePanel) {
  ArrangeFor("");
  // Arrange is not called here: the panel must follow the model's change on its own, including the
  // refilled bitrate list and its selected entry.
  model_.ChooseEncoder("Xing TOMPG");
  EXPECT_TRUE(Find("Frame5")->isVisible());
  EXPECT_EQ(Find<QGroupBox>("Frame3")->title(), "Bitrate / Ch. (kbit/s)");
  EXPECT_EQ(Find<QComboBox>("Combo1")->currentText(), "64");
}

TEST_F(OptionPanelTest, StartUpRestoreFallsBackToEntryEightForL3enc) {
  // 100 kbit/s is not among L3ENC's entries, so arranging finds nothing to select and the index
  // stays at -1.
  model_.SetField(&EncoderOptionSet::L3encBitrate, "-br 100000");
  ArrangeFor("Fraunhofer L3ENC");
  EXPECT_EQ(Find<QComboBox>("Combo1")->currentIndex(), -1);
  model_.RestoreBitrateSelection(BitrateRestoreVariant::Startup);
  // Entry eight counts from 0: 8 16 24 32 56 64 96 112 128 puts 128 there. The fallback also
  // replaces the stored fragment, so list and command line agree.
  EXPECT_EQ(Find<QComboBox>("Combo1")->currentText(), "128");
  EXPECT_EQ(model_.Options().L3encBitrate, "-br 128000");
}

TEST_F(OptionPanelTest, GivesTheModelItsPreviousHandlerBack) {
  OptionPanelModel model;
  int calls = 0;
  // Set before the panel exists, because the panel takes over onChanged when it is built and has
  // to call the handler it found there.
  model.onChanged = [&calls] { ++calls; };
  {
    // The inner block ends the panel's life while the model lives on. The handler is called once
    // during it, through the panel, and once after it, directly; a handler still pointing to the
    // destroyed panel would be called at the second change.
    OptionPanelFrame panel(model);
    model.SetOn(PanelControl::Check1, true);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(panel.control(PanelControl::Check1))->isChecked());
    EXPECT_EQ(calls, 1);
  }
  model.SetOn(PanelControl::Check1, false);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace corvelle
