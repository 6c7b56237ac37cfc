// Finding our own encoders from a program's folder: an install's bin folder, the build tree.
#include "encoders/BundledEncoders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

void MakeFile(const fs::path& file, bool executable) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "#!/bin/sh\n";
  fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(BundledEncoderFolder, TheProgramsOwnFolderThenTheBuildTreesEncoders) {
  fixture::TempDir root;
  const fs::path bin = root / "usr/bin";
  const fs::path buildProgram = root / "build/src/corvelle";
  const fs::path buildEncoders = root / "build/tools/encoders";
  MakeFile(bin / "BladeEnc", true);
  MakeFile(buildProgram / "corvelle", true);
  MakeFile(buildEncoders / "tompg", true);

  EXPECT_EQ(BundledEncoderFolder(bin), fs::canonical(bin));
  EXPECT_EQ(BundledEncoderFolder(buildProgram), fs::canonical(buildEncoders));
  // The own folder wins when both hold one.
  MakeFile(buildProgram / "l3enc", true);
  EXPECT_EQ(BundledEncoderFolder(buildProgram), fs::canonical(buildProgram));
}

TEST(BundledEncoderFolder, NoneWhereNoEncoderCanRun) {
  fixture::TempDir root;
  MakeFile(root / "bin/l3enc", false);         // not executable
  fs::create_directories(root / "bin/tompg");  // a folder of that name
  MakeFile(root / "bin/lame", true);           // not one of ours
  EXPECT_EQ(BundledEncoderFolder(root / "bin"), std::nullopt);
  EXPECT_EQ(BundledEncoderFolder(root / "missing"), std::nullopt);
  EXPECT_EQ(BundledEncoderFolder(fs::path()), std::nullopt);
}

}  // namespace
}  // namespace corvelle
