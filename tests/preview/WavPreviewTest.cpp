// The WAV preview model: the volume rule, the play button and the tick, on a device whose
// playing the test controls, and on real ALSA through the file plugin.
#include "preview/WavPreview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/AlsaSandbox.h"
#include "support/Mp3Fixture.h"
#include "support/TempDir.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

// The mixer's packed value, as a sound card would hold it.
struct StoredVolume : VolumeDevice {
  std::uint32_t packed = 0;
  std::uint32_t GetVolume() override { return packed; }
  void SetVolume(std::uint32_t value) override { packed = value; }
};

// A device that plays for as long as the test says: it keeps every command and, while a file
// is open, reports the length and position it is given.
struct ScriptedDevice : MediaCommandSender {
  std::vector<std::string> sent;
  bool open = false;
  std::string length = "1000";
  std::string position = "0";
  bool opens = true;

  std::string SendString(std::string_view text) override {
    const std::string command(text);
    sent.push_back(command);
    if (command.starts_with("open waveaudio!")) {
      if (!open && opens) {
        open = true;
        position = "0";
      }
      return "";
    }
    if (command == "close sound") open = false;
    if (!open) return "";
    if (command == "status sound length") return length;
    if (command == "status sound position") return position;
    return "";
  }
};

using Commands = std::vector<std::string>;
const Commands kStopAndClose{"stop sound", "close sound"};
const Commands kPlayFile{"stop sound", "close sound", "open waveaudio!/music/a b.wav alias sound",
                         "play sound"};

std::optional<std::string> CursorFile() { return "/music/a b.wav"; }

TEST(VolumeRule, FractionsOfLevels) {
  const std::pair<std::uint16_t, float> cases[] = {
      {0, 0.0f},     {6553, 0.10f},  {32767, 0.50f}, {32768, 0.50f},
      {61440, 0.94f}, {65534, 1.00f}, {65535, 1.00f}, {49151, 0.75f},
  };
  for (const auto& [level, fraction] : cases) EXPECT_FLOAT_EQ(VolumeFraction(level), fraction) << level;
}

TEST(VolumeRule, StepsBothChannelsAndStopsAtTheEnds) {
  struct Case {
    std::uint16_t left, right;
    VolumeStep step;
    std::uint16_t newLeft, newRight;
    float shown;
  };
  const Case cases[] = {
      {2000, 2000, VolumeStep::Down, 0, 0, 0.0f},
      {63000, 63000, VolumeStep::Up, 65535, 65535, 1.0f},
      {65535, 30000, VolumeStep::Down, 61440, 25905, 0.94f},
      {0, 0, VolumeStep::Up, 4095, 4095, 0.06f},
      {0, 65535, VolumeStep::Up, 4095, 65535, 0.06f},
      {4095, 4095, VolumeStep::Down, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "/" << c.right);
    StoredVolume volume;
    volume.packed = PackVolume(c.left, c.right);
    ScriptedDevice media;
    WavPreview preview(media, volume);
    preview.StepVolume(c.step);
    EXPECT_EQ(LeftLevel(volume.packed), c.newLeft);
    EXPECT_EQ(RightLevel(volume.packed), c.newRight);
    EXPECT_FLOAT_EQ(preview.VolumeFractionShown(), c.shown);
  }
}

TEST(WavPreview, TheTickShowsTheVolumeAlsoWhenAnotherProgramChangedIt) {
  StoredVolume volume;
  ScriptedDevice media;
  WavPreview preview(media, volume);
  EXPECT_FLOAT_EQ(preview.VolumeFractionShown(), 0.0f);
  volume.packed = PackVolume(32768, 0);
  preview.Timer2_Timer();
  EXPECT_FLOAT_EQ(preview.VolumeFractionShown(), 0.50f);
  volume.packed = PackVolume(61440, 61440);
  preview.Timer2_Timer();
  EXPECT_FLOAT_EQ(preview.VolumeFractionShown(), 0.94f);
  volume.packed = 0;  // no mixer reads as 0
  preview.Timer2_Timer();
  EXPECT_FLOAT_EQ(preview.VolumeFractionShown(), 0.0f);
}

TEST(WavPreview, PlayThenTicksFollowThePositionAndTheBarOnlyGrows) {
  StoredVolume volume;
  ScriptedDevice media;
  WavPreview preview(media, volume);
  EXPECT_EQ(preview.Label10(), "");
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Label10(), "0%");

  media.sent.clear();
  preview.Command8_Click(CursorFile);
  EXPECT_EQ(media.sent, kPlayFile);
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");  // until the next tick

  media.position = "460";
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Command8Caption(), "&Stop");
  EXPECT_EQ(preview.Label10(), "46%");
  EXPECT_FLOAT_EQ(preview.PositionBar(), 0.46f);
  media.position = "300";
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Label10(), "30%");
  EXPECT_FLOAT_EQ(preview.PositionBar(), 0.46f);
  media.position = "999";
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Label10(), "100%");  // not yet the end: 0.999
  EXPECT_EQ(preview.Command8Caption(), "&Stop");

  // "&Stop": the click only stops and closes; the next tick shows the idle state.
  media.sent.clear();
  preview.Command8_Click(CursorFile);
  EXPECT_EQ(media.sent, kStopAndClose);
  EXPECT_EQ(preview.Command8Caption(), "&Stop");
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");
  EXPECT_EQ(preview.Label10(), "0%");
  EXPECT_FLOAT_EQ(preview.PositionBar(), 0.0f);
}

// The label is the single-precision fraction as a whole percentage, halves rounded up.
TEST(WavPreview, TheLabelRoundsTheSingleFractionToAWholePercentage) {
  struct Case {
    const char* position;
    const char* length;
    const char* label;
  };
  const Case cases[] = {
      {"57", "200", "28%"},    // 0.285 is 0.28499999 in single precision
      {"3", "200", "1%"},      // 0.015 is 0.01499999
      {"1", "8", "13%"},       // 0.125 exactly: the half rounds up
      {"1003", "2000", "50%"},
      {"0", "1000", "0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " of " + c.length);
    StoredVolume volume;
    ScriptedDevice media;
    WavPreview preview(media, volume);
    preview.Command8_Click(CursorFile);
    media.length = c.length;
    media.position = c.position;
    preview.Timer2_Timer();
    EXPECT_EQ(preview.Label10(), c.label);
  }
}

TEST(WavPreview, TheEndOfTheFileClosesTheDeviceAndShowsIdle) {
  StoredVolume volume;
  ScriptedDevice media;
  WavPreview preview(media, volume);
  preview.Command8_Click(CursorFile);
  media.position = "500";
  preview.Timer2_Timer();
  media.position = "1000";
  media.sent.clear();
  preview.Timer2_Timer();
  EXPECT_EQ(media.sent, (Commands{"status sound length", "status sound position", "stop sound",
                                  "close sound"}));
  EXPECT_FALSE(media.open);
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");
  EXPECT_EQ(preview.Label10(), "0%");
  EXPECT_FLOAT_EQ(preview.PositionBar(), 0.0f);
}

TEST(WavPreview, TwoClicksWithinOneTickRestartTheFile) {
  StoredVolume volume;
  ScriptedDevice media;
  WavPreview preview(media, volume);
  preview.Command8_Click(CursorFile);
  media.position = "700";
  media.sent.clear();
  preview.Command8_Click(CursorFile);  // the caption still reads "&Play wAV"
  EXPECT_EQ(media.sent, kPlayFile);
  EXPECT_EQ(media.position, "0");
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Command8Caption(), "&Stop");
}

TEST(WavPreview, AStopFromOutsideSilencesAtOnceAndTheNextTickShowsIdle) {
  StoredVolume volume;
  ScriptedDevice media;
  WavPreview preview(media, volume);
  preview.Command8_Click(CursorFile);
  media.position = "250";
  preview.Timer2_Timer();
  media.sent.clear();
  preview.StopPreview();  // another file clicked, or the unload
  EXPECT_EQ(media.sent, kStopAndClose);
  EXPECT_FALSE(media.open);
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");
  EXPECT_EQ(preview.Label10(), "0%");
}

TEST(WavPreview, FailuresEndQuietly) {
  StoredVolume volume;
  ScriptedDevice media;
  WavPreview preview(media, volume);
  // No path for the file under the cursor: the click only stops.
  preview.Command8_Click([] { return std::optional<std::string>(); });
  EXPECT_EQ(media.sent, kStopAndClose);
  // A file the device cannot open: the tick finds length 0 and stays idle.
  media.opens = false;
  preview.Command8_Click(CursorFile);
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");
  EXPECT_EQ(preview.Label10(), "0%");
  // A length that is no number counts as 0.
  media.opens = true;
  preview.Command8_Click(CursorFile);
  media.length = "none";
  preview.Timer2_Timer();
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");
}

TEST(WavPreview, LeadingNumbersOfReplies) {
  EXPECT_EQ(LeadingNumber("1500"), 1500);
  EXPECT_EQ(LeadingNumber(" 12ms"), 12);
  EXPECT_EQ(LeadingNumber("2.5"), 2.5);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("x12"), 0);
  EXPECT_EQ(LeadingNumber("-"), 0);
}

// The model on the real media control: a click, ticks until the sound has ended.
TEST(WavPreview, PlaysARealFileToItsEndThroughAlsa) {
  fixture::AlsaSandbox alsa;
  fixture::TempDir folder;
  fixture::WavShape shape;
  shape.frames = 22050;
  shape.signal = fixture::Signal::Sine;
  const std::string path = fixture::WriteWav(folder / "tone.wav", shape).string();
  MediaControl media;
  StoredVolume volume;
  WavPreview preview(media, volume);
  // Twice within one tick: the second click reopens the file and plays it from the start.
  preview.Command8_Click([&] { return std::optional<std::string>(path); });
  preview.Command8_Click([&] { return std::optional<std::string>(path); });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    preview.Timer2_Timer();
  } while (media.SendString("status sound length") != "" &&
           std::chrono::steady_clock::now() < giveUp);
  EXPECT_EQ(preview.Command8Caption(), "&Play wAV");
  EXPECT_EQ(preview.Label10(), "0%");
  EXPECT_FLOAT_EQ(preview.PositionBar(), 0.0f);
  const std::string played = fixture::ReadFileBytes(alsa.Played());
  EXPECT_EQ(played.size(), std::size_t{22050} * 4);
  EXPECT_TRUE(played == fixture::WavBytes(shape).substr(44));
}

}  // namespace
}  // namespace corvelle
