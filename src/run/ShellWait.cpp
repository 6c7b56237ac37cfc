// ShellWait on QProcess: the child's end arrives as an event, so the wait never spins.
#include "run/ShellWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <variant>
#include <vector>

#include "platform/ProcessGroup.h"
#include "platform/ProgramSearch.h"
#include "run/CommandWords.h"
#include "run/RunStop.h"

namespace corvelle {
namespace {

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && std::strncmp(platform, "offscreen", 9) == 0) return false;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::optional<std::string> TerminalProgram(std::int16_t mode) {
  if (mode != kShowNormal || !HasDisplay()) return std::nullopt;
  return FindProgram("xterm");
}

// How long a stopped group has to end after SIGTERM before it gets SIGKILL, and after that.
constexpr std::chrono::milliseconds kTermGrace{3000};
constexpr std::chrono::milliseconds kKillGrace{3000};

// Waits with events running, when there are any.
void Pause(std::chrono::milliseconds time) {
  if (QCoreApplication::instance() == nullptr) {
    usleep(static_cast<useconds_t>(time.count() * 1000));
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec();
  // A quitting application runs no loop: the pause must still take its time.
}

// Waits until no process of the groups runs: SIGKILL for those that outlive the grace after
// SIGTERM.
void WaitForGroupsEnd(const std::vector<std::int64_t>& groups) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  bool killed = false;
  const auto anyRuns = [&] {
    return std::any_of(groups.begin(), groups.end(),
                       [](std::int64_t group) { return ProcessGroupRuns(group); });
  };
  while (anyRuns()) {
    const auto waited = Clock::now() - start;
    if (!killed && waited >= kTermGrace) {
      for (const std::int64_t group : groups) SignalProcessGroup(group, SIGKILL);
      killed = true;
    } else if (waited >= kTermGrace + kKillGrace) {
      return;  // a process stuck in the kernel; nothing more can be done for it
    }
    Pause(std::chrono::milliseconds(20));
  }
}

}  // namespace

ShellWaitOutcome ShellWait(const std::string& sCommandLine, std::int16_t Mode, RunStop* stop,
                           const std::string& workingFolder) {
  auto split = SplitCommandLine(sCommandLine);
  if (const auto* failure = std::get_if<CommandWordsError>(&split))
    return {std::nullopt, failure->reason};
  const auto& words = std::get<std::vector<std::string>>(split);
  if (words.empty()) return {std::nullopt, "the command line is empty"};
  const std::optional<std::string> program = FindProgram(words.front());
  if (!program) return {std::nullopt, words.front() + " is missing or not executable"};

  QStringList arguments;
  for (auto word = words.begin() + 1; word != words.end(); ++word)
    arguments << QString::fromStdString(*word);

  QProcess process;
  if (const auto terminal = TerminalProgram(Mode)) {
    // The words reach the program through "$@", so xterm never reparses them.
    arguments.prepend(QString::fromStdString(*program));
    arguments = QStringList{"-T", "Corvelle", "-e", "/bin/sh", "-c", "exec \"$0\" \"$@\""} +
                arguments;
    process.setProgram(QString::fromStdString(*terminal));
  } else {
    process.setProgram(QString::fromStdString(*program));
  }
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!workingFolder.empty()) process.setWorkingDirectory(QString::fromStdString(workingFolder));
  // A group of its own: a stop reaches the script and every encoder it started.
  process.setChildProcessModifier([] { setpgid(0, 0); });
  process.start();
  if (!process.waitForStarted(-1)) return {std::nullopt, process.errorString().toStdString()};
  const auto processId = static_cast<std::int32_t>(process.processId());

  bool stopped = false;
  // The process's group, and those its children lead: a terminal window runs its command in a
  // session of its own, which the window's end would only reach by a hangup.
  std::vector<std::int64_t> groups{processId};
  std::optional<RunStop::Registration> registration;
  if (stop != nullptr) {
    registration.emplace(stop->WhileRunning([&] {
      if (stopped) return;
      stopped = true;
      for (const std::int64_t group : ChildProcessGroups(processId)) groups.push_back(group);
      for (const std::int64_t group : groups) SignalProcessGroup(group, SIGTERM);
      // The script may wait for an encoder that ignores SIGTERM.
      QTimer::singleShot(kTermGrace, &process, [groups] {
        for (const std::int64_t group : groups) SignalProcessGroup(group, SIGKILL);
      });
    }));
  }

  // The end is delivered as an event, so it cannot slip in between the check and exec().
  if (QCoreApplication::instance() != nullptr && process.state() != QProcess::NotRunning) {
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Without an application, or when it is quitting and its loops no longer run, the wait
  // goes on without events: the program is never left behind half-way.
  if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);
  registration.reset();
  if (stopped) WaitForGroupsEnd(groups);
  return {processId, {}};
}

}  // namespace corvelle
