// The WAV preview on the source tab of the main window, played through real ALSA (the file
// plugin over null), and the name sign of the About tab.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/Form1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "corvelle/MainPictureBox.h"
#include "corvelle/PreviewBar.h"
#include "corvelle/SourceWidgetChecks.h"
#include "corvelle/TestApp.h"
#include "corvelle/WavPreviewControls.h"
#include "platform/Fixtures.h"
#include "support/AlsaSandbox.h"
#include "support/SoundServerSandbox.h"
#include "support/WavFixture.h"
#include "widgets/DialogRecorder.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/WidgetFixtures.h"

#undef slots

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Gives each test its own sandbox home with two sound files and a freshly loaded form. The tests
// click controls by their object names, move the preview on one tick at a time, and compare the
// captured sound with the samples that were written.
class WavPreviewWindowTest : public ::testing::Test {
 protected:
  // The application must exist before any widget, and the folders, ini file and sounds must be on
  // disk before the form is built and loaded.
  void SetUp() override {
    testing::TestApp();
    fs::create_directories(wav_);
    fs::create_directories(config_);
    testing::WriteFile((alsa_.Home() / "tompg").string(), "");
    testing::WriteFile((config_ / "corvelle.ini").string(),
                       "[Options]\nL3encpath=" + (alsa_.Home() / "tompg").string() +
                           "\nEncoder=Xing TOMPG\nReadpath=" + wav_.string() +
                           "\n[GUI]\nEffect_On_Start_And_Shutdown=False\n");
    // shape_ goes on describing a.wav, because Samples() rebuilds the expected bytes from it.
    // b.wav is therefore written from a copy.
    shape_.frames = 11025;
    shape_.signal = fixture::Signal::Sine;
    fixture::WriteWav(wav_ / "a.wav", shape_);
    fixture::WavShape other = shape_;
    other.frames = 4410;
    fixture::WriteWav(wav_ / "b.wav", other);
    fs::create_directory(wav_ / "sub");

    form_ = std::make_unique<Form1>();
    form_->Form_Load();
    // The test gives the ticks itself.
    Find<QTimer>("Timer2")->stop();
  }
  // Destroys the form while the sandbox, mounts and recorder it was built under still stand.
  // Objects left to deleteLater are then deleted at once, so none lives on into the next test.
  void TearDown() override {
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Looks up by Qt object name and type. A missing control is recorded as a failure and comes back
  // as null.
  template <typename T = QWidget>
  T* Find(const char* name) const {
    return testing::FindNamed<T>(form_.get(), QString::fromLatin1(name));
  }
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  // Clicks the centre of the first row with this name. The click goes to the viewport, which is
  // the widget that receives an item view's mouse events.
  void ClickFile(const QString& name) {
    auto* list = Find<FileList>("File1");
    for (int i = 0; i < list->count(); ++i) {
      if (list->fileName(i) != name) continue;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(i)).center());
      return;
    }
    ADD_FAILURE() << "no file " << name.toStdString();
  }
  QString Caption() const { return Find<QPushButton>("Command8")->text(); }
  QString Label10() const { return Find<QLabel>("Label10")->text(); }
  float Bar(const char* name) const { return Find<PreviewBar>(name)->fraction(); }
  // Asks for the length of the alias "sound"; an empty answer is taken to mean that nothing is
  // open under it.
  bool DeviceOpen() const {
    return !form_->preview()->media().SendString("status sound length").empty();
  }
  // Calls the timer's handler directly, so with Timer2 stopped the test decides when a tick falls.
  void Tick() { form_->preview()->Timer2_Timer(); }
  // Ticks until the device is closed again (the end of the sound), as Timer2 would.
  void TickToTheEnd() {
    // The deadline keeps a sound that never ends from hanging the run. On a timeout the loop just
    // returns, and the caller's next checks have to notice it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Ticks at least once even if the device is already closed, so the caption, label and bar get
    // a chance to catch up.
    do {
      QTest::qWait(5);
      Tick();
    } while (DeviceOpen() && std::chrono::steady_clock::now() < giveUp);
  }
  std::string Played() const { return fixture::ReadFileBytes(alsa_.Played()); }
  // The capture holds bare samples, so the 44 bytes of WAV header in front of them are cut off
  // before comparing.
  std::string Samples() const { return fixture::WavBytes(shape_).substr(44); }

  // Declaration order matters from here on: the two paths are built from the sandbox's home, the
  // environment entry takes its value from config_, and dialogs_ refers to recorder_.
  fixture::AlsaSandbox alsa_;
  fs::path wav_ = alsa_.Home() / "wav";
  fs::path config_ = alsa_.Home() / "config";
  testing::ScopedEnv configHome_{"XDG_CONFIG_HOME", config_.c_str()};
  fixtures::FixtureMounts mounts_{{}};
  DialogRecorder recorder_;
  ScopedDialogs dialogs_{recorder_};
  fixture::WavShape shape_;
  // Built in SetUp rather than with the other members, because it needs the files written there.
  std::unique_ptr<Form1> form_;
};

// The button is disabled until a file is picked. After the end, percentage and bar are back at
// zero and the capture equals the file's samples.
TEST_F(WavPreviewWindowTest, PlayWavPlaysTheClickedFileToItsEnd) {
  EXPECT_FALSE(Find("Command8")->isEnabled());
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  ClickFile(QStringLiteral("a.wav"));
  ASSERT_TRUE(Find("Command8")->isEnabled());
  Click("Command8");
  EXPECT_TRUE(DeviceOpen());
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));  // the next tick changes it
  TickToTheEnd();
  EXPECT_FALSE(DeviceOpen());
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  EXPECT_EQ(Label10(), QStringLiteral("0%"));
  EXPECT_FLOAT_EQ(Bar("ProgressBar1"), 0.0f);
  // A failing EXPECT_TRUE prints only the expression, where EXPECT_EQ would print both byte
  // strings.
  EXPECT_TRUE(Played() == Samples());
  EXPECT_TRUE(recorder_.boxes().empty());
}

// No tick runs between the clicks, so the caption still offers to play when the second one comes.
TEST_F(WavPreviewWindowTest, TwoPlayClicksWithinOneTickPlayTheFileOnceFromTheStart) {
  ClickFile(QStringLiteral("a.wav"));
  Click("Command8");
  Click("Command8");
  TickToTheEnd();
  // The second open started the captured sound anew: the file's samples, once.
  EXPECT_EQ(Played().size(), Samples().size());
  EXPECT_TRUE(Played() == Samples());
}

// The device is checked before any tick, which shows that the click on the file closes it, not the
// timer.
TEST_F(WavPreviewWindowTest, ClickingAnotherFileClosesTheDeviceAtOnce) {
  ClickFile(QStringLiteral("a.wav"));
  Click("Command8");
  ASSERT_TRUE(DeviceOpen());
  ClickFile(QStringLiteral("b.wav"));
  EXPECT_FALSE(DeviceOpen());
  EXPECT_TRUE(Find("Command8")->isEnabled());
  Tick();
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  EXPECT_EQ(Label10(), QStringLiteral("0%"));
}

// The folder "sub" is empty, so no file is left to play and the button goes grey, but the open
// sound is not tied to the list.
TEST_F(WavPreviewWindowTest, AFolderChangeDisablesTheButtonAndThePreviewPlaysOnToItsEnd) {
  ClickFile(QStringLiteral("a.wav"));
  Click("Command8");
  ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(QString::fromStdString((wav_ / "sub").string())));
  EXPECT_FALSE(Find("Command8")->isEnabled());
  EXPECT_TRUE(DeviceOpen());
  TickToTheEnd();
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  EXPECT_TRUE(Played() == Samples());
}

TEST_F(WavPreviewWindowTest, AFileThatCannotPlayLeavesThePreviewIdle) {
  // Carries the RIFF and WAVE marks but no format or data chunk. It is written after the form has
  // loaded, so the list needs a refresh to show it.
  fixture::WriteBytes(wav_ / "broken.wav", "RIFF....WAVEjunk");
  Find<FileList>("File1")->refresh();
  ClickFile(QStringLiteral("broken.wav"));
  recorder_.clear();  // the inspection's own message about the file
  Click("Command8");
  EXPECT_FALSE(DeviceOpen());
  Tick();
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  EXPECT_EQ(Label10(), QStringLiteral("0%"));
  EXPECT_TRUE(recorder_.boxes().empty());
}

// Two steps up and one down: the bar must stay at zero after each, whichever way the volume is
// asked to go.
TEST_F(WavPreviewWindowTest, TheVolumeButtonsWithoutAMixerLeaveTheBarEmpty) {
  // The sandbox's default control device names no card: no mixer.
  for (const char* button : {"Command14", "Command14", "Command9"}) {
    Click(button);
    Tick();
    EXPECT_FLOAT_EQ(Bar("ProgressBar2"), 0.0f) << button;
  }
}

// SetUp stopped the timer, so it is started again here. qWaitFor runs the event loop, which lets
// the timer fire, for at most 30 seconds.
TEST_F(WavPreviewWindowTest, Timer2DrivesThePreviewAndTheUnloadClosesTheDevice) {
  Find<QTimer>("Timer2")->start();
  ClickFile(QStringLiteral("a.wav"));
  Click("Command8");
  // The running timer plays the sound to its end by itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !DeviceOpen(); }, 30000));
  EXPECT_EQ(Label10(), QStringLiteral("0%"));
  Click("Command8");
  ASSERT_TRUE(DeviceOpen());
  // Closed in the middle of a sound, so only the unload can have shut the device. form_ still owns
  // the window, so its timer can be looked up afterwards.
  form_->close();
  EXPECT_FALSE(DeviceOpen());
  EXPECT_FALSE(Find<QTimer>("Timer2")->isActive());
}

// On a sound server, which plays in real time: the playing state shows, another file
// silences it at once, and a folder change lets it play on to its end.
class PlayingPreviewTest : public WavPreviewWindowTest {
 protected:
  // The skip returns before the base SetUp, so no form is made, and TearDown then resets an empty
  // pointer.
  void SetUp() override {
    if (!server_.Ready()) GTEST_SKIP() << "no pulseaudio to run a private sound server";
    WavPreviewWindowTest::SetUp();
    // 132300 frames, twelve times the base fixture's 11025, leave time to see the playing state.
    // The base SetUp has already written the short a.wav, which this replaces.
    shape_.frames = 44100 * 3;
    fixture::WriteWav(wav_ / "a.wav", shape_);
  }
  // Ticks until the tick shows the sound playing.
  bool TickUntilPlaying() {
    // Waits for both signs, since the caption may change before the position has moved off zero.
    // Returns false after 30 seconds, so callers assert on it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
      QTest::qWait(10);
      Tick();
      if (Caption() == QStringLiteral("&Stop") && Bar("ProgressBar1") > 0) return true;
    }
    return false;
  }

  // Made before the window, whose ALSA configuration it is.
  fixture::SoundServerSandbox server_;
};

TEST_F(PlayingPreviewTest, TheBarAndThePercentageFollowAndAnotherFileSilencesAtOnce) {
  ClickFile(QStringLiteral("a.wav"));
  Click("Command8");
  ASSERT_TRUE(TickUntilPlaying());
  // Drops the percent sign, so "42%" gives 42. Text that is no number gives 0 and fails the next
  // check.
  const int percent = Label10().chopped(1).toInt();
  EXPECT_GT(percent, 0);
  EXPECT_LT(percent, 100);
  EXPECT_TRUE(Label10().endsWith(u'%'));
  const float drawn = Bar("ProgressBar1");
  EXPECT_GT(drawn, 0.0f);
  EXPECT_LT(drawn, 1.0f);

  ClickFile(QStringLiteral("b.wav"));
  EXPECT_FALSE(DeviceOpen());
  Tick();
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  EXPECT_EQ(Label10(), QStringLiteral("0%"));
  EXPECT_FLOAT_EQ(Bar("ProgressBar1"), 0.0f);
}

TEST_F(PlayingPreviewTest, AFolderChangeLetsThePreviewPlayOnToItsEnd) {
  ClickFile(QStringLiteral("a.wav"));
  Click("Command8");
  ASSERT_TRUE(TickUntilPlaying());
  ASSERT_TRUE(Find<FolderList>("Dir1")->setPath(QString::fromStdString((wav_ / "sub").string())));
  EXPECT_FALSE(Find("Command8")->isEnabled());
  // One tick after the folder change must still show the sound playing, before the rest is ticked
  // through.
  Tick();
  EXPECT_EQ(Caption(), QStringLiteral("&Stop"));
  TickToTheEnd();
  EXPECT_EQ(Caption(), QStringLiteral("&Play wAV"));
  EXPECT_EQ(Label10(), QStringLiteral("0%"));
}

TEST_F(PlayingPreviewTest, TheVolumeButtonsStepTheServersMaster) {
  // The server starts at full volume.
  Tick();
  EXPECT_FLOAT_EQ(Bar("ProgressBar2"), 1.0f);
  Click("Command9");
  // Read without a tick: the click itself must already have moved the bar by one step of 0.06.
  EXPECT_FLOAT_EQ(Bar("ProgressBar2"), 0.94f);
  Tick();
  EXPECT_FLOAT_EQ(Bar("ProgressBar2"), 0.94f);
  // Twenty steps of 0.06 would take 1.2 from 0.94, so the volume has to stop at zero. The single
  // step up then gives 0.06, which shows that no steps below zero were counted.
  for (int i = 0; i < 20; ++i) Click("Command9");
  Tick();
  EXPECT_FLOAT_EQ(Bar("ProgressBar2"), 0.0f);
  Click("Command14");
  Tick();
  EXPECT_FLOAT_EQ(Bar("ProgressBar2"), 0.06f);
}

// The sign looks pressed for the half second, and the shell opens our page.
class NameSignTest : public WavPreviewWindowTest {
 protected:
  void UseDesktop(bool browser) {
    const std::string bin = (alsa_.Home() / "bin").string();
    fs::create_directories(bin);
    testing::WriteScript(bin + "/xdg-mime",
                         std::string("case \"$2\" in\n  filetype) echo text/html ;;\n") +
                             (browser ? "  default) echo browser.desktop ;;\n" : "") + "esac\n");
    // Writes its argument beside the script, without a line end, so asked_ holds exactly what was
    // to be opened.
    testing::WriteScript(bin + "/xdg-open", "printf '%s' \"$1\" > \"$0.asked\"\n");
    path_.Set((bin + ":" + path_.Old()).c_str());
    asked_ = bin + "/xdg-open.asked";
  }
  // Clicks the sign and notes, in the middle of the press, which picture shows.
  void ClickSign() {
    auto* picture2 = Find<PictureBox>("Picture2");
    auto* picture3 = Find<PictureBox>("Picture3");
    // The click does not return until the press is over, so this timer must fire inside it, 250 ms
    // into the half second. It refers to locals of this function, so the press must outlast it.
    QTimer::singleShot(250, [&] {
      // isVisibleTo asks whether the picture would show if its parent did, so the answer does not
      // depend on the window being on screen.
      pressedShown_ = picture3->isVisibleTo(picture3->parentWidget()) &&
                      !picture2->isVisibleTo(picture2->parentWidget());
    });
    QTest::mouseClick(picture2, Qt::LeftButton);
    EXPECT_TRUE(pressedShown_);
    EXPECT_TRUE(picture2->isVisibleTo(picture2->parentWidget()));
    EXPECT_FALSE(picture3->isVisibleTo(picture3->parentWidget()));
  }

  // Keeps a copy of PATH as the test found it, because Set replaces the variable and the original
  // folders must still follow the scripts.
  struct SavedPath : testing::ScopedEnv {
    SavedPath() : testing::ScopedEnv("PATH", std::getenv("PATH")), old_(std::getenv("PATH")) {}
    const std::string& Old() const { return old_; }
    std::string old_;
  } path_;
  std::string asked_;
  bool pressedShown_ = false;
};

TEST_F(NameSignTest, PicturesAreTheSignAndItsPressedTwin) {
  EXPECT_EQ(Find<PictureBox>("Picture2")->picture().size(), QSize(167, 41));
  EXPECT_EQ(Find<PictureBox>("Picture3")->picture().size(), QSize(165, 40));
  EXPECT_TRUE(Find<QWidget>("Picture3")->isHidden());
}

TEST_F(NameSignTest, AClickOpensTheHomePageInTheBrowser) {
  UseDesktop(true);
  ClickSign();
  // The opener may run as a separate process, so its note is waited for, up to 10 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(asked_); }, 10000));
  const fs::path page = testing::ReadFile(asked_);
  EXPECT_EQ(page.filename(), "index.html");
  // The opener must be given a plain file path; a file URL would fail this check.
  EXPECT_TRUE(fs::is_regular_file(page));
  EXPECT_NE(testing::ReadFile(page.string()).find("<title>Corvelle tool set</title>"),
            std::string::npos);
  EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(NameSignTest, WithoutABrowserTheUserIsToldOnce) {
  UseDesktop(false);
  ClickSign();
  // Comparing the whole list also fails on a second box, not just on a wrong text.
  const std::vector<RecordedMessageBox> expected{
      {QStringLiteral("Your Browser is not associated with the .htm File Extension!"), 0,
       QStringLiteral("Corvelle")}};
  EXPECT_EQ(recorder_.boxes(), expected);
  EXPECT_FALSE(fs::exists(asked_));
}

}  // namespace
}  // namespace corvelle
