// The encoders' hidden partial names: made, recognised and read back to their output's name.
#include "common/PartialOutputName.h"

#include <gtest/gtest.h>

namespace corvelle {
namespace {

// Checks partial names in both directions: the output name and two numbers go into a dotted name
// ending in ".part", and reading it back accepts only that exact shape.
TEST(PartialOutputName, GivesAHiddenNameThatReadsBackToItsOutput) {
  // 230 letters plus ".mp3" are 234 bytes, so only the first 200, all "x", come back.
  const std::string longName = std::string(230, 'x') + ".mp3";
  for (const std::string& output : {std::string("S~1.mp3"), std::string("a.b.mp3"), longName}) {
    const std::string partial = PartialOutputName(output, 4711, 3);
    EXPECT_TRUE(IsPartialOutputOf(partial, output)) << output;
    EXPECT_EQ(OutputNameOfPartial(partial), output.substr(0, 200)) << output;
  }
  EXPECT_EQ(PartialOutputName("S~1.mp3", 4711, 3), ".S~1.mp3.4711.3.part");
  EXPECT_FALSE(IsPartialOutputOf(".S~1.mp3.4711.3.part", "S~12.mp3"));
  for (const char* other : {"S~1.mp3", ".S~1.mp3.part", ".S~1.mp3.x.3.part", ".S~1.mp3.4711..part",
                            ".part", "..1.2.part", ".S~1.mp3.4711.3.parts"})
    EXPECT_EQ(OutputNameOfPartial(other), "") << other;
}

}  // namespace
}  // namespace corvelle
