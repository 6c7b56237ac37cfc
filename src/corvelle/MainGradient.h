// The bands of a picture box's vertical colour gradient.
#pragma once

#include <cmath>
#include <vector>

namespace corvelle {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;

  bool operator==(const Rgb&) const = default;
};

// Rounding as the window's geometry rounds: halves to the even neighbour (the default
// floating-point rounding).
inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The colour an inverting drawing mode puts down for a colour: each channel c becomes 255 - c.
Rgb Complement(Rgb colour);

struct GradientBand {
  int top = 0;        // in the box's drawing units
  double height = 0;  // every band is a full band height tall
  Rgb colour;
};

inline constexpr int kGradientBandCount = 63;

// The 63 bands of a gradient over a box of the given inner height: band height = height / 63,
// the channels move 4 per band towards the end colour (never past it), and the next band's top
// is this top plus a band height, rounded half to even. Channels that must travel further
// than 248 stop short of their end (blue to red ends with 248, 0, 7).
std::vector<GradientBand> GradientBands(double innerHeight, Rgb start, Rgb end);

}  // namespace corvelle
