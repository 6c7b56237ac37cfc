// The encoding run from the first planned source to the collected outputs, without the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/PathStyle.h"
#include "encoders/EncoderOptionSet.h"
#include "run/EncodeJob.h"
#include "run/ResultCollector.h"
#include "run/RunFileSystem.h"
#include "run/RunStop.h"
#include "run/ShellWait.h"
#include "run/TemporarySourceNames.h"

namespace corvelle {

// What the run reads from the main window.
struct RunRequest {
  std::vector<std::string> EncodingList;
  std::string OutputFolder;
  std::string EncoderName;
  std::string EncoderPath;
  EncoderOptionSet Options;
  std::string RunMinimized = "False";  // "True" starts the script without a window
  int ParallelJobs = 1;                // encoders at once; 0 is one per processing unit
  std::string scriptPath;              // ProcessScriptPath(BatchScriptPath(...), pid)
  PathStyle style = kNativePathStyle;
};

// Starts a command line and returns once it has ended (ShellWait in the program).
using CommandLauncher =
    std::function<ShellWaitOutcome(const std::string& commandLine, std::int16_t mode)>;

struct RunServices {
  RunFileSystem files = RunFileSystem::Real();
  // Empty: ShellWait, which the stop below reaches.
  CommandLauncher launch;
  // Stops the run: the processes it has started end, none is started after, and what was
  // finished is collected. Optional.
  RunStop* stop = nullptr;
  CollectHooks collect;
  // Called just before the encoders start, with the sources planned and the lanes they run
  // in; in ACM-menu mode before each call, with the sources planned so far.
  std::function<void(const std::vector<EncodeJob>& jobs, std::size_t lanes)> onEncodersStarting =
      [](const std::vector<EncodeJob>&, std::size_t) {};
  // Called once, when the encoders have ended and the collection begins.
  std::function<void()> onCollecting = [] {};
};

enum class RunEnd {
  Success,     // every source delivered
  Failure,     // the collection ended with sources not made
  StartError,  // stopped before the collection: a source, folder, encoder or script failed
  Aborted,     // the program is closing; nothing to report
};

struct RunOutcome {
  RunEnd end = RunEnd::StartError;
  std::vector<EncodeJob> jobs;  // the sources planned, by position
  CollectOutcome collected;     // empty unless the collection ran
  std::string EncoderPath;      // the short form of EncoderPath, which the window keeps
  std::string error;            // for StartError: what failed, for diagnostics
  bool stopped = false;         // a stop request ended the encoders early
  // BladeEnc sources that could not get their names back, because something took the name.
  std::vector<KeptSource> sourcesNotRestored;
  // For StartError: the source that no longer exists, when that was what stopped the run.
  std::string missingSource;
};

// How many encoders a run starts at once: one for BladeEnc (which encodes on every core
// itself), for DWAV2MP3's ACM menu (which asks its questions) and in the Windows dialect
// (whose script is sequential); otherwise ParallelJobs, 0
// meaning one per processing unit, and never more than there are sources (at least one).
std::size_t RunLanes(const RunRequest& request,
                     unsigned processingUnits = std::thread::hardware_concurrency());

// Plans every source, writes the script and starts it (BladeEnc: one command for all
// sources; DWAV2MP3 with "-_acmgui": one call per source in a normal window, no script),
// then collects. The script runs its commands in RunLanes lanes. BladeEnc's sources are renamed
// to their "~" names while the encoder runs and back before this returns, whichever way the run ends. The script is removed once it has run.
// A relative EncoderPath is taken from the working folder, and the outcome's EncoderPath is then
// the full one. Never throws.
RunOutcome RunEncoding(const RunRequest& request, const RunServices& services);

}  // namespace corvelle
