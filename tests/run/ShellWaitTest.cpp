// ShellWait: start errors, exact arguments, the terminal window, and a wait that costs nothing.
#include "run/ShellWait.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>

#include "common/CommandQuoting.h"
#include "platform/Fixtures.h"
#include "platform/ProcessGroup.h"
#include "run/RunStop.h"

namespace corvelle {
namespace {

namespace fs = std::filesystem;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_run";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

std::string Quoted(const std::string& text) { return QuoteArgument(text, PathStyle::Posix); }

// A program that writes its argument count and arguments, one a line, beside itself.
std::string WriteArgumentRecorder(const std::string& path) {
  testing::WriteScript(path, "printf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n");
  return path;
}

TEST(ShellWait, RefusesWhatCannotBeStartedBeforeAnyWait) {
  EnsureApplication();
  testing::ScratchFolder folder;
  testing::WriteFile(folder / "not-executable", "echo no\n");
  for (const std::string& line :
       {Quoted(folder / "missing") + " arg", Quoted(folder / "not-executable"),
        Quoted(folder.path().string()), std::string("no-such-program-anywhere"),
        std::string("true; touch ") + Quoted(folder / "pwned"), std::string("  ")}) {
    const ShellWaitOutcome outcome = ShellWait(line, kShowMinimized);
    EXPECT_FALSE(outcome.started()) << line;
    EXPECT_FALSE(outcome.error.empty()) << line;
  }
  EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST(ShellWait, HandsEveryQuotedWordToTheProgramAsOneArgument) {
  EnsureApplication();
  testing::ScratchFolder folder;
  const std::string odd = "it's a \"name\"; $(touch pwned)";
  fs::create_directory(folder / odd);
  const std::string program = WriteArgumentRecorder(folder / odd + "/rec order");
  const ShellWaitOutcome outcome =
      ShellWait(Quoted(program) + " " + Quoted(odd) + "  -br 128000", kShowMinimized);
  ASSERT_TRUE(outcome.started()) << outcome.error;
  EXPECT_GT(*outcome.processId, 0);
  EXPECT_EQ(testing::ReadFile(program + ".args"), "3\n" + odd + "\n-br\n128000\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

// A stand-in xterm that records its own arguments, then runs what follows its -e.
TEST(ShellWait, NormalModeUsesATerminalWindowOnlyWhenADisplayIsThere) {
  EnsureApplication();
  testing::ScratchFolder folder;
  fs::create_directory(folder / "bin");
  testing::WriteScript(folder / "bin/xterm",
                       "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                       "while [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\"\n");
  const std::string program = WriteArgumentRecorder(folder / "encoder");
  const std::string path = (folder / "bin") + ":" + std::getenv("PATH");
  testing::ScopedEnv pathEnv("PATH", path.c_str());

  const struct {
    std::int16_t mode;
    const char* display;
    const char* wayland;
    const char* platform;
    bool terminal;
  } cases[] = {
      {kShowNormal, ":7", nullptr, "xcb", true},
      {kShowNormal, nullptr, "wayland-0", nullptr, true},
      {kShowNormal, ":7", nullptr, "offscreen", false},
      {kShowNormal, nullptr, nullptr, "xcb", false},
      {kShowNormal, "", nullptr, "xcb", false},
      {kShowMinimized, ":7", nullptr, "xcb", false},
  };
  for (const auto& c : cases) {
    testing::ScopedEnv display("DISPLAY", c.display);
    testing::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    testing::ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
    fs::remove(folder / "bin/xterm.args");
    fs::remove(program + ".args");
    const std::string trace = std::string("mode ") + std::to_string(c.mode) + " display " +
                              (c.display ? c.display : "-") + " platform " +
                              (c.platform ? c.platform : "-");
    ASSERT_TRUE(ShellWait(Quoted(program) + " 'one word'", c.mode).started()) << trace;
    EXPECT_EQ(fs::exists(folder / "bin/xterm.args"), c.terminal) << trace;
    // Through the terminal or not, the program has ended with its words intact.
    EXPECT_EQ(testing::ReadFile(program + ".args"), "1\none word\n") << trace;
  }
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST(ShellWait, WaitingKeepsEventsRunningAndCostsNoProcessorTime) {
  EnsureApplication();
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(20);

  // The mark is made only after the sleep, and a program still running when the wait
  // returns is stopped: so the mark shows that the wait lasted to the end.
  testing::ScratchFolder folder;
  const std::string mark = folder / "slept";
  const double before = ProcessorSeconds();
  const ShellWaitOutcome outcome =
      ShellWait("/bin/sh -c " + Quoted("sleep 2 && : > " + Quoted(mark)), kShowMinimized);
  const double cost = ProcessorSeconds() - before;

  ASSERT_TRUE(outcome.started()) << outcome.error;
  EXPECT_TRUE(fs::exists(mark));
  // A spinning wait would burn the whole two seconds.
  EXPECT_LT(cost, 0.2);
  EXPECT_GT(ticks, 20);
}

// A stop ends the whole group: the script and what it started, even a child that ignores
// SIGTERM (it gets SIGKILL), and the wait returns only once none of them runs.
TEST(ShellWait, AStopEndsTheWholeProcessGroupAndWaitsForIt) {
  EnsureApplication();
  testing::ScratchFolder folder;
  const std::string pids = folder / "pids";
  const std::string script = "trap '' TERM; sleep 60 & echo $! > " + Quoted(pids) +
                             "; sleep 60 & wait";
  RunStop stop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!testing::ReadFile(pids).empty()) {
      poll.stop();
      stop.Request();
    }
  });
  poll.start(10);
  const ShellWaitOutcome outcome = ShellWait("/bin/sh -c " + Quoted(script), kShowMinimized, &stop);
  ASSERT_TRUE(outcome.started()) << outcome.error;
  EXPECT_TRUE(stop.Requested());
  EXPECT_FALSE(ProcessRuns(std::stoll(testing::ReadFile(pids))));
  EXPECT_FALSE(ProcessGroupRuns(*outcome.processId));

  // Through a terminal window, which runs its command in a session of its own (as xterm does)
  // and would reach it at its end only by a hangup that a program may ignore.
  fs::create_directory(folder / "bin");
  testing::WriteScript(folder / "bin/xterm",
                       "while [ \"$1\" != -e ]; do shift; done\nshift\nsetsid \"$@\" &\nwait\n");
  const std::string path = (folder / "bin") + ":" + std::getenv("PATH");
  testing::ScopedEnv pathEnv("PATH", path.c_str());
  testing::ScopedEnv display("DISPLAY", ":7");
  testing::ScopedEnv platform("QT_QPA_PLATFORM", "xcb");
  fs::remove(pids);
  stop.Reset();
  poll.start(10);
  const ShellWaitOutcome inTerminal =
      ShellWait("/bin/sh -c " + Quoted("trap '' HUP; sleep 60 & echo $! > " + Quoted(pids) + "; wait"),
                kShowNormal, &stop);
  ASSERT_TRUE(inTerminal.started()) << inTerminal.error;
  EXPECT_FALSE(ProcessRuns(std::stoll(testing::ReadFile(pids))));

  // A stop asked for before the start ends the process at once.
  const ShellWaitOutcome again = ShellWait("/bin/sh -c 'sleep 60'", kShowMinimized, &stop);
  EXPECT_TRUE(again.started());
  EXPECT_FALSE(ProcessGroupRuns(*again.processId));
}

}  // namespace
}  // namespace corvelle
