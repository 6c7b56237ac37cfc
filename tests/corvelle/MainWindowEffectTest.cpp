// The rectangles of the start and shutdown effect.
#include "corvelle/MainWindowEffect.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(EffectRectangle, GrowsFromTheCentreToTheWholeWindow) {
  const QRect window(100, 50, 393, 321);
  struct Case {
    int step;
    QRect expected;
  };
  const Case cases[] = {
      // 393/500 = 0.786 rounds to 1, 321/500 = 0.642 to 1; (393 - 1)/2 = 196.
      {1, QRect(296, 210, 1, 1)},
      // 196.5 rounds to the even 196, 160.5 to 160; the offsets 98.25 and 80.25 to 98 and 80.
      {250, QRect(198, 130, 196, 160)},
      {500, window},
  };
  for (const Case& c : cases) EXPECT_EQ(EffectRectangle(window, c.step, 500), c.expected) << c.step;
}

}  // namespace
}  // namespace corvelle
