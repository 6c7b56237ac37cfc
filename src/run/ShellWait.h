// Starting a command line and waiting for its end while the window's events keep running.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvelle {

class RunStop;

// Show-window values the run passes.
inline constexpr std::int16_t kShowNormal = 1;
inline constexpr std::int16_t kShowMinimized = 2;

struct ShellWaitOutcome {
  std::optional<std::int32_t> processId;  // empty when the command could not be started
  std::string error;                      // why not, for the caller's report
  bool started() const { return processId.has_value(); }
};

// Starts sCommandLine (words as /bin/sh forms them, see SplitCommandLine; a script is run by
// naming its shell, as BatchScriptCommandLine does) and returns once the process has ended.
// Meanwhile the event loop of the calling thread keeps running; the wait is woken by the
// child's end and costs no processor time. Mode kShowNormal runs the command in a terminal
// window when xterm and a display are there, any other Mode without a window. A program that
// is missing or not executable, or a line that cannot be split, is refused before any wait.
// The exit status is not judged.
// The process leads a process group of its own. When `stop` is requested while it runs, the
// whole group gets SIGTERM (SIGKILL when it has not ended some seconds later), and ShellWait
// returns only once every process of the group has ended, so nothing writes after it.
// A non-empty workingFolder is the process's working folder; else it inherits the caller's.
ShellWaitOutcome ShellWait(const std::string& sCommandLine, std::int16_t Mode,
                           RunStop* stop = nullptr, const std::string& workingFolder = {});

}  // namespace corvelle
