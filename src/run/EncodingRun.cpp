// Planning, script, start and collection of an encoding run.
#include "run/EncodingRun.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "common/FileSpec.h"
#include "encoders/CommandLine.h"
#include "encoders/EncoderName.h"
#include "encoders/FragmentTables.h"
#include "run/BatchScript.h"
#include "run/RunLeftovers.h"
#include "run/RunPlanner.h"
#include "run/TemporarySourceNames.h"

namespace corvelle {
namespace {

// The encoder's folder, the working folder of its script blocks; "/" for a program at the root.
std::string EncoderFolder(const std::string& encoderPath, PathStyle style) {
  std::string folder;
  std::string name;
  dufile_SplitFileSpec(encoderPath, folder, name, style);
  if (folder.empty() && style == PathStyle::Posix && !encoderPath.empty() && encoderPath[0] == '/')
    return "/";
  return folder;
}

// DWAV2MP3 asking for its settings: one direct call per source, no script.
bool AcmMenuMode(const RunRequest& request) {
  return IsExactly(request.EncoderName, EncoderKind::Dwav2mp3) &&
         request.Options.AcmGui == kAcmGuiFragment;
}

class Run {
 public:
  Run(const RunRequest& request, const RunServices& services)
      : request_(request), services_(services), files_(services.files), sourceNames_(files_) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  // After an error too: no reservation of this run outlives it.
  ~Run() {
    try {
      ClearLeftovers(false);
    } catch (...) {
    }
  }

  RunOutcome Execute() {
    outcome_.EncoderPath = request_.EncoderPath;
    if (const std::optional<RunEnd> stopped = PlanAndStart()) {
      outcome_.end = *stopped;
    } else {
      services_.onCollecting();
      CollectHooks hooks = services_.collect;
      hooks.stopped = [this] { return Stopped(); };
      outcome_.collected =
          CollectResults(outcome_.jobs, request_.OutputFolder, files_, hooks, request_.style);
      outcome_.end = EndOf(outcome_.collected.end);
      // A stop may leave sources that were never planned: the run cannot have succeeded.
      if (outcome_.end == RunEnd::Success && outcome_.jobs.size() < request_.EncodingList.size())
        outcome_.end = RunEnd::Failure;
    }
    outcome_.stopped = Stopped();
    // The script has run (or will never run): none is left behind to be started again.
    if (scriptWritten_) files_.remove(request_.scriptPath);
    // Stopped before the collection: what the encoders made so far is nobody's now.
    ClearLeftovers(outcome_.end == RunEnd::StartError);
    outcome_.sourcesNotRestored = sourceNames_.RestoreAll();
    return outcome_;
  }

 private:
  static RunEnd EndOf(CollectEnd end) {
    switch (end) {
      case CollectEnd::Success:
        return RunEnd::Success;
      case CollectEnd::Failure:
        return RunEnd::Failure;
      case CollectEnd::Aborted:
        break;
    }
    return RunEnd::Aborted;
  }

  void ClearLeftovers(bool removeTemporaryOutputs) {
    if (leftoversCleared_) return;
    leftoversCleared_ = true;
    std::vector<bool> delivered;
    for (const OutputFate fate : outcome_.collected.fates)
      delivered.push_back(fate == OutputFate::Delivered);
    ClearRunLeftovers(outcome_.jobs, delivered, removeTemporaryOutputs, files_, request_.style);
  }

  bool Stopped() const { return services_.stop != nullptr && services_.stop->Requested(); }

  ShellWaitOutcome Launch(const std::string& commandLine, std::int16_t mode,
                          const std::string& workingFolder = {}) {
    if (services_.launch) return services_.launch(commandLine, mode);
    return ShellWait(commandLine, mode, services_.stop, workingFolder);
  }

  RunEnd Stop(const std::string& why) {
    outcome_.error = why;
    return RunEnd::StartError;
  }

  // Planning and start; the end of the run when it stops before the collection.
  std::optional<RunEnd> PlanAndStart() {
    const PathStyle style = request_.style;
    const EncoderKind kind = KindOf(request_.EncoderName);
    const bool bladeEnc = kind == EncoderKind::BladeEnc;
    const bool acmMenu = AcmMenuMode(request_);
    const std::size_t count = request_.EncodingList.size();
    // Without sources there is nothing to start, and an old script must not run again.
    if (count == 0) return std::nullopt;
    // What crashed runs left there is nobody's now.
    ClearStaleLeftovers(request_.OutputFolder, files_, style);

    const std::size_t lanes = RunLanes(request_);
    std::vector<BatchCommand> commands;
    std::string encoderPath = ResolvedPath(request_.EncoderPath, files_.workingFolder(), style);
    std::string command;
    std::string workingFolder;
    BladeSourceList bladeSources;
    std::string bladeOutputFolder;
    int N = 1;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& source = request_.EncodingList[i];
      const std::optional<std::string> shortOutput =
          ShortOutputFolder(request_.OutputFolder, files_, style);
      if (!shortOutput) return Stop("the output folder " + request_.OutputFolder + " is missing");
      const JobPlanContext context{request_.OutputFolder, *shortOutput, bladeEnc, style};
      EncodeJob job = PlanJob(source, context, N, files_);
      RenameOutcome renamed = RenameOutcome::Renamed;
      // The "~" name taken since the look: the next number (its reservation goes with it).
      while (bladeEnc && (renamed = sourceNames_.Rename(job)) == RenameOutcome::TargetExists) {
        if (!job.ReservationPath.empty()) files_.remove(job.ReservationPath);
        job = PlanJob(source, context, N, files_);
      }
      outcome_.jobs.push_back(job);
      if (renamed != RenameOutcome::Renamed) {
        if (!files_.exists(source)) outcome_.missingSource = source;
        return Stop("cannot rename " + source + " to " + job.TempSourcePath);
      }
      const std::optional<std::string> shortSource =
          files_.shortPath(EncoderSourcePath(job, bladeEnc));
      if (!shortSource) {
        outcome_.missingSource = source;
        return Stop("the source " + source + " is missing");
      }

      workingFolder = EncoderFolder(encoderPath, style);
      if (!files_.isFolder(workingFolder)) return Stop("the encoder folder is missing");
      const std::optional<std::string> shortEncoder = files_.shortPath(encoderPath);
      if (!shortEncoder) return Stop("the encoder " + encoderPath + " is missing");
      encoderPath = *shortEncoder;
      outcome_.EncoderPath = encoderPath;

      if (bladeEnc) {
        // One command carries every source: it is built once, after the last.
        bladeSources.Add(*shortSource);
        bladeOutputFolder = *shortOutput;
        continue;
      }
      command = BuildCommandLine(
          kind, request_.Options,
          CommandLineInput{encoderPath, *shortSource, job.TempOutputPath, *shortOutput, {}}, style);

      if (acmMenu) {
        // A stop ends the calls: what was made so far is collected.
        if (Stopped()) return std::nullopt;
        services_.onEncodersStarting(outcome_.jobs, lanes);
        // In the encoder's folder, as the script's "cd" puts the other modes.
        const ShellWaitOutcome started = Launch(command, kShowNormal, workingFolder);
        if (!started.started()) return Stop("cannot start the encoder: " + started.error);
        // Closing the program stops the calls that are left.
        if (!services_.collect.pause(std::chrono::milliseconds(0))) return RunEnd::Aborted;
      } else {
        commands.push_back({command, workingFolder});
      }
    }
    if (acmMenu) return std::nullopt;

    if (bladeEnc) {
      command = BuildCommandLine(
          kind, request_.Options,
          CommandLineInput{encoderPath, {}, {}, bladeOutputFolder, std::move(bladeSources)}, style);
      commands = {{command, workingFolder}};
    }
    scriptWritten_ = true;
    if (WriteBatchScript(commands, lanes, request_.EncoderName, request_.scriptPath, style) !=
        BatchWriteOutcome::Written)
      return Stop("cannot write " + request_.scriptPath);
    if (Stopped()) return std::nullopt;
    services_.onEncodersStarting(outcome_.jobs, lanes);
    const std::int16_t mode = request_.RunMinimized == "True" ? kShowMinimized : kShowNormal;
    const ShellWaitOutcome started =
        Launch(BatchScriptCommandLine(request_.scriptPath, style), mode);
    if (!started.started()) return Stop("cannot start the script: " + started.error);
    return std::nullopt;
  }

  const RunRequest& request_;
  const RunServices& services_;
  const RunFileSystem& files_;
  TemporarySourceNames sourceNames_;
  RunOutcome outcome_;
  bool scriptWritten_ = false;  // from the attempt on, a whole or partial script may lie there
  bool leftoversCleared_ = false;
};

}  // namespace

std::size_t RunLanes(const RunRequest& request, unsigned processingUnits) {
  // The Windows dialect's script is always sequential (WriteBatchScript).
  const bool oneAtATime = KindOf(request.EncoderName) == EncoderKind::BladeEnc ||
                          AcmMenuMode(request) || request.style == PathStyle::Windows;
  std::size_t lanes = request.ParallelJobs > 0 ? static_cast<std::size_t>(request.ParallelJobs)
                                               : std::size_t{processingUnits};
  lanes = std::min(lanes, request.EncodingList.size());
  return oneAtATime || lanes == 0 ? 1 : lanes;
}

RunOutcome RunEncoding(const RunRequest& request, const RunServices& services) {
  try {
    Run run(request, services);
    return run.Execute();
  } catch (const std::exception& error) {
    // The guard inside the run has given the sources their names back by now.
    RunOutcome outcome;
    outcome.EncoderPath = request.EncoderPath;
    outcome.error = error.what();
    return outcome;
  } catch (...) {
    RunOutcome outcome;
    outcome.EncoderPath = request.EncoderPath;
    outcome.error = "unexpected failure";
    return outcome;
  }
}

}  // namespace corvelle
