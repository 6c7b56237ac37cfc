// libtabctl32.so loaded by name and called as Ostrel calls it, in a temporary XDG data folder.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "support/Mp3Fixture.h"
#include "support/ProcessProbes.h"
#include "tabctl32/DesktopIntegration.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;
using EntryPoint = std::int32_t (*)();

constexpr const char* kMark = "X-Corvelle-Registered-By=libtabctl32";

// What desktop-file-validate says of an entry, with its exit status when that is not 0; an
// entry that passes gives the empty text (errors it calls "fatal in the future" still exit 0).
std::string ValidatorReport(const fs::path& entry) {
  const std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot run desktop-file-validate";
  std::string report;
  char buffer[512];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) report.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) report += "exit status " + std::to_string(status);
  return report;
}

// Every file below a folder with its bytes, by path relative to the folder.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = fixture::ReadFileBytes(entry.path());
  return files;
}

class TabCtl32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen("libtabctl32.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    registerServer_ = reinterpret_cast<EntryPoint>(dlsym(library_, "DllRegisterServer"));
    unregisterServer_ = reinterpret_cast<EntryPoint>(dlsym(library_, "DllUnregisterServer"));
    ASSERT_NE(registerServer_, nullptr);
    ASSERT_NE(unregisterServer_, nullptr);
  }
  void TearDown() override {
    if (library_ != nullptr) dlclose(library_);
  }

  struct Program {
    std::string path;
    std::string desktopFile;
    std::string iconFile;
  };
  // The programs of the build whose entries registering writes.
  static std::vector<Program> Programs() {
    std::vector<Program> programs = {{fs::canonical(CORVELLE_PATH).string(),
                                      "applications/org.corvelle.Corvelle.desktop",
                                      "icons/hicolor/scalable/apps/org.corvelle.Corvelle.svg"}};
#ifdef FRONDEL_PATH
    programs.push_back({fs::canonical(FRONDEL_PATH).string(), "applications/org.corvelle.Frondel.desktop",
                        "icons/hicolor/scalable/apps/org.corvelle.Frondel.svg"});
#endif
    return programs;
  }

  fixture::TempDir home_;
  fs::path data_ = home_ / "data";
  fixture::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.c_str()};
  void* library_ = nullptr;
  EntryPoint registerServer_ = nullptr;
  EntryPoint unregisterServer_ = nullptr;
};

TEST_F(TabCtl32Test, RegisterTwiceThenUnregisterTwice) {
  // The user's own files beside ours must survive both ways.
  fs::create_directories(data_ / "applications");
  fs::create_directories(data_ / "icons/hicolor/scalable/apps");
  std::ofstream(data_ / "applications/mine.desktop") << "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n";
  std::ofstream(data_ / "icons/hicolor/scalable/apps/mine.svg") << "<svg/>";

  ASSERT_EQ(registerServer_(), 0);
  for (const Program& program : Programs()) {
    const std::string entry = fixture::ReadFileBytes(data_ / program.desktopFile);
    EXPECT_NE(entry.find("\nExec=" + program.path + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nTryExec=" + program.path + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories=AudioVideo;Audio;\n"), std::string::npos);
    EXPECT_NE(entry.find(kMark), std::string::npos);
    const std::string icon = fixture::ReadFileBytes(data_ / program.iconFile);
    EXPECT_TRUE(icon.starts_with("<?xml")) << icon.substr(0, 40);
    EXPECT_NE(icon.find(kMark), std::string::npos);
    EXPECT_NE(icon.find("</svg>"), std::string::npos);
    EXPECT_EQ(ValidatorReport(data_ / program.desktopFile), "") << program.desktopFile;
  }
  EXPECT_NE(fixture::ReadFileBytes(data_ / Programs().front().desktopFile)
                .find("\nMimeType=audio/x-wav;\n"),
            std::string::npos);
  // Frondel opens no file it is given: claiming MP3 files would make it the program that "&Play
  // MP3" (the shell's open) starts where no player is chosen, in place of the user's player.
  EXPECT_EQ(fixture::ReadFileBytes(data_ / "applications/mimeinfo.cache").find("audio/mpeg"),
            std::string::npos);

  // Again: the same files, and no temporary one left behind.
  auto first = FilesBelow(data_);
  ASSERT_EQ(registerServer_(), 0);
  auto second = FilesBelow(data_);
  first.erase("applications/mimeinfo.cache");  // the desktop database's own file
  second.erase("applications/mimeinfo.cache");
  EXPECT_EQ(second, first);
  std::set<std::string> expected = {"applications/mine.desktop", "icons/hicolor/scalable/apps/mine.svg"};
  for (const Program& program : Programs()) expected.insert({program.desktopFile, program.iconFile});
  std::set<std::string> names;
  for (const auto& [name, bytes] : second) names.insert(name);
  EXPECT_EQ(names, expected);

  EXPECT_EQ(unregisterServer_(), 0);
  for (const Program& program : Programs()) {
    EXPECT_FALSE(fs::exists(data_ / program.desktopFile));
    EXPECT_FALSE(fs::exists(data_ / program.iconFile));
  }
  EXPECT_TRUE(fs::exists(data_ / "applications/mine.desktop"));
  EXPECT_TRUE(fs::exists(data_ / "icons/hicolor/scalable/apps/mine.svg"));
  EXPECT_NE(unregisterServer_(), 0);  // nothing registered any more
}

// A file of our name that registering did not write (the user's own copy of an entry, or
// another program's) is neither removed nor replaced: registering then changes nothing at all.
TEST_F(TabCtl32Test, UnmarkedFilesOfOurNamesAreNotOurs) {
  const Program corvelle = Programs().front();
  const std::string mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=corvelle --mine\n";
  fs::create_directories((data_ / corvelle.desktopFile).parent_path());
  std::ofstream(data_ / corvelle.desktopFile) << mine;
  EXPECT_NE(unregisterServer_(), 0);
  EXPECT_NE(registerServer_(), 0);
  EXPECT_EQ(FilesBelow(data_), (std::map<std::string, std::string>{{corvelle.desktopFile, mine}}));
  EXPECT_NE(unregisterServer_(), 0);
  EXPECT_EQ(fixture::ReadFileBytes(data_ / corvelle.desktopFile), mine);

  // A folder of our icon's name is in the way too, and nothing is put in place before it.
  fs::remove(data_ / corvelle.desktopFile);
  fs::create_directories(data_ / Programs().back().iconFile);
  EXPECT_NE(registerServer_(), 0);
  EXPECT_TRUE(FilesBelow(data_).empty());
}

// The library copied into an install's layout below root, with a stand-in corvelle in its bin
// folder; returns the copy's entry point, or nullptr.
EntryPoint InstalledCopy(const fs::path& root, const char* entryPoint, void*& handle) {
  const fs::path library = root / TABCTL32_INSTALL_DIR / "libtabctl32.so";
  const fs::path program = root / INSTALL_BINDIR / "corvelle";
  fs::create_directories(library.parent_path());
  fs::create_directories(program.parent_path());
  fs::copy_file(TABCTL32_PATH, library);
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);  // a second instance beside the first
  return handle != nullptr ? reinterpret_cast<EntryPoint>(dlsym(handle, entryPoint)) : nullptr;
}

// Installed, the library names the programs of the install's bin folder, and only those there;
// a blank and a percent sign in that path are quoted as the desktop entry format wants them.
TEST_F(TabCtl32Test, AnInstalledLibraryNamesTheInstalledPrograms) {
  const fs::path root = home_ / "my apps 100%";
  void* handle = nullptr;
  const EntryPoint installedRegister = InstalledCopy(root, "DllRegisterServer", handle);
  ASSERT_NE(installedRegister, nullptr) << dlerror();
  EXPECT_EQ(installedRegister(), 0);
  const std::string program = fs::canonical(root / INSTALL_BINDIR / "corvelle").string();
  const fs::path entryFile = data_ / "applications/org.corvelle.Corvelle.desktop";
  const std::string entry = fixture::ReadFileBytes(entryFile);
  std::string quoted = "\"" + program + "\"";
  quoted.replace(quoted.find('%'), 1, "%%");
  EXPECT_NE(entry.find("\nExec=" + quoted + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nTryExec=" + program + "\n"), std::string::npos) << entry;
  EXPECT_EQ(ValidatorReport(entryFile), "");
  EXPECT_FALSE(fs::exists(data_ / "applications/org.corvelle.Frondel.desktop"));  // not installed
  dlclose(handle);
}

// A data folder the user cannot write into: a failure, and no entry, not even a partial one.
TEST_F(TabCtl32Test, AReadOnlyFolderFailsAndLeavesNoEntry) {
  const fs::path applications = data_ / "applications";
  const fs::path icons = data_ / "icons";
  fs::create_directories(applications);
  fs::create_directories(icons);
  if (geteuid() == 0) {  // "nobody" may write entries
    ASSERT_EQ(chown(applications.c_str(), 65534, 65534), 0);
  }
  fs::permissions(icons, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);  // but icons cannot be written
  // Installed below the temporary folder, so that the unprivileged user reaches its programs
  // wherever the build tree lies.
  void* handle = nullptr;
  const EntryPoint installedRegister = InstalledCopy(home_ / "root", "DllRegisterServer", handle);
  ASSERT_NE(installedRegister, nullptr) << dlerror();

  const auto status = fixture::CheckAsUnprivilegedUser([&] { return static_cast<int>(installedRegister()); });
  ASSERT_TRUE(status.has_value()) << "cannot run as an unprivileged user";
  EXPECT_EQ(*status, tabctl32::kFileNotWritten);
  EXPECT_TRUE(fs::is_empty(applications));  // not the entry, not its temporary file
  EXPECT_TRUE(fs::is_empty(icons));

  fs::permissions(icons, fs::perms::owner_all);
  dlclose(handle);
}

}  // namespace
}  // namespace corvelle
