// Reads, writes, saving and the location of the settings file.
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/Mp3Fixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// CR LF and LF lines, comments, duplicates, odd bytes and no newline at the end.
constexpr std::string_view kTrickyText =
    "\xEF\xBB\xBF"
    "stray=before any section\r\n"
    "; comment=not a key\r\n"
    "[Options]\r\n"
    "  L3encpath  =  /usr/bin/l3enc  \r\n"
    "Empty=\r\n"
    "quoted=\"  padded  \"\r\n"
    "single='x'\r\n"
    "mixed=\"x'\r\n"
    "lonequote=\"\r\n"
    "novalue line\r\n"
    "eq = a = b\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "  ;indented=1\r\n"
    "\r\n"
    "[ options ]\r\n"
    "late=never read\r\n"
    "L3encpath=other\r\n"
    "[Bytes]\n"
    "latin=caf\xE9\n"
    "utf=\xC3\xA9t\xC3\xA9\n"
    "cutoff=\xE2\x82x\n"
    "nul=ab\0cd\n"
    "[Unclosed\n"
    "k=v\n"
    "[Last]\n"
    "tail=no newline"sv;  // sized, so the NUL inside stays part of the text

struct ReadCase {
  std::string_view section;
  std::string_view key;
  std::string_view defaultValue;
  // A read returns at most capacity - 1 characters, so 5 gives "/usr" and both 1 and 0 give an
  // empty string. A whole UTF-8 sequence counts as one character: capacity 4 returns all five
  // bytes of the "utf" value. A byte outside a whole sequence counts by itself, as "cutoff" shows.
  std::size_t capacity;
  std::string_view expected;
};

// Names match without regard to case or outer blanks, and the first match wins for both sections
// and keys. A key found only in the second [ options ] block, such as "late", therefore gives the
// default.
TEST(SettingsFileRead, TrickyTextFollowsTheProfileRules) {
  const SettingsFile file = SettingsFile::FromText(kTrickyText);
  // Quotes come off only as a matching pair around the value, so "mixed" and "lonequote" keep
  // theirs. The first equals sign splits the line, which leaves "a = b" for "eq". A default is cut
  // like a stored value: "-br 112000" with capacity 4 becomes "-br", and one with a NUL inside
  // ends before it.
  const std::vector<ReadCase> cases = {
      {"Options", "L3encpath", "d", 255, "/usr/bin/l3enc"},
      {"OPTIONS", "l3ENCPATH", "d", 255, "/usr/bin/l3enc"},
      {" Options\t", " L3encpath ", "d", 255, "/usr/bin/l3enc"},
      {"Options", "Empty", "d", 255, ""},
      {"Options", "Missing", "d", 255, "d"},
      {"Nowhere", "L3encpath", "d", 255, "d"},
      {"Options", "quoted", "d", 255, "  padded  "},
      {"Options", "single", "d", 255, "x"},
      {"Options", "mixed", "d", 255, "\"x'"},
      {"Options", "lonequote", "d", 255, "\""},
      {"Options", "novalue line", "d", 255, "d"},
      {"Options", "novalue", "d", 255, "d"},
      {"Options", "eq", "d", 255, "a = b"},
      {"Options", "dup", "d", 255, "first"},
      {"Options", ";indented", "d", 255, "d"},
      {"Options", "late", "d", 255, "d"},
      {"", "stray", "d", 255, "d"},
      {"", "; comment", "d", 255, "d"},
      {"Options", "L3encpath", "d", 5, "/usr"},
      {"Options", "L3encpath", "d", 1, ""},
      {"Options", "L3encpath", "d", 0, ""},
      {"Options", "Missing", "-br 112000", 4, "-br"},
      {"Bytes", "latin", "d", 5, "caf\xE9"},
      {"Bytes", "latin", "d", 4, "caf"},
      {"Bytes", "utf", "d", 2, "\xC3\xA9"},
      {"Bytes", "utf", "d", 4, "\xC3\xA9t\xC3\xA9"},
      {"Bytes", "cutoff", "d", 2, "\xE2"},
      {"Bytes", "cutoff", "d", 3, "\xE2\x82"},
      {"Bytes", "nul", "d", 255, "ab"},  // the caller keeps what stands before the NUL
      {"Bytes", "missing", std::string_view("de\0f", 4), 255, "de"},
      {"Unclosed", "k", "d", 255, "v"},
      {"Last", "tail", "d", 255, "no newline"},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(file.Read(c.section, c.key, c.defaultValue, c.capacity), c.expected)
        << "[" << c.section << "] " << c.key << " capacity " << c.capacity;
  }
}

TEST(SettingsFileRead, EmptyFileGivesDefaults) {
  EXPECT_EQ(SettingsFile().Read("Options", "L3encpath", "false", 255), "false");
  EXPECT_EQ(SettingsFile().Text(), "");
}

struct WriteStep {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

struct WriteCase {
  std::string_view name;
  std::string_view before;
  // The steps run in order on one file and the text is compared after the last, so later steps
  // work on lines that earlier ones added.
  std::vector<WriteStep> writes;
  std::string_view after;
};

// A write must change the same line that a read would pick. Otherwise a saved value would be
// hidden behind an older one at the next load.
TEST(SettingsFileWrite, EditsTheLineAReadWouldReturn) {
  // In the second case " crc = -crc " is rewritten as "CRC=" in the caller's spelling, and only
  // the first HQ changes. Savepath goes after the last key of the first [Options], ahead of the
  // blank line and the comment. Downmix stands only in the later [options], where reads do not
  // look, so a new line joins the first block. " lead" gets quotes because a read would trim its
  // blank.
  const std::vector<WriteCase> cases = {
      {"from nothing",
       "",
       {{"Options", "CRC", "-crc"}, {"Options", "HQ", ""}, {"GUI", "Color_Mode", "True"}},
       "[Options]\nCRC=-crc\nHQ=\n[GUI]\nColor_Mode=True\n"},
      {"in place, after the last key, first duplicates",
       "; settings\r\n"
       "[Options]\r\n"
       " crc = -crc \r\n"
       "HQ=-hq\r\n"
       "HQ=again\r\n"
       "\r\n"
       "; end of options\r\n"
       "[GUI]\r\n"
       "Color_Mode=True\r\n"
       "[options]\r\n"
       "Downmix=-dm",
       {{"Options", "CRC", ""},
        {"Options", "HQ", "x"},
        {"OPTIONS", "Savepath", "/a b/"},
        {"Options", "Readpath", " lead"},
        {"GUI", "New", "1"},
        {"MP3_Rename", "ID3Tag0", "0"},
        {"Options", "Downmix", "-dm"}},
       "; settings\n"
       "[Options]\n"
       "CRC=\n"
       "HQ=x\n"
       "HQ=again\n"
       "Savepath=/a b/\n"
       "Readpath=\" lead\"\n"
       "Downmix=-dm\n"
       "\n"
       "; end of options\n"
       "[GUI]\n"
       "Color_Mode=True\n"
       "New=1\n"
       "[options]\n"
       "Downmix=-dm\n"
       "[MP3_Rename]\n"
       "ID3Tag0=0\n"},
      {"section with no keys yet",
       "[Empty]\n\n; note\n[Next]\nk=1\n",
       {{"Empty", "k", "v"}},
       "[Empty]\nk=v\n\n; note\n[Next]\nk=1\n"},
      {"keys before any section are not the section's",
       "k=stray\n[S]\nvalueless\n",
       {{"S", "k", "v"}},
       "k=stray\n[S]\nk=v\nvalueless\n"},
  };
  for (const WriteCase& c : cases) {
    SettingsFile file = SettingsFile::FromText(c.before);
    for (const WriteStep& w : c.writes) EXPECT_TRUE(file.Write(w.section, w.key, w.value)) << c.name;
    EXPECT_EQ(file.Text(), c.after) << c.name;
  }
}

// The value goes out as text and is parsed again, so quoting and unquoting are tested together.
// Written bare, 'q' would come back as q, so values already in quotes need another pair.
TEST(SettingsFileWrite, EveryOneLineValueReadsBackWhole) {
  const std::vector<std::string_view> values = {
      "", " lead", "trail\t", "\"q\"", "'q'", "\"\"", "\"", "'q\"", "a=b", "; x", "[x]",
      "/home/\xC3\xA9t\xC3\xA9", "\xFF\xFE"};
  for (std::string_view value : values) {
    SettingsFile file;
    file.Write("S", "k", value);
    const SettingsFile reloaded = SettingsFile::FromText(file.Text());
    // The default differs from all the values, so an empty stored value cannot be confused with a
    // missing key. Capacity 1000 is large enough that nothing is cut.
    EXPECT_EQ(reloaded.Read("S", "k", "default", 1000), value) << file.Text();
  }
}

TEST(SettingsFileWrite, RefusesWhatWouldChangeOtherLines) {
  // A line break would start another line, and "]" would end the section name early. Key "a=b"
  // would read back as key "a", ";k" as a comment and "[k" as a section header. Names made of
  // blanks trim to nothing. The NUL value is given its length, since a plain literal would end at
  // "a".
  const std::vector<WriteStep> refused = {
      {"", "k", "v"},      {" ", "k", "v"},        {"S", "", "v"},       {"S", "\t", "v"},
      {"S", "k", "a\nb"},  {"S", "k", "a\r"},      {"S\n", "k", "v"},    {"S", "k\n", "v"},
      {"a]b", "k", "v"},   {"S", "a=b", "v"},      {"S", ";k", "v"},     {"S", "[k", "v"},
      {"S", "k", std::string_view("a\0b", 3)},
  };
  const std::string_view before = "[S]\nk=old\n";
  for (const WriteStep& w : refused) {
    SettingsFile file = SettingsFile::FromText(before);
    EXPECT_FALSE(file.Write(w.section, w.key, w.value)) << w.section << "/" << w.key;
    // A refused write leaves the text as it was, so the caller can carry on with the same object.
    EXPECT_EQ(file.Text(), before);
  }
}

// Text() tidies line ends and byte-order marks, so what is loaded after a save differs in bytes
// from the first file. The value must still read the same. The last check shows that the tidied
// text is stable: loading it again and writing it out changes nothing more.
TEST(SettingsFileRead, ReadsTheSameBeforeAndAfterASave) {
  const struct {
    const char* what;
    std::string_view text;
    const char* value;
  } cases[] = {
      {"CR CR LF", "[Options]\r\r\nCRC=-crc\r\r\nHQ=-hq\r\r\n", "-crc"},
      {"a lone CR before LF", "[Options]\nCRC=-crc\r\n", "-crc"},
      {"a doubled byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF[Options]\nCRC=-crc\n", "-crc"},
      {"a byte-order mark and CR CR LF", "\xEF\xBB\xBF[Options]\r\r\nCRC=-crc\r\r\n", "-crc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsFile before = SettingsFile::FromText(c.text);
    const SettingsFile after = SettingsFile::FromText(before.Text());
    EXPECT_EQ(before.Read("Options", "CRC", "none", 10), c.value);
    EXPECT_EQ(after.Read("Options", "CRC", "none", 10), c.value);
    EXPECT_EQ(after.Text(), before.Text());
  }
}

class SettingsFileSave : public ::testing::Test {
protected:
  static std::string Contents(const fs::path& file) { return fixture::ReadFileBytes(file); }
  // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of the
  // statement, so the text is in the file before the next line of a test runs.
  static void Put(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  // Names beginning with a dot are listed too, which is how a leftover temporary file would be
  // noticed. The order of a directory listing is unspecified, so a test expecting several names
  // must sort them.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    return names;
  }

  // Members are initialised in the order they are declared, so temp_ must stay above folder_,
  // which takes its path from it. GoogleTest builds a new fixture object for each test, so tests
  // do not share files.
  fixture::TempDir temp_;
  const fs::path folder_ = temp_.Path();
};

TEST_F(SettingsFileSave, RoundTripCreatesTheFolderAndLeavesNoTemporaryFile) {
  SettingsFile file = SettingsFile::FromText("[Options]\r\nCRC=-crc\r\n");
  file.Write("GUI", "Color_Mode", "False");
  // The "config" folder does not exist yet, so Save has to create it before it can write.
  const fs::path target = folder_ / "config" / "corvelle.ini";
  ASSERT_TRUE(file.Save(target));
  EXPECT_EQ(Contents(target), "[Options]\nCRC=-crc\n[GUI]\nColor_Mode=False\n");
  EXPECT_EQ(SettingsFile::Load(target).Text(), file.Text());
  EXPECT_EQ(Names(), std::vector<std::string>{"config"});
  // The one entry is corvelle.ini itself; a temporary file left beside it would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

// The settings file may be a link to a file kept elsewhere. Renaming a new file onto the link's
// own path would turn the link into a plain file and leave the real one old, so the target has to
// be resolved first.
TEST_F(SettingsFileSave, ReplacingKeepsModeAndFollowsALink) {
  const fs::path real = folder_ / "real.ini";
  const fs::path link = folder_ / "corvelle.ini";
  Put(real, "[S]\nk=old\n");
  ::chmod(real.c_str(), 0600);
  fs::create_symlink(real, link);
  SettingsFile file = SettingsFile::Load(link);
  file.Write("S", "k", "new");
  ASSERT_TRUE(file.Save(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "[S]\nk=new\n");
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and keeps the permission bits, so the result can
  // be compared with 0600.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(SettingsFileSave, MissingOrUnreadableFileLoadsEmpty) {
  EXPECT_EQ(SettingsFile::Load(folder_ / "none.ini").Text(), "");
  // A folder given as the file has no text to read, and this loads as empty just like a missing
  // file.
  EXPECT_EQ(SettingsFile::Load(folder_).Text(), "");
}

TEST_F(SettingsFileSave, FolderThatCannotBeMadeFails) {
  // A regular file stands where the parent folder would have to be, so creating the folder fails
  // whoever runs the test.
  const fs::path blocker = folder_ / "blocker";
  Put(blocker, "a file, not a folder");
  EXPECT_FALSE(SettingsFile::FromText("[S]\nk=v\n").Save(blocker / "corvelle.ini"));
  EXPECT_EQ(Contents(blocker), "a file, not a folder");
}

TEST_F(SettingsFileSave, WriteFailingHalfwayLeavesTheOldFile) {
  // A file-size limit makes the write fail part way, also for root.
  const fs::path target = folder_ / "corvelle.ini";
  Put(target, "[Options]\nCRC=-crc\n");
  SettingsFile file = SettingsFile::Load(target);
  // The value alone is 8192 bytes, well over the limit of 1024 set below, so the new text cannot
  // be written whole.
  file.Write("Options", "Readpath", std::string(8192, 'x'));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
  // back without special rights.
  small.rlim_cur = 1024;
  // By default SIGXFSZ ends the process. When it is ignored, the write past the limit returns an
  // error that Save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and checked later because the limit covers the whole process and should
  // be lifted before anything else writes a file.
  const bool saved_ok = file.Save(target);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(Contents(target), "[Options]\nCRC=-crc\n");
  // The failed save must also remove its own partly written temporary file, so the old settings
  // file stands alone.
  EXPECT_EQ(Names(), std::vector<std::string>{"corvelle.ini"});
}

// A leftover is removed only if its name has the right form for this target, it is old enough and
// nobody holds a lock on it. The files below each miss one of these conditions, apart from the
// first two, which meet them all and must go.
TEST_F(SettingsFileSave, RemovesTheTemporaryFilesThatAKilledSaveLeft) {
  const fs::path target = folder_ / "corvelle.ini";
  Put(target, "[S]\nk=old\n");
  // What a save killed before its rename leaves, beside what is not ours to remove.
  const auto make = [this](const char* name, bool old) {
    Put(folder_ / name, "[S]\nk=half");
    if (old)
      fs::last_write_time(folder_ / name,
                          fs::file_time_type::clock::now() - std::chrono::minutes(5));
  };
  make(".corvelle.ini.Ab3dE9", true);
  make(".corvelle.ini.zQ81xP", true);
  make(".corvelle.ini.being", true);    // not the temporary names' form
  make(".other.ini.Ab3dE9", true);      // another file's
  make(".corvelle.ini.Kp2Lm7", false);  // just made: another program may be saving
  // One another program is still writing holds its lock.
  make(".corvelle.ini.Wr1t3s", true);
  // A read-only descriptor is enough for flock. The lock belongs to this open of the file, so it
  // also conflicts with a separate open in the same process, and the test can play the other
  // program itself. It must stay open until Save has returned.
  const int writing = ::open((folder_ / ".corvelle.ini.Wr1t3s").c_str(), O_RDONLY);
  ASSERT_GE(writing, 0);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);

  SettingsFile file = SettingsFile::Load(target);
  file.Write("S", "k", "new");
  ASSERT_TRUE(file.Save(target));
  ::close(writing);
  std::vector<std::string> names = Names();
  // Sorting goes by byte value, so capitals come before small letters and "Wr1t3s" stands ahead of
  // "being" in the expected list.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".corvelle.ini.Kp2Lm7", ".corvelle.ini.Wr1t3s",
                                             ".corvelle.ini.being", ".other.ini.Ab3dE9",
                                             "corvelle.ini"}));
  EXPECT_EQ(Contents(target), "[S]\nk=new\n");
}

// The steps go from the most specific source to none at all, and each change builds on the
// environment left by the one before.
TEST(SettingsLocation, ConfigHomeThenHome) {
  fixture::ScopedEnv config("XDG_CONFIG_HOME", "/tmp/cfg");
  fixture::ScopedEnv home("HOME", "/home/someone");

  EXPECT_EQ(SettingsFilePath(), fs::path("/tmp/cfg/corvelle.ini"));
  // A relative XDG_CONFIG_HOME is ignored, as if it were not set, so the path does not depend on
  // the folder the program was started from.
  config.Set("relative/cfg");
  EXPECT_EQ(SettingsFilePath(), fs::path("/home/someone/.config/corvelle.ini"));
  config.Set("");
  EXPECT_EQ(SettingsFilePath(), fs::path("/home/someone/.config/corvelle.ini"));
  config.Set(nullptr);
  EXPECT_EQ(SettingsFilePath(), fs::path("/home/someone/.config/corvelle.ini"));
  home.Set(nullptr);
  // With neither variable set, the test fixes no folder and asks only for the file name and an
  // absolute path.
  EXPECT_EQ(SettingsFilePath().filename(), "corvelle.ini");
  EXPECT_TRUE(SettingsFilePath().is_absolute());
}

}  // namespace
}  // namespace corvelle
