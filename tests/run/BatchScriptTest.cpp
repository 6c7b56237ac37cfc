// The batch script in both dialects: its text, its place, replace-then-append, failures.
#include "run/BatchScript.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "common/CommandQuoting.h"
#include "platform/Fixtures.h"
#include "platform/ProcessGroup.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

// Builds batch scripts in the Windows and POSIX dialects, compares their bytes and runs the POSIX
// ones in a real shell. AppendBatchCommand grows a script call by call: its first flag replaces
// the file and writes the header, its last flag adds the exit line, so callers must keep that
// order. WriteBatchScript takes the whole command list at once and may spread it over background
// lanes. The tests hold both to the same sequential text, then check the lanes' layout, their
// completion and their end on an interrupt.
constexpr const char* kL3enc = "Fraunhofer L3ENC";
// The encoder name picks the form of the Windows command line: kL3enc puts "call" before the
// command, kBlade writes it bare. The POSIX scripts have no "call" for either.
constexpr const char* kBlade = "Blade's MP3 Encoder";

TEST(BatchScriptWindows, TwoL3encSourcesGiveTheWorkedExampleByteForByte) {
  testing::ScratchFolder folder;
  const std::string script = folder / "_mp3temp.bat";
  const std::string song1 =
      "C:\\L3ENC\\L3ENC.EXE C:\\WAV\\SONG1.WAV C:\\MP3\\S~1.mp3 -br 128000 -dm -hq -crc";
  const std::string song2 =
      "C:\\L3ENC\\L3ENC.EXE C:\\WAV\\SONG2.WAV C:\\MP3\\S~2.mp3 -br 128000 -dm -hq -crc";
  ASSERT_EQ(AppendBatchCommand(song1, "C:\\L3ENC", true, false, kL3enc, script,
                               PathStyle::Windows),
            BatchWriteOutcome::Written);
  ASSERT_EQ(AppendBatchCommand(song2, "C:\\L3ENC", false, true, kL3enc, script,
                               PathStyle::Windows),
            BatchWriteOutcome::Written);
  // Each block switches the drive before the cd, because a plain cd in the Windows command shell
  // does not change the current drive. Every line ends in CR LF.
  EXPECT_EQ(testing::ReadFile(script),
            ":This is a temporary Batch File used by Corvelle.\r\n"
            ":This File can be deleted\r\n"
            "\r\n"
            "C:\r\n"
            "cd C:\\L3ENC\r\n"
            "call C:\\L3ENC\\L3ENC.EXE C:\\WAV\\SONG1.WAV C:\\MP3\\S~1.mp3 -br 128000 -dm -hq "
            "-crc\r\n"
            "\r\n"
            "C:\r\n"
            "cd C:\\L3ENC\r\n"
            "call C:\\L3ENC\\L3ENC.EXE C:\\WAV\\SONG2.WAV C:\\MP3\\S~2.mp3 -br 128000 -dm -hq "
            "-crc\r\n"
            "\r\n"
            "exit\r\n");
}

// One call with both flags set yields header, block and exit. The double blanks left by empty
// options, as in "-128  -private", must reach the script unchanged.
TEST(BatchScriptWindows, BladeEncIsOneBlockWithoutCallAndKeepsEmptyFragmentsBlanks) {
  testing::ScratchFolder folder;
  const std::string script = folder / "_mp3temp.bat";
  const std::string command =
      "D:\\BLADE\\BLADEENC.EXE -128  -private -crc -copyright -original -copy -prio=Idle "
      "-quit -outdir=C:\\MP3\\  C:\\WAV\\S~1.WAV C:\\WAV\\T~2.WAV";
  ASSERT_EQ(AppendBatchCommand(command, "D:\\BLADE", true, true, kBlade, script,
                               PathStyle::Windows),
            BatchWriteOutcome::Written);
  EXPECT_EQ(testing::ReadFile(script),
            ":This is a temporary Batch File used by Corvelle.\r\n"
            ":This File can be deleted\r\n\r\n"
            "D:\r\ncd D:\\BLADE\r\n" + command + "\r\n\r\nexit\r\n");
}

// "C:\" already ends in a backslash, so just the file name is added; "C:\CORVELLE" needs the
// separator.
TEST(BatchScriptWindows, LiesInTheProgramFolderWithoutADoubledBackslashAtARoot) {
  EXPECT_EQ(BatchScriptPath(PathStyle::Windows, "C:\\"), "C:\\_mp3temp.bat");
  EXPECT_EQ(BatchScriptPath(PathStyle::Windows, "C:\\CORVELLE"), "C:\\CORVELLE\\_mp3temp.bat");
}

TEST(BatchScriptPosix, TwoCommandsGiveCommentHeaderQuotedCdAndNoCall) {
  testing::ScratchFolder folder;
  const std::string script = folder / "_mp3temp.sh";
  ASSERT_EQ(AppendBatchCommand("'/opt/l3enc/l3enc' 'a.wav' 'S~1.mp3' -br 128000", "/opt/l3enc",
                               true, false, kL3enc, script, PathStyle::Posix),
            BatchWriteOutcome::Written);
  ASSERT_EQ(AppendBatchCommand("'/opt/l3enc/l3enc' 'b.wav' 'S~2.mp3' -br 128000",
                               "/opt/it's mine", false, true, kL3enc, script, PathStyle::Posix),
            BatchWriteOutcome::Written);
  // The quote in "it's mine" closes the quoted text, stands escaped, and opens it again: 'it'\''s
  // mine'. Unescaped, it would leave the shell with an unbalanced quote.
  EXPECT_EQ(testing::ReadFile(script),
            "# This is a temporary Batch File used by Corvelle.\n"
            "# This File can be deleted\n"
            "\n"
            "cd '/opt/l3enc'\n"
            "'/opt/l3enc/l3enc' 'a.wav' 'S~1.mp3' -br 128000\n"
            "\n"
            "cd '/opt/it'\\''s mine'\n"
            "'/opt/l3enc/l3enc' 'b.wav' 'S~2.mp3' -br 128000\n"
            "\n"
            "exit\n");
}

TEST(BatchScriptPosix, BladeEncRunIsHeaderOneBlockAndExit) {
  testing::ScratchFolder folder;
  const std::string script = folder / "_mp3temp.sh";
  const std::string command = "'/opt/blade/BladeEnc' -128 -quit -outdir='/mp3/'  'S~1.wav'";
  ASSERT_EQ(AppendBatchCommand(command, "/opt/blade", true, true, kBlade, script,
                               PathStyle::Posix),
            BatchWriteOutcome::Written);
  EXPECT_EQ(testing::ReadFile(script),
            "# This is a temporary Batch File used by Corvelle.\n# This File can be deleted\n\n"
            "cd '/opt/blade'\n" + command + "\n\nexit\n");
}

// Neither call sets the last flag, so the script must have no exit line yet; an early exit would
// cut off commands appended later.
TEST(BatchScript, FirstReplacesAnOldScriptLaterCallsAppend) {
  for (PathStyle style : {PathStyle::Windows, PathStyle::Posix}) {
    testing::ScratchFolder folder;
    const std::string script = folder / "script";
    testing::WriteFile(script, "left from an earlier run\n");
    ASSERT_EQ(AppendBatchCommand("one", "/w", true, false, kL3enc, script, style),
              BatchWriteOutcome::Written);
    const std::string afterFirst = testing::ReadFile(script);
    EXPECT_EQ(afterFirst.find("earlier"), std::string::npos);
    ASSERT_EQ(AppendBatchCommand("two", "/w", false, false, kL3enc, script, style),
              BatchWriteOutcome::Written);
    const std::string afterSecond = testing::ReadFile(script);
    // The whole first version must remain as the prefix of the second; the searches that start at
    // its size look just at the appended part.
    EXPECT_EQ(afterSecond.substr(0, afterFirst.size()), afterFirst);
    EXPECT_NE(afterSecond.find("two", afterFirst.size()), std::string::npos);
    EXPECT_EQ(afterSecond.find("exit"), std::string::npos);
    EXPECT_EQ(afterSecond.find("This File", afterFirst.size()), std::string::npos);
  }
}

TEST(BatchScript, AFolderThatCannotHoldTheScriptIsReported) {
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "plain", "a file, not a folder");
  // "plain" is a regular file, so no folder can be made below it, whatever rights the test runs
  // with.
  const std::string script = folder / "plain/sub/_mp3temp";
  for (PathStyle style : {PathStyle::Windows, PathStyle::Posix}) {
    for (bool first : {true, false}) {
      EXPECT_EQ(AppendBatchCommand("cmd", "/w", first, true, kL3enc, script, style),
                BatchWriteOutcome::CannotWrite);
    }
  }
}

TEST(BatchScriptPosix, LiesInThePrivateCacheFolder) {
  testing::ScratchFolder folder;
  {
    testing::ScopedEnv cache("XDG_CACHE_HOME", (folder / "cache").c_str());
    const std::string script = BatchScriptPath(PathStyle::Posix, "/ignored");
    EXPECT_EQ(script, folder / "cache/corvelle/_mp3temp.sh");
    ASSERT_EQ(AppendBatchCommand("true", "/", true, true, kL3enc, script, PathStyle::Posix),
              BatchWriteOutcome::Written);
    for (const char* made : {"cache", "cache/corvelle"}) {
      struct stat info {};
      ASSERT_EQ(stat((folder / made).c_str(), &info), 0);
      // The mask drops the file type bits. Both folders, the cache root included, must be open to
      // the owner alone.
      EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
  }
  testing::ScopedEnv home("HOME", folder.path().c_str());
  // An absent or a relative XDG_CACHE_HOME both fall back to .cache under HOME. The cast gives the
  // list one element type, which nullptr beside a string literal would not.
  for (const char* unusable : {static_cast<const char*>(nullptr), "relative/cache"}) {
    testing::ScopedEnv cache("XDG_CACHE_HOME", unusable);
    EXPECT_EQ(BatchScriptPath(PathStyle::Posix, ""), folder / ".cache/corvelle/_mp3temp.sh");
  }
}

TEST(BatchScriptPosix, TheShellRunsTheCommandsInTheirWorkingFolders) {
  testing::ScratchFolder folder;
  const std::string work = folder / "encoder's folder";
  fs::create_directory(work);
  const std::string script = folder / "_mp3temp.sh";
  // Quoted properly, this is one literal file name. Unquoted, the shell would split it and run the
  // substitution, leaving a file "pwned" in the work folder.
  const std::string name = "it's done; $(touch pwned)";
  ASSERT_EQ(AppendBatchCommand("touch " + QuoteArgument(name, PathStyle::Posix), work, true,
                               false, kL3enc, script, PathStyle::Posix),
            BatchWriteOutcome::Written);
  ASSERT_EQ(AppendBatchCommand("touch second", folder.path().string(), false, true, kL3enc,
                               script, PathStyle::Posix),
            BatchWriteOutcome::Written);
  ASSERT_EQ(std::system(BatchScriptCommandLine(script, PathStyle::Posix).c_str()), 0);
  // The first file lies in the work folder and the second in its parent, so each block's cd took
  // effect before its command.
  EXPECT_TRUE(fs::exists(fs::path(work) / name));
  EXPECT_TRUE(fs::exists(folder / "second"));
  EXPECT_FALSE(fs::exists(fs::path(work) / "pwned"));
}

}  // namespace
// Lanes only change the text when the dialect is POSIX and there is more than one command and more
// than one lane. Zero lanes count as one, and four lanes for a single command also give the
// sequential script.
TEST(BatchScriptLanes, OneLaneAndTheWindowsDialectWriteTheSequentialScriptByteForByte) {
  const std::vector<BatchCommand> commands{
      {"'/opt/l3enc/l3enc' 'a.wav' 'S~1.mp3' -br 128000", "/opt/l3enc"},
      {"'/opt/l3enc/l3enc' 'b.wav' 'S~2.mp3' -br 128000", "/opt/it's mine"},
      {"'/opt/l3enc/l3enc' 'c.wav' 'S~3.mp3' -br 128000", "/opt/l3enc"}};
  const struct {
    PathStyle style;
    std::size_t commandCount;
    std::size_t lanes;
  } cases[] = {
      {PathStyle::Posix, 3, 1},   {PathStyle::Posix, 3, 0},   {PathStyle::Posix, 1, 4},
      {PathStyle::Windows, 3, 1}, {PathStyle::Windows, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lanes " << c.lanes << ", commands " << c.commandCount
                                    << (c.style == PathStyle::Windows ? ", Windows" : ""));
    testing::ScratchFolder folder;
    const std::string sequential = folder / "sequential";
    const std::string laned = folder / "laned";
    for (std::size_t i = 0; i < c.commandCount; ++i) {
      // For a single command i == 0 and i + 1 == commandCount both hold, so one call writes
      // header, block and exit.
      ASSERT_EQ(AppendBatchCommand(commands[i].commandLine, commands[i].workingFolder, i == 0,
                                   i + 1 == c.commandCount, kL3enc, sequential, c.style),
                BatchWriteOutcome::Written);
    }
    ASSERT_EQ(WriteBatchScript(std::span(commands).first(c.commandCount), c.lanes, kL3enc,
                               laned, c.style),
              BatchWriteOutcome::Written);
    EXPECT_EQ(testing::ReadFile(laned), testing::ReadFile(sequential));
  }
}

TEST(BatchScriptLanes, ThreeLanesRunEachBlockOnceInListOrderInTheBackgroundAndWaitForAll) {
  testing::ScratchFolder folder;
  const std::string script = folder / "_mp3temp.sh";
  std::vector<BatchCommand> commands;
  // The first command is the slowest: the script ends only when every lane has.
  commands.push_back({"sleep 0.3; touch done0", folder.path().string()});
  for (int i = 1; i < 5; ++i)
    commands.push_back({"touch done" + std::to_string(i), folder.path().string()});
  ASSERT_EQ(WriteBatchScript(commands, 3, kL3enc, script, PathStyle::Posix),
            BatchWriteOutcome::Written);
  const std::string cd = "cd " + QuoteArgument(folder.path().string(), PathStyle::Posix) + "\n";
  // Commands are dealt out in turn: 0 and 3 to the first lane, 1 and 4 to the second, 2 to the
  // third. The trap precedes the lanes so that it is set before any of them starts.
  EXPECT_EQ(testing::ReadFile(script),
            "# This is a temporary Batch File used by Corvelle.\n"
            "# This File can be deleted\n"
            "\n"
            "trap 'kill 0' INT QUIT\n"
            "(\n" + cd + "sleep 0.3; touch done0\n\n" + cd + "touch done3\n\n) &\n"
            "(\n" + cd + "touch done1\n\n" + cd + "touch done4\n\n) &\n"
            "(\n" + cd + "touch done2\n\n) &\n"
            "wait\n"
            "\n"
            "exit\n");
  ASSERT_EQ(std::system(BatchScriptCommandLine(script, PathStyle::Posix).c_str()), 0);
  // No polling here: done0 appears after 0.3 seconds, so it exists at this point only because the
  // script's wait held back its exit.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(fs::exists(folder / ("done" + std::to_string(i)))) << i;
  // The same dealing as a number: 4 modulo 3 is lane 1, and with one lane everything lands in lane
  // 0.
  EXPECT_EQ(LaneOf(4, 3), 1u);
  EXPECT_EQ(LaneOf(4, 1), 0u);
}

// Ctrl+C in the terminal window reaches the whole group. A shell without job control starts
// its background lanes with interrupts ignored; the script must end them all the same.
TEST(BatchScriptLanes, AnInterruptEndsEveryLane) {
  testing::ScratchFolder folder;
  const std::string script = folder / "_mp3temp.sh";
  std::vector<BatchCommand> commands;
  // With two lanes, commands 0 and 2 share the first, so command 2 can begin only once the first
  // sleep has ended.
  for (int i = 0; i < 3; ++i)
    commands.push_back({"touch began" + std::to_string(i) + "; sleep 60", folder.path().string()});
  ASSERT_EQ(WriteBatchScript(commands, 2, kL3enc, script, PathStyle::Posix),
            BatchWriteOutcome::Written);

  // As a terminal starts it: a group of its own, interrupts at their defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // A shell that starts with a signal ignored cannot trap it, so an ignored SIGINT inherited from
  // the test runner would disable the script's trap.
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Group 0 makes the child the leader of a new group numbered by its own pid. That lets
  // kill(-pid) reach it and keeps the script's "kill 0" away from the test process.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Without these flags posix_spawn disregards the group and the signal set stored above.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  std::string shell = "/bin/sh";
  std::string path = script;
  char* argv[] = {shell.data(), path.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, &attributes, argv, environ), 0);
  posix_spawnattr_destroy(&attributes);

  const auto waitFor = [](const auto& condition) {
    // Polls up to 200 times, 50 ms apart, so about 10 seconds at most, then asks once more for the
    // result.
    for (int i = 0; i < 200 && !condition(); ++i) usleep(50000);
    return condition();
  };
  // Both marker files prove that the lanes are running and, as the trap line comes before them,
  // that the trap is set.
  EXPECT_TRUE(waitFor([&] { return fs::exists(folder / "began0") && fs::exists(folder / "began1"); }));
  kill(-pid, SIGINT);
  int status = 0;
  // Reaps the shell first, so its ended process is not left in the group checked next.
  waitpid(pid, &status, 0);
  // The 10 second limit is well below the 60 second sleeps, so a lane that outlived the interrupt
  // fails here instead of just running out.
  EXPECT_TRUE(waitFor([&] { return !ProcessGroupRuns(pid); }));
  // Clears away whatever is left of the group when the check above has failed.
  kill(-pid, SIGKILL);
  // Its presence would mean the interrupt ended only the sleep and the lane went on to its next
  // command.
  EXPECT_FALSE(fs::exists(folder / "began2"));
}

TEST(BatchScriptLanes, AScriptThatCannotBeWrittenIsReported) {
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "plain", "a file, not a folder");
  const std::vector<BatchCommand> commands{{"one", "/w"}, {"two", "/w"}};
  // One lane takes the sequential form and two the background form; both must report the failure.
  for (std::size_t lanes : {1, 2}) {
    EXPECT_EQ(WriteBatchScript(commands, lanes, kL3enc, folder / "plain/sub/_mp3temp.sh",
                               PathStyle::Posix),
              BatchWriteOutcome::CannotWrite)
        << lanes;
  }
}

}  // namespace corvelle
