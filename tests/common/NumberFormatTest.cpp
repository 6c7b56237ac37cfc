// Numbers with two decimals: rounding, grouping and the separators handed in.
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

TEST(NumberFormat, TwoDecimalsRoundHalfAwayFromZeroAndGroupTheWholePart) {
  const NumberSeparators english{".", ","};
  const NumberSeparators german{",", "."};
  const NumberSeparators ungrouped{".", ""};
  const struct {
    double value;
    NumberSeparators separators;
    const char* text;
  } cases[] = {
      {0.0, english, "0.00"},
      {0.105, english, "0.11"},  // 10.5 hundredths: up, not to the even 0.10
      {0.994, english, "0.99"},
      {0.995, english, "1.00"},
      {999.999, english, "1,000.00"},
      {1234567.5, english, "1,234,567.50"},
      {1234567.5, german, "1.234.567,50"},
      {1234567.5, ungrouped, "1234567.50"},
      {-1.005, english, "-1.00"},
      {-1234.5, english, "-1,234.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(TwoDecimals(c.value, c.separators), c.text) << c.value;
}

}  // namespace
}  // namespace corvelle
