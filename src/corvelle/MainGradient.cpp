// The bands of a picture box's vertical colour gradient.
#include "corvelle/MainGradient.h"

namespace corvelle {
namespace {

// Steps a colour towards its end band by band while the tops are rounded to whole units.
constexpr int kChannelStep = 4;

int Towards(int value, int end) {
  // A remainder under 4 lands on the end itself: 254 towards 255 gives 255, not 258.
  if (end > value) return value + kChannelStep > end ? end : value + kChannelStep;
  if (end < value) return value - kChannelStep < end ? end : value - kChannelStep;
  return value;
}

}  // namespace

Rgb Complement(Rgb colour) {
  return {255 - colour.red, 255 - colour.green, 255 - colour.blue};
}

std::vector<GradientBand> GradientBands(double innerHeight, Rgb start, Rgb end) {
  const double bandHeight = innerHeight / kGradientBandCount;
  std::vector<GradientBand> bands;
  bands.reserve(kGradientBandCount);
  Rgb colour = start;
  int top = 0;
  for (int i = 0; i < kGradientBandCount; ++i) {
    bands.push_back({top, bandHeight, colour});
    colour = {Towards(colour.red, end.red), Towards(colour.green, end.green),
              Towards(colour.blue, end.blue)};
    // Rounding builds on the rounded top: a band height of 101.6 gives tops 0, 102, 204 and 306,
    // although 3 × 101.6 is 304.8.
    top = RoundHalfEven(top + bandHeight);
  }
  return bands;
}

}  // namespace corvelle
