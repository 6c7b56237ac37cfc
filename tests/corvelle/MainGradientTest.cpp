// The 63 bands of the page gradients: band heights, rounded tops, the colour walk.
#include "corvelle/MainGradient.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvelle {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

TEST(GradientBands, BandHeightsAndRoundedTops) {
  struct Case {
    double height;
    double bandHeight;
    std::vector<int> firstTops;
  };
  const Case cases[] = {
      {630, 10, {0, 10, 20, 30}},
      {4410, 70, {0, 70, 140}},
      {4335, 4335.0 / 63, {0, 69, 138, 207}},
      // 31.5 rounds to the even 32, 63.5 to 64, 95.5 to 96 (halves go to the even neighbour).
      {1984.5, 31.5, {0, 32, 64, 96}},
  };
  for (const Case& c : cases) {
    const std::vector<GradientBand> bands = GradientBands(c.height, kBlue, kRed);
    ASSERT_EQ(bands.size(), 63u) << c.height;
    for (std::size_t i = 0; i < c.firstTops.size(); ++i) {
      EXPECT_EQ(bands[i].top, c.firstTops[i]) << c.height << " band " << i;
      EXPECT_DOUBLE_EQ(bands[i].height, c.bandHeight) << c.height;
    }
  }
}

TEST(GradientBands, ChannelsMoveFourPerBandAndStopAtTheirEnd) {
  const std::vector<GradientBand> blueToRed = GradientBands(630, kBlue, kRed);
  EXPECT_EQ(blueToRed.front().colour, kBlue);
  EXPECT_EQ(blueToRed[1].colour, (Rgb{4, 0, 251}));
  EXPECT_EQ(blueToRed.back().colour, (Rgb{248, 0, 7}));

  // A short way is walked to its end and then held.
  const std::vector<GradientBand> short_ = GradientBands(630, {0, 250, 10}, {6, 255, 0});
  EXPECT_EQ(short_[1].colour, (Rgb{4, 254, 6}));
  EXPECT_EQ(short_[2].colour, (Rgb{6, 255, 2}));
  EXPECT_EQ(short_.back().colour, (Rgb{6, 255, 0}));

  for (const GradientBand& band : GradientBands(630, {7, 8, 9}, {7, 8, 9}))
    EXPECT_EQ(band.colour, (Rgb{7, 8, 9}));
}

TEST(GradientBands, InvertedDrawingShowsTheComplement) {
  // Picture1's blue-to-red gradient, drawn inverted, runs from yellow to nearly cyan.
  const std::vector<GradientBand> bands = GradientBands(4335, kBlue, kRed);
  EXPECT_EQ(Complement(bands.front().colour), (Rgb{255, 255, 0}));
  EXPECT_EQ(Complement(bands.back().colour), (Rgb{7, 255, 248}));
}

}  // namespace
}  // namespace corvelle
