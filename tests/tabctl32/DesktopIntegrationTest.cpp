// The rules of the registered desktop entries: the Exec value of a program path, the data folder.
#include "tabctl32/DesktopIntegration.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace corvelle::tabctl32 {
namespace {

TEST(DesktopExecValue, QuotesAndEscapesWhatThePathNeeds) {
  const struct {
    const char* path;
    std::optional<std::string> value;
  } cases[] = {
      {"/usr/bin/corvelle", "/usr/bin/corvelle"},
      {"/opt/Tool-Set_1.0/bin/corvelle", "/opt/Tool-Set_1.0/bin/corvelle"},
      {"/home/ann/my apps/corvelle", "\"/home/ann/my apps/corvelle\""},
      {"/home/ann/100%/corvelle", "\"/home/ann/100%%/corvelle\""},
      // Inside quotes ", `, $ and \ take a backslash; then every backslash is doubled for the
      // string level of the file.
      {"/a\"b$c`d\\e/corvelle", "\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e/corvelle\""},
      {"/a'b/corvelle", "\"/a'b/corvelle\""},
      {"/a\nb/corvelle", std::nullopt},
      {"/a\tb/corvelle", std::nullopt},
      {"", std::nullopt},
      // A desktop entry is UTF-8: a path in another encoding cannot be written into one.
      {"/caf\xc3\xa9/corvelle", "/caf\xc3\xa9/corvelle"},
      {"/caf\xe9/corvelle", std::nullopt},
      {"/a\xc3/corvelle", std::nullopt},
      {"/a\xed\xa0\x80/corvelle", std::nullopt},  // a UTF-16 surrogate
      {"/a\xc0\xaf/corvelle", std::nullopt},      // an overlong "/"
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecValue(c.path), c.value) << c.path;
}

TEST(UserDataFolder, XdgDataHomeWhenAbsoluteElseTheHomesLocalShare) {
  fixture::ScopedEnv home("HOME", "/home/ann");
  fixture::ScopedEnv dataHome("XDG_DATA_HOME", "/srv/data");
  EXPECT_EQ(UserDataFolder(), std::filesystem::path("/srv/data"));
  dataHome.Set("relative/data");
  EXPECT_EQ(UserDataFolder(), std::filesystem::path("/home/ann/.local/share"));
  dataHome.Set(nullptr);
  EXPECT_EQ(UserDataFolder(), std::filesystem::path("/home/ann/.local/share"));
  home.Set(nullptr);
  EXPECT_EQ(UserDataFolder(), std::nullopt);
}

TEST(BuildRegistrationFiles, OnlyTheProgramsThatAreThere) {
  std::vector<RegistrationFile> files;
  EXPECT_EQ(BuildRegistrationFiles([](std::string_view) { return std::nullopt; }, files), kNoProgramFound);
  EXPECT_TRUE(files.empty());

  EXPECT_EQ(BuildRegistrationFiles(
                [](std::string_view program) -> std::optional<std::string> {
                  if (program == "corvelle") return "/opt/x/bin/corvelle";
                  return std::nullopt;
                },
                files),
            kRegistrationDone);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].relativePath, "applications/org.corvelle.Corvelle.desktop");
  EXPECT_EQ(files[1].relativePath, "icons/hicolor/scalable/apps/org.corvelle.Corvelle.svg");
  EXPECT_EQ(BuildRegistrationFiles([](std::string_view) { return std::string("/x\n/corvelle"); }, files),
            kUnusableProgramPath);
}

}  // namespace
}  // namespace corvelle::tabctl32
