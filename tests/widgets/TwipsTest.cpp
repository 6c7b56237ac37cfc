// Twips to pixels.
#include "widgets/Twips.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// Checks 15 twips to a pixel: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1, and -8 mirrors that
// with -1.
TEST(Twips, FifteenToAPixelRoundedToTheNearest) {
  const struct {
    int twips;
    int pixels;
  } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {255, 17}, {315, 21}, {5895, 393}, {-8, -1}};
  for (const auto& c : cases) EXPECT_EQ(Twips::toPx(c.twips), c.pixels) << c.twips;

  QWidget parent;
  auto* child = new QWidget(&parent);
  // 5655 / 15 = 377 wide.
  setGeometryTwips(child, 120, 480, 5655, 315);
  EXPECT_EQ(child->geometry(), QRect(8, 32, 377, 21));
}

}  // namespace
}  // namespace corvelle
