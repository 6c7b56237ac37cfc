// The run's report texts: the MB/KB rule with the locale's separators and the three messages.
#include "run/RunReport.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// Pins down the user-visible texts of a finished run, from byte count to complete message. Sizes
// are divided by 1024 below 1048576 bytes and by 1048576 from there on, with two decimals;
// rounding comes after that choice, so 1048575 bytes read 1024.00 KB. The reports put such a size
// into a fixed sentence with its style and title.
TEST(RunReport, SizeTextSwitchesToGroupedMegabytesAtOneMegabyte) {
  const NumberSeparators english{".", ","};
  const NumberSeparators german{",", "."};
  const struct {
    std::uint64_t bytes;
    NumberSeparators separators;
    std::string text;
  } cases[] = {
      {0, english, "0.00 KB"},
      {1536, english, "1.50 KB"},
      {1048575, english, "1024.00 KB"},  // ###0.00 never groups
      {1048576, english, "1.00 MB"},
      {12939427, english, "12.34 MB"},
      {1234567890, english, "1,177.38 MB"},
      {1234567890, german, "1.177,38 MB"},
      {1048575, german, "1024,00 KB"},
      {5'000'000'000'000ull, english, "4,768,371.58 MB"},
      {1234567890, {"\xC2\xB7", "\xE2\x80\xAF"}, "1\xE2\x80\xAF" "177\xC2\xB7" "38 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes, c.separators), c.text) << c.bytes;
}

TEST(RunReport, MessagesCarryTheExactTextsTitlesAndStyles) {
  EXPECT_EQ(SuccessReport(3, 12939427, "/home/u/mp3"),
            (RunMessage{"Success! 3 MP3-File(s) (12.34 MB) created in /home/u/mp3.", 64,
                        "--- Corvelle ---"}));
  // The message names the failures as the difference of the first two numbers, 3 - 2 = 1, and the
  // successes as the second.
  EXPECT_EQ(FailureReport(3, 2, 2048, "/"),
            (RunMessage{"1 wAV-file(s) could not be encoded! 2 MP3-File(s) (2.00 KB) created in /.",
                        16, "Failure while encoding"}));
  EXPECT_EQ(StartErrorReport(), (RunMessage{"One or more Source Files no longer exist!", 16,
                                            "Failure while encoding"}));
}

}  // namespace
}  // namespace corvelle
