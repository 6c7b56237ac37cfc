// A fresh folder for one test's files, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace corvelle::fixture {

class TempFolderTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  TempDir temp_;
  const std::filesystem::path folder_ = temp_.Path();
};

}  // namespace corvelle::fixture
