// The main window: its start without and with settings, the save at close, tabs, switches, looks.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/Form1.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "corvelle/EncodingRunController.h"
#include "corvelle/Form2.h"
#include "corvelle/MainPictureBox.h"
#include "corvelle/SourcePage.h"
#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "platform/Fixtures.h"
#include "platform/ProcessGroup.h"
#include "support/WavFixture.h"
#include "widgets/DialogRecorder.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/Twips.h"
#include "widgets/WidgetFixtures.h"

#undef slots

namespace corvelle {
namespace {

namespace fs = std::filesystem;
using fixtures::FixtureFolder;
using fixtures::FixtureMounts;

std::string ReadText(const QString& path) { return testing::ReadFile(path.toStdString()); }

void WriteText(const QString& path, const std::string& text) {
  testing::WriteFile(path.toStdString(), text);
}

// The whole file Corvelle writes at its close, in the saving order; %HOME% and %ENCODER% stand
// for the fixture's folders and executable.
std::string Expand(std::string text, const QString& home, const QString& encoder) {
  // The search begins again at the front after each replacement, so a value must not contain its
  // own token, or the loop would not end. One token can stand several times: %HOME% fills both
  // Savepath and Readpath in the text below.
  for (const auto& [token, value] :
       {std::pair<std::string, QString>{"%HOME%", home}, {"%ENCODER%", encoder}}) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token))
      text.replace(at, token.size(), value.toStdString());
  }
  return text;
}

// Compared with the saved file as one whole string, so a new key, another default or a changed
// order of sections has to be entered here as well. L3encpath=false is what a close stores while
// no encoder has been chosen.
constexpr const char* kSavedWithoutSettings =
    "[Options]\nCRC=\nHQ=\nBitrate=-br 112000\nDownmix=\nSavepath=%HOME%\nL3encpath=false\n"
    "Encoder=\nReadpath=%HOME%\nOnly_Add_16Bit_Files=False\nRun_Encoder_Minimized=True\n"
    "LastGenre=12\nREMEMBER_LAST_ID3SETTINGS=False\n"
    "[TOMPG_Options]\nMode=\nBitrate=-B64\nLayer=\nSubbands=\nModelPerFrame=\nAlgorithm=\n"
    "[DWAV2MP3_Options]\nAcmGui=\n"
    "[GUI]\nEffect_On_Start_And_Shutdown=True\nColor_Mode=True\n"
    "[BladeEnc_Options]\nBitrate=-128\nCRC=\nMono=\nPrivate_TAG=\nCopyright_TAG=\n"
    "Original_TAG=-original\nCopy_TAG=\nTaskPriority=-prio=Idle\n"
    "[MP3_Rename]\nID3Tag0=0\nID3Tag1=0\nID3Tag2=0\nID3Tag3=0\nID3Tag4=0\nID3Tag5=0\n"
    "ActiveTag0=0\nActiveTag1=0\nActiveTag2=0\nActiveTag3=0\nActiveTag4=0\nActiveTag5=0\n"
    "1stSeparator=0\n2ndSeparator=0\n[Encoding_Run]\nParallel_Jobs=0\n";

// A file every key of which holds a value other than its default, in canonical form, so that a
// start and a close give it back unchanged. TOMPG is selected; "-hq" would set the model
// "-P2", the stored "-P1" must win.
constexpr const char* kFullSettings =
    "[Options]\nCRC=-crc\nHQ=-hq\nBitrate=-br 256000\nDownmix=-dm\nSavepath=%HOME%/out\n"
    "L3encpath=%ENCODER%\nEncoder=Xing TOMPG\nReadpath=%HOME%/wav\nOnly_Add_16Bit_Files=True\n"
    "Run_Encoder_Minimized=False\nLastGenre=17\nREMEMBER_LAST_ID3SETTINGS=True\n"
    "[TOMPG_Options]\nMode=-M1\nBitrate=-B128\nLayer=-L2\nSubbands=-N8\nModelPerFrame=-P1\n"
    "Algorithm=-A2\n"
    "[DWAV2MP3_Options]\nAcmGui=-_acmgui\n"
    "[GUI]\nEffect_On_Start_And_Shutdown=False\nColor_Mode=False\n"
    "[BladeEnc_Options]\nBitrate=-320\nCRC=-crc\nMono=-mono\nPrivate_TAG=-private\n"
    "Copyright_TAG=-copyright\nOriginal_TAG=\nCopy_TAG=-copy\nTaskPriority=-prio=Higher\n"
    "[MP3_Rename]\nID3Tag0=1\nID3Tag1=0\nID3Tag2=5\nID3Tag3=0\nID3Tag4=0\nID3Tag5=3\n"
    "ActiveTag0=1\nActiveTag1=0\nActiveTag2=1\nActiveTag3=0\nActiveTag4=0\nActiveTag5=1\n"
    "1stSeparator=3\n2ndSeparator=4\n[Encoding_Run]\nParallel_Jobs=3\n";

// Runs the real window against a home and a configuration folder of the test's own. A test writes
// its settings first and calls Start after that, because the load reads the file once; it then
// works the controls by their names and compares the controls, State() and the saved text. Message
// boxes end up in recorder_, where a test can count them.
class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    home_ = folder_.makeFolder(QStringLiteral("home"));
    folder_.makeFolder(QStringLiteral("config"));
    folder_.makeFolder(QStringLiteral("encoders"));
    // The file is called tompg, yet several tests store another encoder's name beside its path.
    // There the Encoder key decides which encoder the window works with, not the file's name.
    encoder_ = folder_.makeExecutable(QStringLiteral("encoders/tompg"));
  }

  // Objects given to deleteLater go when their event is delivered, and no event loop runs between
  // tests. Sending that event by hand keeps a chooser of this test from living on into the next
  // one.
  void TearDown() override {
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString SettingsPath() const { return folder_.path(QStringLiteral("config/corvelle.ini")); }

  // Has to come before Start. The text may hold %HOME% and %ENCODER%, whose values exist once
  // SetUp has made the folders.
  void WriteSettings(const char* text) {
    WriteText(SettingsPath(), Expand(text, home_, encoder_));
  }

  void Start() {
    // The new window is built before the old one is released, so a test that starts more than once
    // resets form_ first. Otherwise two windows would be alive for a moment.
    form_ = std::make_unique<Form1>();
    form_->Form_Load();
  }

  // The default type is enough for questions of place, colour and visibility; name a widget class
  // to reach its own methods. The second overload lets tests pass plain literals.
  template <typename T = QWidget>
  T* Find(const QString& name) const {
    return testing::FindNamed<T>(form_.get(), name);
  }
  template <typename T = QWidget>
  T* Find(const char* name) const {
    return Find<T>(QString::fromLatin1(name));
  }

  bool Checked(const char* name) const { return Find<QAbstractButton>(name)->isChecked(); }
  int Position(const QString& name) const { return Find<QComboBox>(name)->currentIndex(); }
  QString Shown(const char* name) const { return Find<QComboBox>(name)->currentText(); }
  // Shown within the window, whether or not the window itself is on screen.
  // Shown on its page, whether or not the page is in front and the window on screen.
  bool Shows(const char* name) const { return Find(name)->isVisibleTo(Find("Frame2")); }
  // Asks about the chain from the control up to Frame2 and no further, so the closed Encode tab,
  // which disables its whole page, does not make the answer false. It suits controls inside
  // Frame2.
  bool Enabled(const char* name) const { return Find(name)->isEnabledTo(Find("Frame2")); }
  // What a user can reach once files are in the list and a run has ended.
  void EnableAllTabs() const {
    // A closed tab disables its page, and click() does nothing on a disabled button. Tests that
    // press buttons on tabs 1 to 3 without a run or a filled list therefore call this first.
    for (int tab = 0; tab < Tabs()->count(); ++tab) Tabs()->setTabEnabled(tab, true);
  }
  QTabWidget* Tabs() const { return Find<QTabWidget>("SSTab1"); }

  // Stands before the two environment members because their initialisers ask it for paths, and
  // members are built in the order of declaration. form_ stands last, so it is destroyed first,
  // while the folders, the environment and the recorder still exist.
  FixtureFolder folder_;
  // Starts with an empty list of mounts. A test that needs drives makes a FixtureMounts of its
  // own, which lasts until that test's body ends.
  FixtureMounts mounts_{{}};
  QString home_;
  QString encoder_;
  // Leads the window to the config folder in which SettingsPath() expects corvelle.ini. The two
  // paths must stay in step, or the tests would write one file and the window read another.
  testing::ScopedEnv configHome_{"XDG_CONFIG_HOME",
                                 qPrintable(folder_.path(QStringLiteral("config")))};
  testing::ScopedEnv homeEnv_{"HOME", qPrintable(folder_.path(QStringLiteral("home")))};
  DialogRecorder recorder_;
  // Declared after recorder_, to which it refers, so it is also taken down before it.
  ScopedDialogs dialogs_{recorder_};
  std::unique_ptr<Form1> form_;
};

// No settings file exists here, and that is what makes the start a first run: the main window is
// minimised, the chooser is open and the controls show their defaults. The values checked below
// are the same ones that kSavedWithoutSettings expects in the file after a close.
TEST_F(Form1Test, WithoutSettingsItIsAFirstRunStart) {
  Start();
  EXPECT_TRUE(form_->FirstRun());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->isMinimized());
  ASSERT_NE(form_->Chooser(), nullptr);
  EXPECT_TRUE(form_->Chooser()->isVisible());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Corvelle 0.99 Build 102"));

  // Only the source tab and the About tab can be chosen; the source tab is in front.
  for (int tab = 0; tab < 5; ++tab)
    EXPECT_EQ(Tabs()->isTabEnabled(tab), tab == 0 || tab == 4) << tab;
  EXPECT_EQ(Tabs()->currentIndex(), 0);

  // The panel as for DWAV2MP3, with no encoder named.
  EXPECT_EQ(Find<QLineEdit>("Text1")->text(), QString());
  EXPECT_TRUE(Find<QLineEdit>("Text1")->isReadOnly());
  EXPECT_TRUE(Shows("Option1"));
  EXPECT_TRUE(Shows("Check1"));
  EXPECT_FALSE(Shows("Combo1"));
  EXPECT_FALSE(Shows("Check2"));
  EXPECT_FALSE(Shows("Frame14"));
  EXPECT_FALSE(Enabled("Combo5"));

  // Both folder lists on the home folder, the stand-in for drive C.
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), home_);
  EXPECT_EQ(Find<FolderList>("Dir2")->path(), home_);
  EXPECT_EQ(form_->State().OutputFolder, home_.toStdString());

  for (const char* box : {"Text2", "Text3", "Text4", "Text5", "Text6"}) {
    EXPECT_TRUE(Find<QLineEdit>(box)->isReadOnly()) << box;
    EXPECT_TRUE(Find<QLineEdit>(box)->text().isEmpty()) << box;
  }
  // Has to be read before Timer1 ticks, because its tick switches slot 0 on. Letting events run
  // between Start and this loop would make the check of Check4_0 depend on timing.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Position(QStringLiteral("Combo8_%1").arg(k)), 0) << k;
    EXPECT_FALSE(Find<QAbstractButton>(QStringLiteral("Check4_%1").arg(k))->isChecked()) << k;
  }
  EXPECT_EQ(Position(QStringLiteral("Combo9")), 0);
  EXPECT_EQ(Position(QStringLiteral("Combo10")), 0);
  EXPECT_EQ(Shown("Combo2"), QStringLiteral("Other"));
  // The genre number is kept as the entry's data, so it is read from there and not from the
  // position in the list. The 12 is the LastGenre=12 that a close without settings writes.
  EXPECT_EQ(Find<QComboBox>("Combo2")->currentData().toInt(), 12);

  EXPECT_TRUE(Checked("Check5"));
  EXPECT_TRUE(Checked("Check9"));
  EXPECT_TRUE(Checked("Check7"));
  EXPECT_FALSE(Checked("Check6"));
  EXPECT_FALSE(Checked("Check8"));
  // Colour mode is on by default, and on the picture boxes it shows as a gradient; with the mode
  // off the gradient is gone.
  EXPECT_TRUE(Find<PictureBox>("Picture4")->gradient().has_value());

  auto* timer1 = Find<QTimer>("Timer1");
  auto* timer2 = Find<QTimer>("Timer2");
  EXPECT_TRUE(timer1->isActive());
  EXPECT_EQ(timer1->interval(), 100);
  EXPECT_TRUE(timer2->isActive());
  EXPECT_EQ(timer2->interval(), 50);
  EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(Form1Test, ClosingWritesEveryKeyOnceAndClosesTheChooser) {
  Start();
  // A QPointer turns null when its object is deleted, so the check after the close can tell that
  // the chooser is gone without touching freed memory.
  QPointer<Form2> chooser = form_->Chooser();
  ASSERT_FALSE(chooser.isNull());
  EXPECT_FALSE(QFile::exists(SettingsPath()));  // nothing is written before the close

  form_->close();
  // The chooser is deleted by a posted event. Without this line it would still exist when the
  // QPointer is checked, though the window has closed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ReadText(SettingsPath()), Expand(kSavedWithoutSettings, home_, encoder_));
  EXPECT_TRUE(chooser.isNull());
  EXPECT_FALSE(form_->isVisible());
  // The closed window still exists here, as form_ holds it, so its timers can be looked up. A
  // timer left running would go on ticking into a window that has already saved.
  EXPECT_FALSE(Find<QTimer>("Timer1")->isActive());
  EXPECT_FALSE(Find<QTimer>("Timer2")->isActive());

  // Once per run: a second close and the end of the window leave the file alone.
  WriteText(SettingsPath(), "[Options]\nL3encpath=kept\n");
  // The file now holds a text that no save would produce, so another save would show as a
  // difference. close() tries the repeated close and reset() the destructor.
  form_->close();
  form_.reset();
  EXPECT_EQ(ReadText(SettingsPath()), "[Options]\nL3encpath=kept\n");
}

// Checks both directions of the settings: first that each stored key reaches its control, then
// that the close writes the same text again. A key that is read but not saved, or saved in another
// form, fails at the end even when the window looked right.
TEST_F(Form1Test, AFullSettingsFileRestoresEveryControlAndComesBackUnchanged) {
  // The stored Readpath and Savepath name these two folders, so they have to exist before the
  // load.
  folder_.makeFolder(QStringLiteral("home/wav"));
  folder_.makeFolder(QStringLiteral("home/out"));
  WriteSettings(kFullSettings);
  Start();

  EXPECT_FALSE(form_->FirstRun());
  EXPECT_EQ(form_->Chooser(), nullptr);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(form_->isMinimized());
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), home_ + QStringLiteral("/wav"));
  EXPECT_EQ(Find<FolderList>("Dir2")->path(), home_ + QStringLiteral("/out"));

  // The panel was arranged for TOMPG before its bitrate key chose an entry of Combo1.
  EXPECT_EQ(Find<QLineEdit>("Text1")->text(), QStringLiteral("Xing TOMPG"));
  EXPECT_TRUE(Shows("Frame5"));
  EXPECT_FALSE(Shows("Check1"));
  EXPECT_EQ(Find<QComboBox>("Combo1")->count(), 8);
  EXPECT_EQ(Shown("Combo1"), QStringLiteral("128"));
  // The stored model wins over the one "-hq" set; the BladeEnc keys decided the shared boxes.
  EXPECT_TRUE(Checked("Check1"));
  EXPECT_EQ(Shown("Combo7"), QStringLiteral("1"));
  EXPECT_TRUE(Checked("Check2"));
  EXPECT_TRUE(Checked("Check3"));
  EXPECT_EQ(Shown("Combo4"), QStringLiteral("Joint Stereo"));
  // Combo5 is disabled on a start without settings. Here the stored mode shows as Joint Stereo,
  // and the box is enabled and takes its entry from Subbands=-N8.
  EXPECT_TRUE(Enabled("Combo5"));
  EXPECT_EQ(Shown("Combo5"), QStringLiteral("8"));
  EXPECT_EQ(Shown("Combo3"), QStringLiteral("II"));
  EXPECT_EQ(Shown("Combo6"), QStringLiteral("MPEG-2"));
  // The entry's text and the stored fragment differ: "Higher !" in the list belongs to
  // -prio=Higher in the file. In the same way "II" belongs to -L2 and "MPEG-2" to -A2.
  EXPECT_EQ(Shown("Combo11"), QStringLiteral("Higher !"));
  EXPECT_TRUE(Checked("Option2"));
  EXPECT_TRUE(Checked("Option4"));
  EXPECT_FALSE(Checked("Option3"));
  EXPECT_TRUE(Checked("Check10"));
  EXPECT_TRUE(Checked("Check11"));

  EXPECT_FALSE(Checked("Check5"));
  EXPECT_FALSE(Checked("Check9"));
  EXPECT_TRUE(Checked("Check6"));
  EXPECT_FALSE(Checked("Check7"));
  EXPECT_TRUE(Checked("Check8"));
  EXPECT_EQ(Find<QComboBox>("Combo2")->currentData().toInt(), 17);

  // These repeat the ID3Tag and ActiveTag keys of kFullSettings. The values are uneven on purpose,
  // so a slot that took its neighbour's value would not match.
  const int fields[] = {1, 0, 5, 0, 0, 3};
  const bool active[] = {true, false, true, false, false, true};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Position(QStringLiteral("Combo8_%1").arg(k)), fields[k]) << k;
    EXPECT_EQ(Find<QAbstractButton>(QStringLiteral("Check4_%1").arg(k))->isChecked(), active[k])
        << k;
  }
  EXPECT_EQ(Shown("Combo9"), QStringLiteral(". (dot)"));
  EXPECT_EQ(Shown("Combo10"), QStringLiteral("space"));

  // Colour mode off, applied after the boxes had their states.
  for (const char* picture : {"Picture1", "Picture4", "Picture5", "Picture6", "Picture7"})
    EXPECT_FALSE(Find<PictureBox>(picture)->gradient().has_value()) << picture;
  EXPECT_TRUE(recorder_.boxes().empty());

  form_->close();
  // Looks at what the window keeps, after the checks above looked at what it shows. Every value in
  // the file differs from its default, so a key replaced by its default cannot pass unnoticed.
  EXPECT_EQ(ReadText(SettingsPath()), Expand(kFullSettings, home_, encoder_));
}

// The four places where the order of the load decides what a start shows: the panel is arranged
// before the bitrate keys, HQ comes before ModelPerFrame, the BladeEnc keys CRC and Mono come
// after Options CRC and Downmix, colour mode comes after every box.
TEST_F(Form1Test, TheLoadOrderDecidesWhereKeysMeet) {
  // One row is one start with its own settings file. It names the control to look at, the entry or
  // mark expected there, and the option field with the fragment that must stand behind it.
  struct Case {
    const char* settings;
    const char* control;
    QString shown;  // the entry shown, or "checked" / "cleared" for a box
    OptionField field;
    const char* fragment;
  };
  // Each file goes on from "[Options]" and the executable's key.
  const Case cases[] = {
      {"Encoder=Fraunhofer L3ENC\nBitrate=-br 256000\n", "Combo1", "256",
       &EncoderOptionSet::L3encBitrate, "-br 256000"},
      // The start-up fallback for L3ENC is "128"; the chooser's is "112".
      {"Encoder=Fraunhofer L3ENC\nBitrate=-br 100000\n", "Combo1", "128",
       &EncoderOptionSet::L3encBitrate, "-br 128000"},
      {"Encoder=Blade's MP3 Encoder\n[BladeEnc_Options]\nBitrate=-256\n", "Combo1", "256",
       &EncoderOptionSet::BladeBitrate, "-256"},
      {"HQ=-hq\n[TOMPG_Options]\nModelPerFrame=-P1\n", "Combo7", "1",
       &EncoderOptionSet::TompgModelPerFrame, "-P1"},
      {"HQ=-hq\n[TOMPG_Options]\nModelPerFrame=-P1\n", "Check1", "checked",
       &EncoderOptionSet::HighQuality, "-hq"},
      {"CRC=-crc\n[BladeEnc_Options]\nCRC=\n", "Check2", "cleared", &EncoderOptionSet::Crc, ""},
      {"CRC=\n[BladeEnc_Options]\nCRC=-crc\n", "Check2", "checked", &EncoderOptionSet::Crc,
       "-crc"},
      {"Downmix=-dm\n[BladeEnc_Options]\nMono=\n", "Check3", "cleared",
       &EncoderOptionSet::Downmix, ""},
      {"Downmix=\n[BladeEnc_Options]\nMono=-mono\n", "Check3", "checked",
       &EncoderOptionSet::Downmix, "-dm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The executable's path is part of every file because a start without one would be a first
    // run, which the assertion below rules out. The row's text follows directly, so its first keys
    // still belong to [Options].
    WriteSettings((std::string("[Options]\nL3encpath=%ENCODER%\n") + c.settings).c_str());
    Start();
    ASSERT_FALSE(form_->FirstRun());
    // The control's class decides how it is read: a combo box by its current entry, anything else
    // as a button by its mark.
    if (auto* list = qobject_cast<QComboBox*>(Find(c.control))) {
      EXPECT_EQ(list->currentText(), c.shown);
    } else {
      EXPECT_EQ(Checked(c.control) ? "checked" : "cleared", c.shown);
    }
    // The display alone would not be enough, because shared boxes translate what they read.
    // Mono=-mono ticks Check3, but the fragment kept is "-dm", the form the Downmix key uses.
    // CRC=-crc followed by an empty BladeEnc CRC ends with an empty fragment, as the later key
    // wins.
    EXPECT_EQ(form_->State().optionPanel.Options().*c.field, c.fragment);
    // Releases the window before the next Start builds another one, and lets the next row's file
    // be read by a fresh window.
    form_.reset();
  }

  // Colour mode over the boxes' own colours, whichever way it is stored.
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (const char* colourMode : {"True", "False"}) {
    SCOPED_TRACE(colourMode);
    WriteSettings((std::string("[Options]\nL3encpath=%ENCODER%\nOnly_Add_16Bit_Files=True\n"
                               "[GUI]\nColor_Mode=") + colourMode + "\n").c_str());
    Start();
    const bool on = std::string(colourMode) == "True";
    QWidget* check6 = Find("Check6");
    EXPECT_TRUE(Checked("Check6"));
    // Check6 is ticked in both rounds, so its colour depends on the colour mode alone. If the tick
    // were handled after the mode had been applied, the purple could come back in the round with
    // the mode off.
    EXPECT_EQ(check6->palette().color(check6->backgroundRole()),
              on ? QColor(128, 0, 128) : face);
    EXPECT_EQ(Find<PictureBox>("Picture4")->gradient().has_value(), on);
    form_.reset();
  }
}

TEST_F(Form1Test, StartFoldersOnAVolumeWithAClosedRootLoadWithoutABox) {
  const QString volume = folder_.makeFolder(QStringLiteral("volume"));
  const QString wav = folder_.makeFolder(QStringLiteral("volume/wav"));
  const QString out = folder_.makeFolder(QStringLiteral("volume/out"));
  // Makes the volume count as a drive, in place of the fixture's empty list, so that Drive1 and
  // Drive2 have something to select.
  FixtureMounts mounts({volume});
  WriteText(SettingsPath(), "[Options]\nL3encpath=" + encoder_.toStdString() + "\nReadpath=" +
                                wav.toStdString() + "\nSavepath=" + out.toStdString() + "\n");
  // Comes after the folders are made, because the root of the volume is closed from here on. The
  // folders below it are what the start has to open, not the root itself.
  fixtures::ClosedRoot closed(folder_, volume);
  // Some accounts, such as root, pass over file modes. The root would then still be open and the
  // test would prove nothing, so it is skipped instead of passing.
  if (!closed.active()) GTEST_SKIP() << "file modes cannot be made to bind here";
  Start();
  EXPECT_TRUE(recorder_.boxes().empty());
  // Each drive list shows the drive of the folder its folder list shows.
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), wav);
  EXPECT_EQ(Find<DriveList>("Drive1")->drive(), volume);
  EXPECT_EQ(Find<FolderList>("Dir2")->path(), out);
  EXPECT_EQ(Find<DriveList>("Drive2")->drive(), volume);
  // The refresh (its tick ticks the first rename slot) keeps the output folder where it is.
  auto* slot0 = Find<QAbstractButton>("Check4_0");
  // Waits for a visible effect of the tick and not for a fixed time. The limit of 5000 ms is far
  // above the timer's 100 ms, to leave room on a slow machine.
  ASSERT_TRUE(QTest::qWaitFor([slot0] { return slot0->isChecked(); }, 5000));
  EXPECT_EQ(Find<FolderList>("Dir2")->path(), out);
  EXPECT_EQ(form_->State().OutputFolder, out.toStdString());
  EXPECT_TRUE(recorder_.boxes().empty());
  // closed and mounts are locals and end with this body, while TearDown runs later. Without the
  // reset the window would still show the volume when they are undone.
  form_.reset();
}

TEST_F(Form1Test, StoredFoldersThatNameFilesFallBackToTheHomeFolder) {
  // One existing file serves both keys. The path can be found, so what makes the load refuse it is
  // that it is not a folder.
  const QString file = folder_.makeFile(QStringLiteral("home/notes.txt"));
  WriteText(SettingsPath(), "[Options]\nL3encpath=" + encoder_.toStdString() + "\nReadpath=" +
                                file.toStdString() + "\nSavepath=" + file.toStdString() + "\n");
  Start();
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), home_);
  EXPECT_EQ(form_->State().SourceFolder, home_.toStdString());
  EXPECT_EQ(Find<FolderList>("Dir2")->path(), home_);
  EXPECT_EQ(form_->State().OutputFolder, home_.toStdString());
}

TEST_F(Form1Test, FoldersLongerThan254CharactersKeepTheirWholePaths) {
  // Each turn of the loop below adds a slash and 40 letters, 41 characters, until the whole path
  // is longer than 300. The single names stay short because file systems limit a name much more
  // tightly than a path.
  QString deep = QStringLiteral("deep");
  while (folder_.path(deep).size() <= 300) deep += QStringLiteral("/") + QString(40, u'd');
  const QString wav = folder_.makeFolder(deep + QStringLiteral("/wav"));
  const QString out = folder_.makeFolder(deep + QStringLiteral("/out"));
  const QString encoder = folder_.makeExecutable(deep + QStringLiteral("/tompg"));
  WriteText(SettingsPath(), "[Options]\nL3encpath=" + encoder.toStdString() + "\nReadpath=" +
                                wav.toStdString() + "\nSavepath=" + out.toStdString() + "\n");
  Start();
  EXPECT_FALSE(form_->FirstRun());
  EXPECT_EQ(form_->State().EncoderPath, encoder.toStdString());
  EXPECT_EQ(Find<FolderList>("Dir1")->path(), wav);
  EXPECT_EQ(Find<FolderList>("Dir2")->path(), out);
  form_->close();
  // Each path is looked for with the "=" before it and the line end behind it, so a path cut short
  // at either end would not be found.
  const std::string saved = ReadText(SettingsPath());
  for (const QString& path : {encoder, wav, out})
    EXPECT_NE(saved.find("=" + path.toStdString() + "\n"), std::string::npos) << saved;
}

TEST_F(Form1Test, TheOpenedYellowOnNavyListsKeepTheirColours) {
  // Drive lists of a few entries: the selected one alone would be all highlight.
  FixtureMounts mounts({folder_.makeFolder(QStringLiteral("usb")),
                        folder_.makeFolder(QStringLiteral("cd")),
                        folder_.makeFolder(QStringLiteral("disk"))});
  Start();
  EnableAllTabs();
  for (const char* name : {"Combo8_0", "Combo8_5", "Combo9", "Combo10", "Drive1", "Drive2",
                           "Combo11"}) {
    SCOPED_TRACE(name);
    auto* list = Find<QComboBox>(name);
    list->showPopup();
    QAbstractItemView* view = list->view();
    // A list that did not open would give a picture of nothing useful, and the pixel counts would
    // then fail for a misleading reason.
    ASSERT_TRUE(view->isVisible());
    // Most of the opened list is its ground; the rest is text and the highlighted entry.
    const QImage shown = view->viewport()->grab().toImage();
    int navy = 0;
    int yellow = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        // The ground is one flat colour and can be compared exactly. The letters have smoothed
        // edges that mix yellow with navy, so yellow is taken as a range: strong red and green,
        // little blue.
        if (pixel == QColor(0, 0, 128)) ++navy;
        if (pixel.red() > 160 && pixel.green() > 160 && pixel.blue() < 100) ++yellow;
      }
    }
    // A third is a low bar that leaves room for text and the highlighted entry. In a view of 90 by
    // 60 pixels, 5400 in all, more than 1800 have to be navy.
    EXPECT_GT(navy, shown.width() * shown.height() / 3);
    EXPECT_GT(yellow, 0);
    // Closed before the next list opens, since an open popup takes the input and could cover the
    // next one.
    list->hidePopup();
  }
}

TEST_F(Form1Test, Timer1StopsWhileANewFolderNameIsTyped) {
  Start();
  EnableAllTabs();
  Tabs()->setCurrentIndex(1);
  auto* timer1 = Find<QTimer>("Timer1");
  ASSERT_TRUE(timer1->isActive());
  // Command15 opens the box for the name and Command16 leaves it again. Timer1 has to rest in
  // between, because its tick refreshes the output page on which the name is being typed.
  Find<QAbstractButton>("Command15")->click();
  EXPECT_FALSE(timer1->isActive());
  Find<QAbstractButton>("Command16")->click();
  EXPECT_TRUE(timer1->isActive());
  // The interval is checked besides the running state, since an encoding run sets the same timer
  // to another interval and a restart must come back to 100 ms.
  EXPECT_EQ(timer1->interval(), 100);
}

TEST_F(Form1Test, TabsFollowTheEncodingList) {
  Start();
  SourcePage* source = form_->sourcePage();
  // The signal is sent by hand with a count of 2, so this tests the window's answer to it without
  // adding real files. A filled list opens the Encode tab alone; tabs 2 and 3 wait for a run.
  emit source->encodingListChanged(2);
  EXPECT_TRUE(Tabs()->isTabEnabled(1));
  EXPECT_FALSE(Tabs()->isTabEnabled(2));
  EXPECT_FALSE(Tabs()->isTabEnabled(3));

  // A finished run has opened the MP3 tabs; an emptied list closes all three again.
  Tabs()->setTabEnabled(2, true);
  Tabs()->setTabEnabled(3, true);
  // Both MP3 tabs were opened by hand just above, so the loop below proves that the window closes
  // them and not that they were closed all along.
  emit source->encodingListChanged(0);
  for (int tab = 1; tab <= 3; ++tab) EXPECT_FALSE(Tabs()->isTabEnabled(tab)) << tab;
  EXPECT_TRUE(Tabs()->isTabEnabled(0));
  EXPECT_TRUE(Tabs()->isTabEnabled(4));
}

TEST_F(Form1Test, Timer1ShowsTheFreeSpaceAndKeepsOneRenameSlotActive) {
  Start();
  auto* slot0 = Find<QAbstractButton>("Check4_0");
  ASSERT_FALSE(slot0->isChecked());
  // The slot is off after the load and nobody clicks it here, so the tick must come from Timer1.
  // qWaitFor lets events run while it waits; a plain sleep would keep the timer from firing.
  EXPECT_TRUE(QTest::qWaitFor([slot0] { return slot0->isChecked(); }, 5000));
  EXPECT_TRUE(form_->State().renamePattern.Slots()[0].active);
  EXPECT_EQ(Find<QLineEdit>("Text8")->text(), QStringLiteral("The_-_Title.mp3"));
  // Two endings are accepted because the text depends on the free space of the disk on which the
  // test runs.
  EXPECT_TRUE(Find<QLabel>("Label8")->text().endsWith(QStringLiteral(" MB")) ||
              Find<QLabel>("Label8")->text().endsWith(QStringLiteral("(Warning!)")));
}

TEST_F(Form1Test, SwitchBoxesSetTheirSwitchesAndAreSaved) {
  Start();
  EnableAllTabs();
  struct Case {
    const char* box;
    // A pointer to a member lets each row name its switch in CorvelleState, so a box wired to its
    // neighbour's switch fails on its own row.
    SwitchBox CorvelleState::*switchBox;
    const char* key;
  };
  const Case cases[] = {
      {"Check5", &CorvelleState::EffectsOnStartShutdown, "Effect_On_Start_And_Shutdown"},
      {"Check6", &CorvelleState::OnlyAdd16Bit, "Only_Add_16Bit_Files"},
      {"Check7", &CorvelleState::RunMinimized, "Run_Encoder_Minimized"},
      {"Check8", &CorvelleState::LockId3Items, "REMEMBER_LAST_ID3SETTINGS"},
      {"Check9", &CorvelleState::ColorMode, "Color_Mode"},
  };
  for (const Case& c : cases) {
    auto* box = Find<QAbstractButton>(c.box);
    const bool before = box->isChecked();
    box->click();
    EXPECT_EQ((form_->State().*c.switchBox).Text(), before ? "False" : "True") << c.box;
    // Three clicks in all: the first flips the switch, the second puts it back, the third flips it
    // again. Each box therefore ends opposite to its start, and the saved keys below are the
    // opposites of the defaults, such as Color_Mode=False.
    box->click();
    box->click();
    EXPECT_EQ((form_->State().*c.switchBox).Checked(), !before) << c.box;
  }
  form_->close();
  const std::string saved = ReadText(SettingsPath());
  for (const char* expected :
       {"Effect_On_Start_And_Shutdown=False\n", "Only_Add_16Bit_Files=True\n",
        "Run_Encoder_Minimized=False\n", "REMEMBER_LAST_ID3SETTINGS=True\n", "Color_Mode=False\n"})
    EXPECT_NE(saved.find(expected), std::string::npos) << expected;
}

// Controls are found by their names: a name names one control of the window.
TEST_F(Form1Test, EveryControlNameIsUsedOnce) {
  Start();
  QStringList names;
  for (const QWidget* widget : form_->findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    // Qt gives names beginning with "qt_" to the inner parts of its own widgets, and these may
    // repeat. Unnamed widgets are left out too, as all of them share the empty name.
    if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) names << name;
  }
  // Sorting puts equal names side by side, so comparing each name with the one before it finds
  // every repetition.
  names.sort();
  for (qsizetype i = 1; i < names.size(); ++i)
    EXPECT_NE(names[i - 1], names[i]) << names[i].toStdString();
}

TEST_F(Form1Test, TheParallelJobsBoxSetsItsKeyAndSitsBelowTheAboutText) {
  Start();
  auto* spin = Find<QSpinBox>("Spin1");
  EXPECT_EQ(spin->value(), 0);
  // The value 0 is shown as words, not as a number; it is also what Parallel_Jobs=0 stores when
  // the box is left alone.
  EXPECT_EQ(spin->text(), QStringLiteral("every core"));
  // It and its caption lie in Picture1 below the about text, touching no other control.
  QWidget* picture1 = Find("Picture1");
  const QRect text7 = Find("Text7")->geometry();
  for (QWidget* added : {static_cast<QWidget*>(spin), Find("Label15")}) {
    // geometry() is measured from the parent's corner, so the places compared below mean something
    // because the controls lie in the same picture box.
    EXPECT_EQ(added->parentWidget(), picture1);
    EXPECT_GT(added->geometry().top(), text7.bottom());
    EXPECT_TRUE(picture1->rect().contains(added->geometry()));
  }
  EXPECT_FALSE(Find("Label15")->geometry().intersects(spin->geometry()));
  EXPECT_EQ(Find("Label15")->palette().color(QPalette::Window), QColor(255, 255, 0));
  // Turns colour mode off, which is on after a start without settings. The caption has to follow
  // the mode like the older controls: yellow before the click, the plain button colour after it.
  Find<QAbstractButton>("Check9")->click();
  EXPECT_EQ(Find("Label15")->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Button));

  spin->setValue(4);
  EXPECT_EQ(form_->State().ParallelJobs, 4);
  form_->close();
  // The section's header and the key are searched for as one text, so the key cannot pass by
  // standing in another section.
  EXPECT_NE(ReadText(SettingsPath()).find("[Encoding_Run]\nParallel_Jobs=4\n"),
            std::string::npos);
}

TEST_F(Form1Test, ColorModeSwitchesAllColoursAtOnceAndBack) {
  Start();
  const auto gradient = [this](const char* name) {
    return Find<PictureBox>(name)->gradient();
  };
  // Widgets paint their background from different palette roles, so the role is asked of the
  // widget itself and not fixed to one.
  const auto back = [this](const char* name) {
    QWidget* widget = Find(name);
    return widget->palette().color(widget->backgroundRole());
  };
  const QColor face = QApplication::palette().color(QPalette::Button);
  const char* const strong[] = {"Check6", "Label12", "Label10", "Label13", "Label7_0", "Check7"};
  // Paired by position with the names above: Check6 has the first colour, Label12 the second, and
  // so on. A control added to one array needs its partner in the other.
  const QColor strongColours[] = {{128, 0, 128}, {0, 0, 192}, {128, 0, 128},
                                  {192, 0, 0},   {0, 0, 192}, {0, 0, 255}};
  // Taken before the first click, with colour mode on, as the place to which the box must return
  // after the second.
  const int check9On = Find("Check9")->x();

  Find<QAbstractButton>("Check9")->click();
  for (const char* picture : {"Picture1", "Picture4", "Picture5", "Picture6", "Picture7"}) {
    EXPECT_FALSE(gradient(picture).has_value()) << picture;
    EXPECT_EQ(Find<PictureBox>(picture)->backColor(), face) << picture;
  }
  for (const char* name : strong) EXPECT_EQ(back(name), face) << name;
  EXPECT_EQ(back("Check9"), face);
  // Check9 moves as well as changing colour: its left edge is at 120 twips with the mode on and at
  // 600 with it off.
  EXPECT_EQ(Find("Check9")->x(), Twips::toPx(600));

  Find<QAbstractButton>("Check9")->click();
  const Rgb blue{0, 0, 255};
  const Rgb red{255, 0, 0};
  ASSERT_TRUE(gradient("Picture1").has_value());
  EXPECT_EQ(gradient("Picture1")->start, blue);
  EXPECT_EQ(gradient("Picture4")->start, blue);
  EXPECT_EQ(gradient("Picture4")->end, red);
  // These three run from red to blue, the reverse of Picture4. Exchanging start and end for one of
  // them would be caught here.
  for (const char* picture : {"Picture5", "Picture6", "Picture7"}) {
    ASSERT_TRUE(gradient(picture).has_value()) << picture;
    EXPECT_EQ(gradient(picture)->start, red) << picture;
    EXPECT_EQ(gradient(picture)->end, blue) << picture;
  }
  // Every colour must come back after the second click, which shows that switching the mode off
  // does not lose the controls' own colours.
  for (std::size_t i = 0; i < std::size(strong); ++i)
    EXPECT_EQ(back(strong[i]), strongColours[i]) << strong[i];
  EXPECT_EQ(back("Check9"), QColor(255, 255, 0));
  EXPECT_EQ(Find("Check9")->x(), check9On);
  EXPECT_EQ(check9On, Twips::toPx(120));
}

TEST_F(Form1Test, ChangeEncoderButtonsMinimiseAndConfirmingRestores) {
  WriteSettings("[Options]\nL3encpath=%ENCODER%\nEffect_On_Start_And_Shutdown=False\n");
  Start();
  ASSERT_FALSE(form_->FirstRun());
  EnableAllTabs();
  // Both buttons go through the whole round, from opening the chooser to confirming. The second
  // round starts from the restored window, so the first must leave no chooser behind.
  for (const char* button : {"Command4_0", "Command4_1"}) {
    Find<QAbstractButton>(button)->click();
    EXPECT_TRUE(form_->isMinimized()) << button;
    Form2* chooser = form_->Chooser();
    ASSERT_NE(chooser, nullptr) << button;
    EXPECT_TRUE(chooser->isVisible()) << button;
    // The chooser opens in the executable's folder; choosing TOMPG again lists it.
    chooser->findChild<QAbstractButton*>(QStringLiteral("Option3"))->click();
    // The main window already names the encoder when it is chosen, before Command1 confirms the
    // executable.
    EXPECT_EQ(Find<QLineEdit>("Text1")->text(), QStringLiteral("Xing TOMPG")) << button;
    // The encoders folder holds the one file tompg, which the TOMPG pattern accepts, so it is
    // entry 0.
    chooser->findChild<FileList*>(QStringLiteral("File1"))->setListIndex(0);
    chooser->findChild<QAbstractButton*>(QStringLiteral("Command1"))->click();
    // The chooser is deleted by a posted event, and no event loop runs here. Without this line
    // Chooser() could still give the old window at the end of the round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form_->State().EncoderPath, encoder_.toStdString()) << button;
    EXPECT_FALSE(form_->isMinimized()) << button;
    EXPECT_EQ(form_->Chooser(), nullptr) << button;
  }
}

TEST_F(Form1Test, StartEncodingRunsTheListAndOpensTheMp3Tabs) {
  // A stand-in with the L3ENC command line: $1 is the source, $2 the output.
  testing::WriteScript(encoder_.toStdString(), "cp \"$1\" \"$2\"\n");
  folder_.makeFolder(QStringLiteral("home/wav"));
  folder_.makeFolder(QStringLiteral("home/out"));
  fixture::WavShape shape;
  shape.frames = 441;
  fixture::WriteWav(folder_.path(QStringLiteral("home/wav/take.wav")).toStdString(), shape);
  WriteSettings("[Options]\nL3encpath=%ENCODER%\nEncoder=Fraunhofer L3ENC\n"
                "Readpath=%HOME%/wav\nSavepath=%HOME%/out\nRun_Encoder_Minimized=False\n");
  Start();
  ASSERT_FALSE(form_->FirstRun());

  // The folder holds one file, so entry 0 is take.wav. Command1 puts it in the encoding list, and
  // that opens the Encode tab checked next.
  Find<FileList>("File1")->setListIndex(0);
  Find<QAbstractButton>("Command1")->click();
  ASSERT_TRUE(Tabs()->isTabEnabled(1));
  Tabs()->setCurrentIndex(1);

  // Has to listen before the click, since the run may already be over when click() returns.
  QSignalSpy finished(form_->encodingRun(), &EncodingRunController::runFinished);
  Find<QAbstractButton>("Command5")->click();
  // The count covers a run that ended within the click. If none has been seen yet, wait() gives it
  // up to 20 seconds; calling wait() alone would miss a signal that had already come.
  ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
  EXPECT_EQ(Find<QListWidget>("List2")->count(), 1);
  EXPECT_EQ(Find<QListWidget>("List3")->count(), 1);
  EXPECT_TRUE(Tabs()->isTabEnabled(2));
  EXPECT_TRUE(Tabs()->isTabEnabled(3));
}

TEST_F(Form1Test, ClosingDuringARunEndsTheEncodersDeliversWhatWasDoneAndThenUnloads) {
  // The L3ENC command line: $1 is the source, $2 the output. The second source never ends.
  const std::string pidFile = folder_.path(QStringLiteral("home/slow.pid")).toStdString();
  // The slow branch writes its process id and then replaces itself with sleep through exec, which
  // keeps that id. The number in the file is therefore the id of the process that has to be gone
  // later. The other source is copied at once.
  testing::WriteScript(encoder_.toStdString(),
                       "case \"$1\" in *slow*) echo $$ > '" + pidFile + "'; exec sleep 20;; esac\n"
                       "cp \"$1\" \"$2\"\n");
  folder_.makeFolder(QStringLiteral("home/wav"));
  folder_.makeFolder(QStringLiteral("home/out"));
  fixture::WavShape shape;
  shape.frames = 441;
  for (const char* name : {"home/wav/fast.wav", "home/wav/slow.wav"})
    fixture::WriteWav(folder_.path(QString::fromLatin1(name)).toStdString(), shape);
  WriteSettings("[Options]\nL3encpath=%ENCODER%\nEncoder=Fraunhofer L3ENC\n"
                "Readpath=%HOME%/wav\nSavepath=%HOME%/out\nRun_Encoder_Minimized=True\n"
                "[GUI]\nEffect_On_Start_And_Shutdown=False\n");
  Start();
  ASSERT_FALSE(form_->FirstRun());
  auto* files = Find<FileList>("File1");
  files->setListIndex(0);
  // Adds the second file to the selection that setListIndex made, so that one press of Command1
  // takes both.
  files->setSelected(1, true);
  Find<QAbstractButton>("Command1")->click();
  ASSERT_EQ(Find<QListWidget>("List1")->count(), 2);
  Tabs()->setCurrentIndex(1);
  // With the old file gone, a settings file that appears again marks the moment at which the
  // window unloaded and saved.
  fs::remove(SettingsPath().toStdString());

  // Closed once the slow encoder runs; what the window does when the run has ended.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, form_.get(), [&] {
    // The id in the file proves that the slow encoder has started, so the close falls inside the
    // run. The timer fires while the click on Command5 below is still waiting for the encoders.
    if (!ReadText(QString::fromStdString(pidFile)).empty()) {
      // Stopped first, so that the close is asked for once even if events run while it is being
      // handled.
      poll.stop();
      form_->close();
    }
  });
  poll.start(20);
  std::optional<bool> savedAtRunEnd;
  std::optional<bool> encoderRunsAtRunEnd;
  // Both facts are recorded at the instant the run ends, because afterwards they could no longer
  // be told apart: by then the encoder is gone and the settings are written in either order.
  QObject::connect(form_->encodingRun(), &EncodingRunController::runFinished, form_.get(), [&] {
    savedAtRunEnd = fs::exists(SettingsPath().toStdString());
    encoderRunsAtRunEnd = ProcessRuns(std::stoll(ReadText(QString::fromStdString(pidFile))));
  });
  Find<QAbstractButton>("Command5")->click();
  // Delivers what the end of the run may have left queued, so the checks below see the window
  // after its unload.
  QCoreApplication::processEvents();

  // An empty optional means that runFinished never came, which a plain bool could not tell from
  // "not saved".
  ASSERT_TRUE(savedAtRunEnd.has_value()) << "the run did not end";
  EXPECT_FALSE(*encoderRunsAtRunEnd) << "the encoder outlived the run";
  EXPECT_FALSE(*savedAtRunEnd) << "the unload ran before the run had ended";
  EXPECT_TRUE(fs::exists(SettingsPath().toStdString())) << "no unload after the run";
  EXPECT_FALSE(form_->isVisible());
  // A run ended by closing the window shows no report, although one of its two sources was not
  // encoded.
  EXPECT_TRUE(recorder_.boxes().empty());
  // The finished file under its final name, nothing of the other.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_.path(QStringLiteral("home/out")).toStdString()))
    left.push_back(entry.path().filename().string());
  // The list must match exactly, so a partial file or a leftover under a temporary name fails it
  // as surely as a missing fast.mp3.
  EXPECT_EQ(left, std::vector<std::string>{"fast.mp3"});
}

// A BladeEnc source whose name something took during the run stays under its "~" name: the
// report says so, and the encoding list names the file that is there.
TEST_F(Form1Test, ABladeEncSourceKeptUnderItsTemporaryNameIsReportedAndListedAsItIs) {
  const std::string take = folder_.path(QStringLiteral("home/wav/take.wav")).toStdString();
  // The short name under which the source is handed to the encoder during the run: take.wav
  // becomes t~1.wav.
  const std::string kept = folder_.path(QStringLiteral("home/wav/t~1.wav")).toStdString();
  // The loop picks the output folder from -outdir= and takes the last argument that is neither an
  // option nor empty as the source. After writing its output the script puts a new file at
  // take.wav, so the source cannot be given its old name back when the run ends.
  testing::WriteScript(encoder_.toStdString(),
                       "for a in \"$@\"; do case \"$a\" in -outdir=*) out=\"${a#-outdir=}\";;"
                       " -*|'') ;; *) src=\"$a\";; esac; done\n"
                       "printf 'mp3 data' > \"$out$(basename \"$src\" .wav).mp3\"\n"
                       "printf newcomer > '" + take + "'\n");
  folder_.makeFolder(QStringLiteral("home/wav"));
  folder_.makeFolder(QStringLiteral("home/out"));
  fixture::WavShape shape;
  shape.frames = 441;
  fixture::WriteWav(take, shape);
  WriteSettings("[Options]\nL3encpath=%ENCODER%\nEncoder=Blade's MP3 Encoder\n"
                "Readpath=%HOME%/wav\nSavepath=%HOME%/out\nRun_Encoder_Minimized=True\n");
  Start();
  ASSERT_FALSE(form_->FirstRun());
  Find<FileList>("File1")->setListIndex(0);
  Find<QAbstractButton>("Command1")->click();
  ASSERT_EQ(Find<QListWidget>("List1")->count(), 1);
  Tabs()->setCurrentIndex(1);

  Find<QAbstractButton>("Command5")->click();
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  const QString out = folder_.path(QStringLiteral("home/out"));
  // The output holds the 8 bytes of "mp3 data", and 8 / 1024 is about 0.008, shown as 0.01 KB. The
  // run still counts as a success; the kept name is added on a line of its own.
  EXPECT_EQ(recorder_.boxes()[0].text,
            "Success! 1 MP3-File(s) (0.01 KB) created in " + out + ".\n" +
                QString::fromStdString(take) + " is kept as " + QString::fromStdString(kept) + ".");
  EXPECT_EQ(Find<QListWidget>("List1")->item(0)->text(), QString::fromStdString(kept));
  // The file that took the name must keep its content. Moving the source back over it would
  // destroy something that the run did not make.
  EXPECT_EQ(testing::ReadFile(take), "newcomer");
}

TEST_F(Form1Test, PagesBeginBelowTheTabRowAndControlsSitAtTheirPlaces) {
  Start();
  EXPECT_EQ(form_->size(), QSize(Twips::toPx(5895), Twips::toPx(4815)));
  QTabWidget* tabs = Tabs();
  EXPECT_EQ(tabs->geometry(), QRect(0, 0, Twips::toPx(5895), Twips::toPx(4815)));
  EnableAllTabs();
  // A page is laid out when it comes to the front.
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    QWidget* page = tabs->widget(tab);
    // The tab row takes the top 360 twips, and the page the rest of the height: 4815 - 360 = 4455.
    // Places in the table below count from the tab control, so the row is included in them.
    EXPECT_EQ(QRect(page->mapTo(tabs, QPoint(0, 0)), page->size()),
              Twips::toPx(0, 360, 5895, 4455))
        << tab;
  }
  // Every control of the Encode, MP3 and Rename tabs (the source tab and the output folder frame
  // have their own tests): its kind, caption, place relative to the tab control, from each kind
  // of container, and its state after the load. An empty size: sized to its text, only its
  // corner is compared.
  enum State { kEnabled, kDisabled, kLocked };
  struct Control {
    const char* name;
    const char* kind;
    std::optional<QString> caption;  // none: the control shows no caption of its own
    QRect twips;
    State state;
  };
  // Corners of the frames that hold further controls; the rows add a control's place within its
  // frame to them. Combo8_5 is at 240 + 5 * 360 = 2040 in Frame10, and 1800 + 2040 = 3840 from the
  // top of the tab control.
  const int f4x = 120, f4y = 2280, f10x = 120, f10y = 1800, f12x = 2940, f12y = 1800;
  const Control controls[] = {
      {"Frame1", "QGroupBox", "Output Folder: " + home_, {120, 480, 5655, 1935}, kEnabled},
      {"Frame2", "QFrame", {}, {120, 2400, 5655, 1575}, kEnabled},
      {"Label7_0", "QLabel", "Selected Encoder =", {120, 4080, 0, 0}, kEnabled},
      {"Text1", "QLineEdit", "", {1680, 4080, 1695, 285}, kLocked},
      {"Command4_0", "QPushButton", "&Change Encoder", {4320, 4080, 1455, 255}, kEnabled},
      {"Check7", "QCheckBox", "&Run minimized", {120, 4440, 0, 0}, kEnabled},
      {"Command5", "QPushButton", "&Start encoding", {1920, 4440, 2055, 255}, kEnabled},
      {"Picture5", "corvelle::PictureBox", {}, {0, 360, 5895, 4455}, kEnabled},

      {"List2", "QListWidget", {}, {120, 480, 5655, 1230}, kEnabled},
      {"Command10", "QPushButton", "&Clear List", {240, 1800, 1215, 255}, kEnabled},
      {"Command11", "QPushButton", "&Play MP3", {3240, 1800, 2415, 255}, kDisabled},
      {"Frame4", "QGroupBox", "ID3 TAG Editor:", {f4x, f4y, 5655, 2415}, kEnabled},
      {"Label1", "QLabel", "Title:", {f4x + 120, f4y + 360, 0, 0}, kEnabled},
      {"Text2", "QLineEdit", "", {f4x + 1920, f4y + 360, 3135, 285}, kLocked},
      {"Label2", "QLabel", "Artist:", {f4x + 360, f4y + 660, 0, 0}, kEnabled},
      {"Text3", "QLineEdit", "", {f4x + 2160, f4y + 630, 3135, 285}, kLocked},
      {"Label3", "QLabel", "Album Name:", {f4x + 600, f4y + 930, 0, 0}, kEnabled},
      {"Text4", "QLineEdit", "", {f4x + 2400, f4y + 900, 3135, 285}, kLocked},
      {"Label4", "QLabel", "Year:", {f4x + 600, f4y + 1260, 0, 0}, kEnabled},
      {"Text5", "QLineEdit", "", {f4x + 1920, f4y + 1210, 615, 285}, kLocked},
      {"Label5", "QLabel", "Genre:", {f4x + 3240, f4y + 1260, 0, 0}, kEnabled},
      {"Combo2", "QComboBox", {}, {f4x + 3960, f4y + 1210, 1575, 315}, kEnabled},
      {"Label6", "QLabel", "Comment:", {f4x + 360, f4y + 1590, 0, 0}, kEnabled},
      {"Text6", "QLineEdit", "", {f4x + 2160, f4y + 1560, 3135, 285}, kLocked},
      {"Check8", "QCheckBox", "&Lock ID3 Items of last clicked tagged mp3",
       {f4x + 120, f4y + 1860, 1935, 495}, kEnabled},
      {"Command6", "QPushButton", "&Remove TAG", {f4x + 2160, f4y + 2040, 1215, 255}, kEnabled},
      {"Command7", "QPushButton", "&Add TAG", {f4x + 3720, f4y + 2040, 1815, 255}, kEnabled},
      {"Picture6", "corvelle::PictureBox", {}, {0, 360, 5895, 4455}, kEnabled},

      {"List3", "QListWidget", {}, {120, 480, 5655, 1230}, kEnabled},
      {"Frame10", "QGroupBox", "Construction Set:", {f10x, f10y, 2655, 2415}, kEnabled},
      {"Combo8_0", "QComboBox", {}, {f10x + 120, f10y + 240, 1215, 315}, kEnabled},
      {"Check4_0", "QCheckBox", "activate", {f10x + 1560, f10y + 240, 975, 255}, kEnabled},
      {"Combo8_5", "QComboBox", {}, {f10x + 120, f10y + 240 + 5 * 360, 1215, 315}, kEnabled},
      {"Check4_5", "QCheckBox", "activate", {f10x + 1560, f10y + 240 + 5 * 360, 975, 255},
       kEnabled},
      {"Frame12", "QGroupBox", "Separator:", {f12x, f12y, 2715, 1395}, kEnabled},
      {"Label11", "QLabel", "between Tags", {f12x + 90, f12y + 270, 0, 0}, kEnabled},
      {"Combo9", "QComboBox", {}, {f12x + 1080, f12y + 360, 1575, 315}, kEnabled},
      {"Label14", "QLabel", "in between every Tag", {f12x + 90, f12y + 840, 0, 0}, kEnabled},
      {"Combo10", "QComboBox", {}, {f12x + 1080, f12y + 900, 1575, 315}, kEnabled},
      {"Frame11", "QFrame", {}, {2970, 3270, 2685, 945}, kEnabled},
      {"Command12", "QPushButton", "&Rename MP3", {3510, 3510, 1575, 255}, kDisabled},
      {"Command13", "QPushButton", "Rename &all MP3s", {3510, 3870, 1575, 255}, kDisabled},
      {"Text8", "QLineEdit", {}, {120, 4440, 5655, 285}, kLocked},
      {"Picture7", "corvelle::PictureBox", {}, {0, 360, 5895, 4455}, kEnabled},

      {"Picture1", "corvelle::PictureBox", {}, {120, 360, 5655, 4335}, kEnabled},
      // Its place as designed; the last 360 twips of its height hold the Spin1 row.
      {"Text7", "QPlainTextEdit", {}, {120 + 120, 360 + 840, 5415, 3015}, kEnabled},
      {"Label15", "QLabel", "Encoders at once:", {120 + 120, 360 + 3960, 0, 0}, kEnabled},
      {"Spin1", "QSpinBox", {}, {120 + 1560, 360 + 3915, 1335, 285}, kEnabled},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find(c.name);
    ASSERT_NE(widget, nullptr);
    // Brings the page holding the control to the front, since it is laid out and visible there. A
    // control outside every page would leave the current tab as it was.
    for (int tab = 0; tab < tabs->count(); ++tab)
      if (tabs->widget(tab) == widget || tabs->widget(tab)->isAncestorOf(widget))
        tabs->setCurrentIndex(tab);
    // inherits() compares class names as text and accepts derived classes. The name includes the
    // namespace, which is why the picture boxes are listed as corvelle::PictureBox.
    EXPECT_TRUE(widget->inherits(c.kind)) << widget->metaObject()->className();
    EXPECT_TRUE(widget->isVisible());
    const QRect expected = Twips::toPx(c.twips.x(), c.twips.y(), c.twips.width(),
                                       c.twips.height());
    // Controls lie in pages, frames and picture boxes, each with its own origin. Mapping to the
    // tab control gives them all one origin, the one the table uses.
    EXPECT_EQ(widget->mapTo(tabs, QPoint(0, 0)), expected.topLeft());
    if (!expected.size().isEmpty()) {
      EXPECT_EQ(widget->size(), expected.size());
    }
    if (c.caption) {
      // A group box keeps its caption as a title, so it is read from there; the other kinds go
      // through CaptionOf. Rows without a caption skip this.
      const auto* frame = qobject_cast<const QGroupBox*>(widget);
      EXPECT_EQ(frame != nullptr ? frame->title() : testing::CaptionOf(widget), *c.caption);
    }
    // A locked box counts as enabled here: it refuses typing, but its text can still be selected
    // and copied. The read-only state is checked separately below.
    EXPECT_EQ(widget->isEnabled(), c.state != kDisabled);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      EXPECT_EQ(box->isReadOnly(), c.state == kLocked);
    }
  }
  EXPECT_TRUE(Find<QPushButton>("Command5")->font().bold());
  EXPECT_TRUE(Find<QGroupBox>("Frame4")->font().bold());
  // Label1 lies in Frame4, whose font is bold, and Qt hands a parent's font down to its children.
  // The label must therefore set its own weight to stay plain.
  EXPECT_FALSE(Find<QLabel>("Label1")->font().bold());
}

}  // namespace
}  // namespace corvelle
