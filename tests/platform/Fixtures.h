// Test fixtures: a scratch folder, small files and scripts, a scoped environment variable.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Mp3Fixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace corvelle::testing {

// A fresh temporary folder for one test, removed with everything in it afterwards.
class ScratchFolder {
 public:
  const std::filesystem::path& path() const { return folder_.Path(); }
  std::string operator/(const std::string& name) const { return (folder_ / name).string(); }

 private:
  fixture::TempDir folder_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) { return fixture::ReadFileBytes(path); }

// A shell script made executable, for the fake programs the tests start.
inline void WriteScript(const std::string& path, const std::string& body) {
  WriteFile(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

using fixture::ScopedEnv;

}  // namespace corvelle::testing
