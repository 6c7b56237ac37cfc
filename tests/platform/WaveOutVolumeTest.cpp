// The output volume over the ALSA simple mixer: the scaling, no mixer, and a real mixer where
// the machine has one.
#include "platform/WaveOutVolume.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>

#include "support/AlsaSandbox.h"
#include "support/SoundServerSandbox.h"

namespace corvelle {
namespace {

TEST(WaveOutVolume, ScalesMixerValuesToLevelsAndBack) {
  struct Case {
    long value, min, max;
    std::uint16_t level;
  };
  const Case cases[] = {
      {0, 0, 65536, 0},      {65536, 0, 65536, 65535}, {32768, 0, 65536, 32768},
      {0, 0, 87, 0},         {87, 0, 87, 65535},       {44, 0, 87, 33144},
      {-5, -10, 0, 32768},   {-10, -10, 0, 0},         {0, -10, 0, 65535},
      {200, 0, 100, 65535},  {-1, 0, 100, 0},          {5, 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
    EXPECT_EQ(LevelOfMixerValue(c.value, c.min, c.max), c.level);
  }
  // Back to every value of a coarse mixer.
  for (long value = 0; value <= 87; ++value)
    EXPECT_EQ(MixerValueOfLevel(LevelOfMixerValue(value, 0, 87), 0, 87), value);
  EXPECT_EQ(MixerValueOfLevel(65535, 0, 65536), 65536);
  EXPECT_EQ(MixerValueOfLevel(0, -10, 0), -10);
  EXPECT_EQ(PackVolume(61440, 25905), 0x6531F000u);
  EXPECT_EQ(LeftLevel(0x6531F000u), 61440);
  EXPECT_EQ(RightLevel(0x6531F000u), 25905);
}

TEST(WaveOutVolume, WithoutAMixerReadsZeroAndIgnoresSets) {
  fixture::AlsaSandbox alsa;  // the default control device names no card
  WaveOutVolume volume;
  EXPECT_FALSE(volume.Available());
  EXPECT_EQ(volume.GetVolume(), 0u);
  volume.SetVolume(PackVolume(40000, 40000));
  EXPECT_EQ(volume.GetVolume(), 0u);
}

// A sound server's "Master": what we set reads back, and a change another program makes is
// seen once the server has told of it (a read or two later, as on the next ticks).
TEST(WaveOutVolume, FollowsASoundServersMasterAlsoWhenAnotherProgramChangesIt) {
  fixture::SoundServerSandbox server;
  if (!server.Ready()) GTEST_SKIP() << "no pulseaudio to run a private sound server";
  WaveOutVolume volume;
  ASSERT_TRUE(volume.Available());
  volume.SetVolume(PackVolume(61440, 25905));
  EXPECT_EQ(volume.GetVolume(), PackVolume(61440, 25905));  // a fine mixer: 0..65536
  const std::string command = "pactl --server='" + server.Server() +
                              "' set-sink-volume sandbox 50% 25% >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::uint32_t changed = volume.GetVolume();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (LeftLevel(changed) == 61440 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    changed = volume.GetVolume();
  }
  EXPECT_NEAR(LeftLevel(changed), 32768, 2);
  EXPECT_NEAR(RightLevel(changed), 16384, 2);
}

}  // namespace
}  // namespace corvelle
