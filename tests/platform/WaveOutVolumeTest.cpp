// The output volume over the ALSA simple mixer: the scaling, no mixer, and a real mixer where
// the machine has one.
#include "platform/WaveOutVolume.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/AlsaSandbox.h"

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

// The machine's own default mixer: set, read back, and the old volume restored.
TEST(WaveOutVolume, SetsAndReadsARealMixer) {
  WaveOutVolume volume;
  if (!volume.Available()) GTEST_SKIP() << "this machine has no Master or PCM mixer element";
  const std::uint32_t before = volume.GetVolume();
  const std::uint16_t target = LeftLevel(before) > 32768 ? 16384 : 49152;
  volume.SetVolume(PackVolume(target, target));
  const std::uint32_t after = volume.GetVolume();
  volume.SetVolume(before);
  // Within one step of a coarse mixer (a hundredth of the range is more than most have).
  EXPECT_NEAR(LeftLevel(after), target, 700);
  EXPECT_NEAR(RightLevel(after), target, 700);
  EXPECT_NEAR(LeftLevel(volume.GetVolume()), LeftLevel(before), 700);
}

}  // namespace
}  // namespace corvelle
