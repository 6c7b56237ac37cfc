// "&Start encoding" on the real main window: the lock, the responsive wait, the lists, the
// report and the restore, with our l3enc and with stand-in encoders.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/EncodingRunController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "corvelle/Form1.h"
#include "corvelle/TestApp.h"
#include "platform/Fixtures.h"
#include "run/DecodedMp3.h"
#include "support/Mp3Fixture.h"
#include "support/WavFixture.h"
#include "widgets/DialogRecorder.h"

#undef slots

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Our encoders: CORVELLE_TEST_ENCODERS_DIR, else where the build puts them beside the tests.
std::string BuiltEncoder(const char* name) {
  const QByteArray folder = qgetenv("CORVELLE_TEST_ENCODERS_DIR");
  if (!folder.isEmpty()) return (fs::path(folder.toStdString()) / name).string();
  return QDir(QCoreApplication::applicationDirPath() + "/../../tools/encoders")
      .absoluteFilePath(QString::fromLatin1(name))
      .toStdString();
}

// What the window showed at one moment of the run.
struct WindowSnapshot {
  bool anyButtonEnabled = true;
  std::vector<bool> tabsEnabled;
  int currentTab = -1;
  int timer1Interval = 0;
  bool timer2Active = true;
  bool tagBoxesReadOnly = false;
};

class EncodingRunWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    dialogs_ = std::make_unique<ScopedDialogs>(recorder_);
    form1_ = std::make_unique<Form1>();
    fs::create_directories(out_);
    CorvelleState& state = form1_->State();
    state.OutputFolder = out_.string();
    controller_ = std::make_unique<EncodingRunController>(*form1_, state, [this] { return sources_; });
    controller_->SetScriptPath((dir_ / "cache" / "_mp3temp.sh").string());
    // As a first run finds the window: the load closed tabs 1 to 3, an added file opened tab 1.
    for (int tab = 1; tab <= 3; ++tab) tabs()->setTabEnabled(tab, tab == 1);
    tabs()->setCurrentIndex(1);
    form1_->findChild<QTimer*>("Timer1")->start(Form1::kTimer1Ms);
  }

  void UseEncoder(const std::string& name, const std::string& path) {
    form1_->State().optionPanel.ChooseEncoder(name);
    form1_->State().EncoderPath = path;
  }
  // A stand-in with the L3ENC command line: $1 is the source, $2 the output.
  void UseScriptedEncoder(const std::string& body) {
    const fs::path encoder = dir_ / "enc" / "l3enc";
    fs::create_directories(encoder.parent_path());
    testing::WriteScript(encoder.string(), body);
    UseEncoder("Fraunhofer L3ENC", encoder.string());
  }
  std::string AddSource(const std::string& name, bool wav = true) {
    const fs::path path = dir_ / "wav" / name;
    fs::create_directories(path.parent_path());
    if (wav) {
      fixture::WavShape shape;
      shape.frames = 11025;
      shape.signal = fixture::Signal::Sine;
      fixture::WriteWav(path, shape);
    } else {
      std::ofstream(path) << "RIFF";
    }
    sources_.push_back(path.string());
    return path.string();
  }

  QTabWidget* tabs() const { return form1_->findChild<QTabWidget*>("SSTab1"); }
  QLineEdit* box(int n) const { return form1_->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)); }
  QStringList Entries(const char* list) const {
    QStringList entries;
    auto* widget = form1_->findChild<QListWidget*>(list);
    for (int i = 0; i < widget->count(); ++i) entries << widget->item(i)->text();
    return entries;
  }
  WindowSnapshot Snapshot() const {
    WindowSnapshot shot;
    shot.anyButtonEnabled = false;
    for (const char* name : {"Command5", "Command15", "Command4_0", "Command4_1"})
      shot.anyButtonEnabled |= form1_->findChild<QWidget*>(name)->isEnabled();
    for (int tab = 0; tab < 4; ++tab) shot.tabsEnabled.push_back(tabs()->isTabEnabled(tab));
    shot.currentTab = tabs()->currentIndex();
    shot.timer1Interval = form1_->findChild<QTimer*>("Timer1")->interval();
    shot.timer2Active = form1_->findChild<QTimer*>("Timer2")->isActive();
    shot.tagBoxesReadOnly = true;
    for (int n = 2; n <= 6; ++n) shot.tagBoxesReadOnly &= box(n)->isReadOnly();
    return shot;
  }
  void ExpectRestored(const std::vector<bool>& tabsEnabled) const {
    const WindowSnapshot after = Snapshot();
    EXPECT_TRUE(after.anyButtonEnabled);
    for (const char* name : {"Command5", "Command15", "Command4_0", "Command4_1"})
      EXPECT_TRUE(form1_->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_EQ(after.tabsEnabled, tabsEnabled);
    EXPECT_EQ(after.timer1Interval, Form1::kTimer1Ms);
    EXPECT_TRUE(after.timer2Active);
  }

  fixture::TempDir dir_;
  fs::path out_ = dir_ / "mp3";
  std::vector<std::string> sources_;
  DialogRecorder recorder_;
  std::unique_ptr<ScopedDialogs> dialogs_;
  std::unique_ptr<Form1> form1_;
  std::unique_ptr<EncodingRunController> controller_;
};

TEST_F(EncodingRunWindow, L3encRunLocksTheWindowListsTheFilesAndReportsSuccess) {
  const std::string l3enc = BuiltEncoder("l3enc");
  ASSERT_TRUE(fs::exists(l3enc)) << "build the encoders first: " << l3enc;
  UseEncoder("Fraunhofer L3ENC", l3enc);
  for (const char* name : {"one/song.wav", "two/song.wav", "my.tune.wav"}) AddSource(name);

  // A tick during the wait for the encoders, and the first file's arrival in the list.
  std::optional<WindowSnapshot> whileEncoding;
  std::optional<WindowSnapshot> whileCollecting;
  QTimer::singleShot(0, form1_.get(), [&] { whileEncoding = Snapshot(); });
  QObject::connect(form1_->findChild<QListWidget*>("List2")->model(),
                   &QAbstractItemModel::rowsInserted, form1_.get(), [&] {
                     if (!whileCollecting) whileCollecting = Snapshot();
                   });
  controller_->Command5_Click();

  ASSERT_TRUE(whileEncoding) << "no event ran while the encoders ran";
  EXPECT_FALSE(whileEncoding->anyButtonEnabled);
  EXPECT_EQ(whileEncoding->tabsEnabled, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(whileEncoding->timer1Interval, 1000);
  EXPECT_FALSE(whileEncoding->timer2Active);
  EXPECT_TRUE(whileEncoding->tagBoxesReadOnly);
  ASSERT_TRUE(whileCollecting);
  EXPECT_FALSE(whileCollecting->anyButtonEnabled);
  EXPECT_EQ(whileCollecting->currentTab, 2);
  EXPECT_EQ(whileCollecting->tabsEnabled, (std::vector<bool>{false, false, false, false}));

  const QStringList made{QString::fromStdString((out_ / "song.mp3").string()),
                         QString::fromStdString((out_ / "song_1.mp3").string()),
                         QString::fromStdString((out_ / "my.mp3").string())};
  EXPECT_EQ(Entries("List2"), made);
  EXPECT_EQ(Entries("List3"), made);
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  const RecordedMessageBox& report = recorder_.boxes()[0];
  EXPECT_TRUE(report.text.startsWith("Success! 3 MP3-File(s) (")) << report.text.toStdString();
  EXPECT_TRUE(report.text.endsWith(" KB) created in " + QString::fromStdString(out_.string()) + "."))
      << report.text.toStdString();
  EXPECT_EQ(report.style, 64);
  EXPECT_EQ(report.title, "--- Corvelle ---");
  ExpectRestored({true, true, true, true});
  EXPECT_EQ(tabs()->currentIndex(), 2);
  EXPECT_FALSE(controller_->Running());
}

// Layer "I" chosen in the TOMPG panel: the run hands "-L1" to our tompg, whose Layer I files
// arrive in the lists and decode to the sources' length.
TEST_F(EncodingRunWindow, TompgLayerOneRunDeliversDecodableLayerOneFiles) {
  const std::string tompg = BuiltEncoder("tompg");
  ASSERT_TRUE(fs::exists(tompg)) << "build the encoders first: " << tompg;
  UseEncoder("Xing TOMPG", tompg);
  auto* layer = form1_->findChild<QComboBox*>("Combo3");
  ASSERT_NE(layer, nullptr);
  layer->setCurrentIndex(0);
  emit layer->activated(0);
  ASSERT_EQ(form1_->State().optionPanel.Options().TompgLayer, "-L1");
  for (const char* name : {"first.wav", "second.wav"}) AddSource(name);
  controller_->Command5_Click();

  const QStringList made{QString::fromStdString((out_ / "first.mp3").string()),
                         QString::fromStdString((out_ / "second.mp3").string())};
  EXPECT_EQ(Entries("List3"), made);
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_TRUE(recorder_.boxes()[0].text.startsWith("Success! 2 MP3-File(s) (")) << recorder_.boxes()[0].text.toStdString();
  for (const QString& path : made) {
    const std::string bytes = fixture::ReadFileBytes(path.toStdString());
    ASSERT_GE(bytes.size(), 4u);
    // The layer bits of the first frame header: 11 is Layer I.
    EXPECT_EQ((static_cast<unsigned char>(bytes[1]) >> 1) & 3, 3) << path.toStdString();
    const auto decoded = testing::DecodeMp3(path.toStdString());
    ASSERT_TRUE(decoded) << path.toStdString();
    EXPECT_EQ(decoded->rate, 44100);
    // 11025 source frames, plus the filter banks' delay and the rest of the last 384-sample frame.
    EXPECT_GE(decoded->frames, 11025u);
    EXPECT_LE(decoded->frames, 11025u + 481 + 384);
  }
  ExpectRestored({true, true, true, true});
}

TEST_F(EncodingRunWindow, TheTitleAlwaysGoesTheOtherTagBoxesOnlyWithoutTheLock) {
  UseScriptedEncoder("printf 'mp3 data' > \"$2\"\n");
  AddSource("a.wav", false);
  for (const bool locked : {false, true}) {
    form1_->State().LockId3Items.SetChecked(locked);
    for (int n = 2; n <= 6; ++n) box(n)->setText("kept?");
    controller_->Command5_Click();
    EXPECT_EQ(box(2)->text(), "") << locked;
    for (int n = 3; n <= 6; ++n) EXPECT_EQ(box(n)->text(), locked ? "kept?" : "") << n;
  }
}

TEST_F(EncodingRunWindow, AFailedSourceIsCountedWithTheLocaleSeparatorsAndTheOthersListed) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  UseScriptedEncoder("case \"$1\" in *b.wav) exit 0;; esac\nprintf 'mp3 data' > \"$2\"\n");
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) AddSource(name, false);
  controller_->Command5_Click();
  QLocale::setDefault(previous);

  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_EQ(recorder_.boxes()[0],
            (RecordedMessageBox{"1 wAV-file(s) could not be encoded! 2 MP3-File(s) (0,02 KB) created in " +
                                    QString::fromStdString(out_.string()) + ".",
                                16, "Failure while encoding"}));
  EXPECT_EQ(Entries("List3"), (QStringList{QString::fromStdString((out_ / "a.mp3").string()),
                                           QString::fromStdString((out_ / "c.mp3").string())}));
  ExpectRestored({true, true, true, true});
}

// Two programs running at once must not run each other's commands: each has its own script,
// and none is left once it has run.
TEST_F(EncodingRunWindow, TheScriptBearsTheProcessIdAndIsRemovedAfterTheRun) {
  const fs::path cache = dir_ / "xdg cache";
  testing::ScopedEnv cacheHome("XDG_CACHE_HOME", cache.c_str());
  UseScriptedEncoder("ls \"$XDG_CACHE_HOME/corvelle\" > \"$(dirname \"$0\")/listing\"\n"
                     "printf 'mp3 data' > \"$2\"\n");
  AddSource("a.wav", false);
  EncodingRunController ownScript(*form1_, form1_->State(), [this] { return sources_; });
  ownScript.Command5_Click();
  EXPECT_EQ(fixture::ReadFileBytes(dir_ / "enc" / "listing"),
            "_mp3temp-" + std::to_string(QCoreApplication::applicationPid()) + ".sh\n");
  EXPECT_TRUE(fs::is_empty(cache / "corvelle"));
  EXPECT_TRUE(recorder_.boxes().at(0).text.startsWith("Success! 1 MP3-File(s)"));
}

TEST_F(EncodingRunWindow, AMissingOutputFolderStopsTheRunBeforeAnyEncoderStarts) {
  UseScriptedEncoder("touch \"$(dirname \"$0\")/started\"\n");
  AddSource("a.wav", false);
  fs::remove(out_);
  controller_->Command5_Click();
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_EQ(recorder_.boxes()[0], (RecordedMessageBox{"One or more Source Files no longer exist!",
                                                      16, "Failure while encoding"}));
  EXPECT_FALSE(fs::exists(dir_ / "enc" / "started"));
  EXPECT_TRUE(Entries("List2").isEmpty());
  // The error path gives back tabs 0, 2 and 3; the encode tab was never taken away.
  ExpectRestored({true, true, true, true});
  EXPECT_EQ(tabs()->currentIndex(), 1);
}

// A name box left open would let Enter make a folder and move OutputFolder under the run.
TEST_F(EncodingRunWindow, AnOpenNewFolderNameIsCancelledAndTheBoxLockedDuringARun) {
  UseScriptedEncoder("printf 'mp3 data' > \"$2\"\n");
  AddSource("a.wav", false);
  form1_->findChild<QPushButton*>("Command15")->click();
  auto* text9 = form1_->findChild<QLineEdit*>("Text9");
  ASSERT_FALSE(text9->isHidden());
  text9->setText("moved");
  std::optional<bool> boxEnabled;
  std::optional<bool> boxShown;
  QTimer::singleShot(0, form1_.get(), [&] {
    boxEnabled = text9->isEnabled();
    boxShown = !text9->isHidden();
    QTest::keyClick(text9, Qt::Key_Return);
  });
  controller_->Command5_Click();

  ASSERT_TRUE(boxEnabled.has_value());
  EXPECT_FALSE(*boxEnabled);
  EXPECT_FALSE(*boxShown);
  EXPECT_FALSE(fs::exists(out_ / "moved"));
  EXPECT_EQ(form1_->State().OutputFolder, out_.string());
  EXPECT_EQ(form1_->findChild<QPushButton*>("Command15")->text(), "&New Folder");
  EXPECT_TRUE(form1_->findChild<QTimer*>("Timer1")->isActive());
  EXPECT_TRUE(text9->isEnabled());
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_TRUE(recorder_.boxes()[0].text.endsWith("created in " + QString::fromStdString(out_.string()) + "."));
}

TEST_F(EncodingRunWindow, ClosingTheProgramDuringTheCollectionGivesBladeEncSourcesTheirNames) {
  // A stand-in BladeEnc whose one output stays locked until the test lets it go.
  const fs::path release = dir_ / "release";
  std::ofstream(release) << "hold";
  const fs::path encoder = dir_ / "enc" / "BladeEnc";
  fs::create_directories(encoder.parent_path());
  testing::WriteScript(encoder.string(),
                       "for a in \"$@\"; do case \"$a\" in -outdir=*) out=\"${a#-outdir=}\";;"
                       " -*|'') ;; *) last=\"$a\";; esac; done\n"
                       "mp3=\"$out$(basename \"$last\" .wav).mp3\"\n"
                       "exec 9>\"$mp3.part\"; flock 9; mv \"$mp3.part\" \"$mp3\"\n"
                       "( while [ -e '" + release.string() + "' ]; do sleep 0.05; done ) &\n");
  UseEncoder("Blade's MP3 Encoder", encoder.string());
  const std::string source = AddSource("a.wav");

  QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(0); });
  controller_->Command5_Click();
  // Let the application's loops run again for the tests that follow.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  fs::remove(release);

  EXPECT_TRUE(recorder_.boxes().empty());
  EXPECT_TRUE(fs::exists(source));
  EXPECT_FALSE(fs::exists(dir_ / "wav" / "a~1.wav"));
  ExpectRestored({true, true, true, true});
}

// A stand-in that writes its output slowly under a lock, as our encoders do, 1000 bytes every
// 0.3 s up to the 4000 bytes a quarter second at 128 kbit/s takes; "a.wav" in one go. A stop's
// SIGTERM removes what it has written.
constexpr const char* kSlowWriter =
    "trap 'rm -f \"$2\"; exit 1' TERM\n"
    "exec 9>\"$2\"\n"
    "flock 9\n"
    "case \"$1\" in *a.wav) steps=1;; *) steps=${STEPS:-4};; esac\n"
    "i=0\n"
    "while [ $i -lt $steps ]; do head -c 1000 /dev/zero >&9; sleep 0.3; i=$((i + 1)); done\n"
    "[ $steps = 1 ] && head -c 3000 /dev/zero >&9\n"
    "exit 0\n";

// What the progress frame and the caption showed while the run was under way.
struct ProgressSamples {
  std::vector<int> bar;
  QStringList lines;
  QStringList captions;
  bool stopShown = false;
};

TEST_F(EncodingRunWindow, ProgressRisesToTheWholeWhileASlowEncoderWritesAndTheCaptionCarriesIt) {
  UseScriptedEncoder(kSlowWriter);
  form1_->State().optionPanel.SetField(&EncoderOptionSet::L3encBitrate, "-br 128000");
  form1_->State().ParallelJobs = 2;
  AddSource("b.wav");
  AddSource("c.wav");
  const QString caption = form1_->windowTitle();
  auto* bar = form1_->findChild<QProgressBar*>("ProgressBar20");
  auto* line = form1_->findChild<QLabel*>("Label20");
  auto* stop = form1_->findChild<QPushButton*>("Command20");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(stop->isVisibleTo(form1_.get()));

  ProgressSamples seen;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    seen.bar.push_back(bar->value());
    seen.lines << line->text();
    seen.captions << form1_->windowTitle();
    seen.stopShown |= stop->isVisibleTo(form1_.get()) && stop->isEnabled();
  });
  sampler.start(50);
  controller_->Command5_Click();
  sampler.stop();

  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_TRUE(recorder_.boxes()[0].text.startsWith("Success! 2 ")) << recorder_.boxes()[0].text.toStdString();
  ASSERT_FALSE(seen.bar.empty());
  EXPECT_TRUE(std::is_sorted(seen.bar.begin(), seen.bar.end()));
  EXPECT_TRUE(std::any_of(seen.bar.begin(), seen.bar.end(), [](int v) { return v > 0 && v < 1000; }));
  EXPECT_TRUE(seen.stopShown);
  EXPECT_TRUE(seen.lines.filter(QRegularExpression("^0 of 2 files \u00b7 [1-9][0-9]? %")).size() > 0)
      << seen.lines.join('\n').toStdString();
  EXPECT_TRUE(seen.captions.filter(QRegularExpression("^[0-9]+ % \u00b7 " + QRegularExpression::escape(caption) + "$")).size() > 0)
      << seen.captions.join('\n').toStdString();
  // The last word before the report: every file, the whole bar. Then the frame and the
  // percentage go.
  EXPECT_EQ(bar->value(), 1000);
  EXPECT_TRUE(line->text().startsWith(QString::fromUtf8("2 of 2 files \u00b7 100 %"))) << line->text().toStdString();
  EXPECT_FALSE(stop->isVisibleTo(form1_.get()));
  EXPECT_EQ(form1_->windowTitle(), caption);
  EXPECT_TRUE(form1_->findChild<QWidget*>("Frame2")->isEnabled());
}

// DWAV2MP3's ACM menu calls the encoder once per source: the shown count follows the calls
// even when each is shorter than the progress tick.
TEST_F(EncodingRunWindow, TheAcmMenusCallsAreCountedWhileTheyRun) {
  const fs::path encoder = dir_ / "enc" / "dwav2mp3";
  fs::create_directories(encoder.parent_path());
  testing::WriteScript(encoder.string(), "sleep 0.15; printf mp3 > \"$2\"\n");
  UseEncoder("Denial DWAV2MP3", encoder.string());
  form1_->State().optionPanel.SetField(&EncoderOptionSet::AcmGui, "-_acmgui");
  for (int i = 0; i < 10; ++i) AddSource("s" + std::to_string(i) + ".wav");
  auto* line = form1_->findChild<QLabel*>("Label20");

  QStringList lines;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] { lines << line->text(); });
  sampler.start(50);
  controller_->Command5_Click();
  sampler.stop();

  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_TRUE(recorder_.boxes()[0].text.startsWith("Success! 10 ")) << recorder_.boxes()[0].text.toStdString();
  EXPECT_FALSE(lines.filter(QRegularExpression("^[1-9] of 10 files")).isEmpty())
      << lines.join('\n').toStdString();
}

// Stops once the first source is done and the others are being written, in one lane or three;
// only the first is delivered and nothing else is left.
class EncodingRunStop : public EncodingRunWindow, public ::testing::WithParamInterface<int> {};

TEST_P(EncodingRunStop, StopInTheMiddleDeliversWhatWasFinishedAndNothingHalfMade) {
  UseScriptedEncoder(kSlowWriter);
  form1_->State().optionPanel.SetField(&EncoderOptionSet::L3encBitrate, "-br 128000");
  form1_->State().ParallelJobs = GetParam();
  testing::ScopedEnv slow("STEPS", "100");  // 30 s each, unless stopped
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) AddSource(name);
  auto* line = form1_->findChild<QLabel*>("Label20");
  auto* stop = form1_->findChild<QPushButton*>("Command20");

  // Stop once the first is done and the next ones are being written.
  QTimer watcher;
  bool clicked = false;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (!clicked && line->text().startsWith("1 of 4 files") && stop->isEnabled()) {
      clicked = true;
      stop->click();
    }
  });
  watcher.start(50);
  controller_->Command5_Click();
  watcher.stop();

  EXPECT_TRUE(clicked);
  ASSERT_EQ(recorder_.boxes().size(), 1u);
  EXPECT_TRUE(recorder_.boxes()[0].text.startsWith("3 wAV-file(s) could not be encoded! 1 MP3-File(s) ("))
      << recorder_.boxes()[0].text.toStdString();
  EXPECT_EQ(Entries("List2"), QStringList{QString::fromStdString((out_ / "a.mp3").string())});
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(out_)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"a.mp3"});
  EXPECT_FALSE(stop->isVisibleTo(form1_.get()));
  ExpectRestored({true, true, true, true});
}

INSTANTIATE_TEST_SUITE_P(Lanes, EncodingRunStop, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Lanes" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace corvelle
