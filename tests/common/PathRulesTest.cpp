// Splitting, joining, held and stored folder forms in both path styles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/CommandQuoting.h"
#include "common/FileSpec.h"
#include "common/ShortPath.h"
#include "support/Mp3Fixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace corvelle {
namespace {

// Pins down the path helpers by fixed cases, with the path style passed in so that Windows rules
// are checked on any system. Splitting, joining, the folder forms and quoting are compared as
// plain texts. The tests of the default folder, of existence and of shell quoting also use the
// real environment, temporary files and a shell.
struct SplitCase {
  PathStyle style;
  const char* fileSpec;
  const char* path;
  const char* name;
};

TEST(SplitFileSpec, SplitsAtTheLastSeparator) {
  const SplitCase cases[] = {
      {PathStyle::Windows, "C:\\dir\\x.exe", "C:\\dir", "x.exe"},
      {PathStyle::Windows, "C:\\x.mp3", "C:", "x.mp3"},
      {PathStyle::Windows, "C:x.mp3", "C:", "x.mp3"},
      {PathStyle::Windows, "x.mp3", "", "x.mp3"},
      {PathStyle::Windows, "C:\\dir\\", "C:\\dir", ""},
      {PathStyle::Windows, "a/b\\c", "a/b", "c"},
      {PathStyle::Posix, "/dir/x.exe", "/dir", "x.exe"},
      {PathStyle::Posix, "/x.mp3", "", "x.mp3"},
      {PathStyle::Posix, "x.mp3", "", "x.mp3"},
      {PathStyle::Posix, "/a b/c:d\\e.wav", "/a b", "c:d\\e.wav"},
      {PathStyle::Posix, "", "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start out filled, so a split that leaves an empty part unwritten fails instead
    // of passing by luck.
    std::string path = "junk", name = "junk";
    dufile_SplitFileSpec(c.fileSpec, path, name, c.style);
    EXPECT_EQ(path, c.path) << c.fileSpec;
    EXPECT_EQ(name, c.name) << c.fileSpec;
  }
}

TEST(FolderPathRule, JoinsWithExactlyOneSeparator) {
  EXPECT_EQ(JoinFolderFile("c:\\", "x.wav", PathStyle::Windows), "c:\\x.wav");
  EXPECT_EQ(JoinFolderFile("c:\\wav", "x.wav", PathStyle::Windows), "c:\\wav\\x.wav");
  EXPECT_EQ(JoinFolderFile("c:", "x.wav", PathStyle::Windows), "c:\\x.wav");
  EXPECT_EQ(JoinFolderFile("wav", "x.wav", PathStyle::Windows), "wav\\x.wav");  // no root
  // An empty Posix folder means the root: "/x.mp3" splits into "" and "x.mp3", and joining those
  // must give the slash back.
  EXPECT_EQ(JoinFolderFile("", "name", PathStyle::Posix), "/name");
  EXPECT_EQ(JoinFolderFile("/", "name", PathStyle::Posix), "/name");
  EXPECT_EQ(JoinFolderFile("/music", "a.wav", PathStyle::Posix), "/music/a.wav");
  EXPECT_EQ(JoinFolderFile("/music/", "a.wav", PathStyle::Posix), "/music/a.wav");
}

TEST(FolderForms, HeldAndStoredDriveRoots) {
  // A drive root loses its backslash when held and regains it when stored, while deeper folders
  // pass through unchanged. The Posix root has to keep its slash, since nothing would remain
  // without it.
  EXPECT_EQ(HeldFolder("c:\\", PathStyle::Windows), "c:");
  EXPECT_EQ(HeldFolder("c:\\mp3", PathStyle::Windows), "c:\\mp3");
  EXPECT_EQ(HeldFolder("/", PathStyle::Posix), "/");
  EXPECT_EQ(StoredFolder("c:", PathStyle::Windows), "c:\\");
  EXPECT_EQ(StoredFolder("c:\\mp3", PathStyle::Windows), "c:\\mp3");
  EXPECT_EQ(StoredFolder("/", PathStyle::Posix), "/");
  EXPECT_EQ(DefaultFolder(PathStyle::Windows), "c:");
}

TEST(FolderForms, PosixDefaultIsTheHomeFolder) {
  const auto home = std::filesystem::temp_directory_path();
  fixture::ScopedEnv homeEnv("HOME", home.c_str());
  EXPECT_EQ(DefaultFolder(PathStyle::Posix), home.string());
  // HOME is set but names no existing folder, so the root is the fallback.
  homeEnv.Set("/no/such/home/folder");
  EXPECT_EQ(DefaultFolder(PathStyle::Posix), "/");
}

TEST(DirExists, FindsFoldersAndFilesButNotEmptyOrMissing) {
  const fixture::TempDir tempDir;
  const std::filesystem::path& dir = tempDir.Path();
  std::ofstream(dir / "file.txt") << "x";
  EXPECT_TRUE(dufile_tfDirExists(dir.string()));
  EXPECT_TRUE(dufile_tfDirExists((dir / "file.txt").string()));
  EXPECT_FALSE(dufile_tfDirExists((dir / "missing").string()));
  EXPECT_FALSE(dufile_tfDirExists(""));
  // A path below a regular file must give a plain false, although the system reports this
  // differently from a missing entry.
  EXPECT_FALSE(dufile_tfDirExists((dir / "file.txt" / "below").string()));
  EXPECT_EQ(ShortPath((dir / "file.txt").string()), (dir / "file.txt").string());
  EXPECT_EQ(ShortPath((dir / "missing").string()), std::nullopt);
}

TEST(QuoteArgument, PosixQuotingSurvivesTheShell) {
  EXPECT_EQ(QuoteArgument("C:\\WAV\\S~1.WAV", PathStyle::Windows), "C:\\WAV\\S~1.WAV");
  EXPECT_EQ(QuoteArgument("/a b", PathStyle::Posix), "'/a b'");
  // A single quote cannot appear inside single quotes, so the word is closed after "it", an
  // escaped quote follows, and a new quoted part opens for "s".
  EXPECT_EQ(QuoteArgument("it's", PathStyle::Posix), "'it'\\''s'");
  EXPECT_EQ(QuoteArgument("", PathStyle::Posix), "''");
  EXPECT_EQ(QuoteArgument("'a'", PathStyle::Posix), "\\''a'\\'");  // no empty '' at either end

  // Hand the quoted words to a real shell and read back what arrived.
  const std::string hostile[] = {"a b", "q'uote", "semi;colon", "$(touch /tmp/corvelle_pwned)",
                                 "new\nline", "back\\slash", "`tick`", "*", "'lead", "trail'", "''"};
  const fixture::TempDir tempDir;
  const auto out = tempDir / "quote_out";
  for (const auto& word : hostile) {
    // printf '%s' adds no newline, so the file must hold exactly the bytes of the word. The output
    // path is quoted as well because it passes through the same shell.
    const std::string command = "printf '%s' " + QuoteArgument(word, PathStyle::Posix) + " > " +
                                QuoteArgument(out.string(), PathStyle::Posix);
    // Stops at the first failed command, since the file would then say nothing about this word.
    ASSERT_EQ(std::system(command.c_str()), 0) << word;
    EXPECT_EQ(fixture::ReadFileBytes(out), word);
  }
  // This file would appear if the shell had run the $(touch ...) word instead of passing it on as
  // text.
  EXPECT_FALSE(std::filesystem::exists("/tmp/corvelle_pwned"));
}

}  // namespace
}  // namespace corvelle
