// The media control against real ALSA: the default PCM is the file plugin over null, so the
// bytes the device took can be compared with the file's samples.
#include "platform/MediaControl.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/AlsaSandbox.h"
#include "support/Mp3Fixture.h"
#include "support/SoundServerSandbox.h"
#include "support/TempDir.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

using fixture::AlsaSandbox;
using fixture::WavShape;

// Polls the position until it reaches the length (the device has played everything).
std::string WaitForEnd(MediaControl& media, const std::string& length) {
  std::string position;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < giveUp) {
    position = media.SendString("status sound position");
    if (position == length) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return position;
}

// The sample bytes of a fixture: the data after the 44-byte canonical header, without a pad.
std::string Samples(const WavShape& shape) {
  return fixture::WavBytes(shape).substr(44, std::size_t{shape.frames} * fixture::BlockAlign(shape));
}

// Compared without printing a second of sound when they differ.
void ExpectPlayed(const fixture::AlsaSandbox& alsa, const WavShape& shape) {
  const std::string played = fixture::ReadFileBytes(alsa.Played());
  const std::string samples = Samples(shape);
  EXPECT_EQ(played.size(), samples.size());
  EXPECT_TRUE(played == samples) << "the device took other bytes than the file's samples";
}

TEST(MediaControl, PlaysTheSamplesThroughTheDeviceAndReportsMilliseconds) {
  struct Case {
    const char* name;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint32_t frames;
    const char* lengthMs;
  };
  const Case cases[] = {
      {"16-bit stereo", 2, 44100, 16, 44100 * 3 / 2, "1500"},
      {"16-bit mono", 1, 22050, 16, 22050 / 4 + 7, "250"},  // 250.3 ms: whole ms, cut
      {"8-bit mono", 1, 11025, 8, 11025, "1000"},
      {"8-bit stereo", 2, 8000, 8, 4000, "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlsaSandbox alsa;
    fixture::TempDir folder;
    WavShape shape;
    shape.channels = c.channels;
    shape.sampleRate = c.rate;
    shape.bitsPerSample = c.bits;
    shape.frames = c.frames;
    shape.signal = fixture::Signal::Sine;
    const auto path = fixture::WriteWav(folder / "sine.wav", shape);

    MediaControl media;
    bool ok = false;
    EXPECT_EQ(media.SendString("open waveaudio!" + path.string() + " alias sound", ok), "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(media.SendString("status sound length"), c.lengthMs);
    EXPECT_EQ(media.SendString("status sound position"), "0");
    EXPECT_EQ(media.SendString("play sound", ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(WaitForEnd(media, c.lengthMs), c.lengthMs);
    // At the end the device stays open at the end until it is closed.
    EXPECT_EQ(media.SendString("play sound"), "");
    EXPECT_EQ(media.SendString("status sound position"), c.lengthMs);
    EXPECT_EQ(media.SendString("stop sound", ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(media.SendString("close sound", ok), "");
    EXPECT_TRUE(ok);
    ExpectPlayed(alsa, shape);
  }
}

TEST(MediaControl, OneDeviceUnderItsAliasAndEmptyRepliesAfterErrors) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  WavShape shape;
  shape.frames = 4410;
  shape.signal = fixture::Signal::Sine;
  const std::string first = fixture::WriteWav(folder / "first one.wav", shape).string();
  shape.frames = 8820;
  const std::string second = fixture::WriteWav(folder / "second.wav", shape).string();

  MediaControl media;
  bool ok = true;
  // Nothing open: every command fails, status gives nothing.
  for (const char* command : {"stop sound", "close sound", "play sound", "status sound length",
                              "status sound position"}) {
    EXPECT_EQ(media.SendString(command, ok), "") << command;
    EXPECT_FALSE(ok) << command;
  }
  ASSERT_EQ(media.SendString("open waveaudio!" + first + " alias sound", ok), "");
  ASSERT_TRUE(ok);
  // A second open, under any alias, fails and leaves the first device as it was.
  media.SendString("open waveaudio!" + second + " alias sound", ok);
  EXPECT_FALSE(ok);
  media.SendString("open waveaudio!" + second + " alias other", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(media.SendString("status sound length"), "100");
  // Another alias, an unknown command: errors, nothing changes.
  EXPECT_EQ(media.SendString("status other length", ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(media.SendString("status sound volume", ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(media.SendString("STATUS Sound Length"), "100");

  // Close, then the same alias is free for the other file: reopened from the start.
  media.SendString("play sound");
  EXPECT_EQ(WaitForEnd(media, "100"), "100");
  media.SendString("close sound", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(media.SendString("status sound length"), "");
  ASSERT_EQ(media.SendString("open waveaudio!" + second + " alias sound", ok), "");
  ASSERT_TRUE(ok);
  EXPECT_EQ(media.SendString("status sound length"), "200");
  EXPECT_EQ(media.SendString("status sound position"), "0");
  media.SendString("play sound");
  EXPECT_EQ(WaitForEnd(media, "200"), "200");
  media.SendString("close sound");
  ExpectPlayed(alsa, shape);
}

TEST(MediaControl, OpensFilesWhoseNamesHoldBlanksQuotesAndLineBreaks) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  WavShape shape;
  shape.frames = 4410;
  for (const char* name : {"ends in a blank ", "\"quoted\" alias sound", "line\nbreak", " "}) {
    SCOPED_TRACE(name);
    const std::string path = fixture::WriteWav(folder / name, shape).string();
    MediaControl media;
    bool ok = false;
    media.SendString("open waveaudio!" + path + " alias sound", ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(media.SendString("status sound length"), "100");
  }
}

TEST(MediaControl, FilesItCannotPlayFailQuietly) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  WavShape adpcm;
  adpcm.formatTag = 2;
  adpcm.bitsPerSample = 4;
  adpcm.frames = 100;
  WavShape noData;
  noData.omitData = true;
  const std::string unplayable[] = {
      (folder / "missing.wav").string(),
      fixture::WriteBytes(folder / "text.wav", "not a wave file at all").string(),
      fixture::WriteWav(folder / "adpcm.wav", adpcm).string(),
      fixture::WriteWav(folder / "nodata.wav", noData).string(),
      folder.Path().string(),
  };
  MediaControl media;
  for (const std::string& path : unplayable) {
    SCOPED_TRACE(path);
    bool ok = true;
    EXPECT_EQ(media.SendString("open waveaudio!" + path + " alias sound", ok), "");
    EXPECT_FALSE(ok);
    media.SendString("play sound", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(media.SendString("status sound length"), "");
  }
}

TEST(MediaControl, AFileCutWhileItIsOpenEndsWhereItWasCut) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  WavShape shape;
  shape.frames = 44100;
  shape.signal = fixture::Signal::Sine;
  const auto path = fixture::WriteWav(folder / "cut.wav", shape);
  MediaControl media;
  bool ok = false;
  media.SendString("open waveaudio!" + path.string() + " alias sound", ok);
  ASSERT_TRUE(ok);
  std::filesystem::resize_file(path, 44 + 22050 * 4);
  media.SendString("play sound");
  EXPECT_EQ(WaitForEnd(media, "1000"), "1000");
  media.SendString("close sound");
  // The device took what was left and no silence for the part cut off.
  const std::string played = fixture::ReadFileBytes(alsa.Played());
  EXPECT_EQ(played.size(), std::size_t{22050} * 4);
  EXPECT_TRUE(played == Samples(shape).substr(0, 22050 * 4));
}

// A header may claim any rate, and the null device takes it: the buffer stays the size of a
// real sound's instead of half a second at 4 GHz (more than a gigabyte).
TEST(MediaControl, ARateThatNoSoundHasTakesNoMoreMemoryThanASound) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  WavShape shape;
  shape.bitsPerSample = 32;
  shape.sampleRate = 4000000000u;
  shape.frames = 4;
  const std::string path = fixture::WriteWav(folder / "fast.wav", shape).string();
  const auto peakKiB = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  const long before = peakKiB();
  MediaControl media;
  media.SendString("open waveaudio!" + path + " alias sound");
  media.SendString("play sound");
  media.SendString("close sound");
  EXPECT_LT(peakKiB() - before, 100L * 1024);
}

TEST(MediaControl, AMissingDeviceFailsTheOpen) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  WavShape shape;
  shape.frames = 100;
  const std::string path = fixture::WriteWav(folder / "a.wav", shape).string();
  MediaControl media("no_such_device");
  bool ok = true;
  media.SendString("open waveaudio!" + path + " alias sound", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(media.SendString("status sound length"), "");
}

TEST(MediaControl, AnEmptyFilePlaysToItsEndAtOnce) {
  AlsaSandbox alsa;
  fixture::TempDir folder;
  const std::string path = fixture::WriteWav(folder / "empty.wav", WavShape{}).string();
  MediaControl media;
  bool ok = false;
  media.SendString("open waveaudio!" + path + " alias sound", ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(media.SendString("status sound length"), "0");
  media.SendString("play sound", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(media.SendString("status sound position"), "0");
}

// On a device that plays in real time: the position follows what has been heard, a stop holds
// it, a play goes on from there, and the end comes no sooner than the sound's length.
TEST(MediaControl, OnARealTimeDeviceThePositionFollowsWhatWasHeard) {
  fixture::SoundServerSandbox server;
  if (!server.Ready()) GTEST_SKIP() << "no pulseaudio to run a private sound server";
  fixture::TempDir folder;
  WavShape shape;
  shape.frames = 44100 * 3 / 2;
  shape.signal = fixture::Signal::Sine;
  const std::string path = fixture::WriteWav(folder / "tone.wav", shape).string();
  MediaControl media;
  bool ok = false;
  media.SendString("open waveaudio!" + path + " alias sound", ok);
  ASSERT_TRUE(ok);
  const auto start = std::chrono::steady_clock::now();
  media.SendString("play sound");
  const auto position = [&] { return std::stoul(media.SendString("status sound position")); };
  while (position() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  media.SendString("stop sound", ok);
  EXPECT_TRUE(ok);
  const auto stoppedAt = position();
  const auto heard = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - start).count();
  // Nothing is counted that the device could not have played in the time.
  EXPECT_GT(stoppedAt, 0u);
  EXPECT_LE(stoppedAt, static_cast<unsigned long>(heard));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(position(), stoppedAt);

  media.SendString("play sound");
  const auto resumed = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForEnd(media, "1500"), "1500");
  const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - resumed).count();
  // Writing the rest takes a few milliseconds; hearing it takes its length, less at most the
  // half second buffer that a server may have taken in before it said so.
  EXPECT_GE(rest + 500, static_cast<long>(1500 - stoppedAt));
  media.SendString("close sound", ok);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace corvelle
