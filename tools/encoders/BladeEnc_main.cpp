// BladeEnc: many WAV files to MPEG Layer III files, encoded in parallel.
#include <cstdio>

#include "BladeEncCommandLine.h"
#include "CancelSignals.h"
#include "ParallelEncoding.h"
#include "ToolMain.h"
#include "common/VersionOption.h"

// Parses the command line, skips sources whose output is already taken by an earlier one, encodes
// the rest in parallel and reports each outcome as it comes. The priority and the cancel signals
// are set up before the encoding starts. A skipped or failed source does not stop the others but
// turns the exit status into kExitFailed.
int main(int argc, char** argv) {
    using namespace corvelle;
    if (AnswerVersionOption(argc, argv, "BladeEnc")) return kExitDone;
    ToolCommand command = ParseBladeEncCommand(ArgumentsOf(argc, argv));
    if (command.action != ToolAction::Encode) return AnswerWithoutEncoding("BladeEnc", command, kBladeEncHelp);
    // Set before the workers start: threads inherit the nice level of the one that makes them.
    if (command.priority)
        if (const auto warning = ApplyTaskPriority(*command.priority)) PrintError("BladeEnc", *warning);
    InstallCancelSignals();

    bool allDone = true;
    std::vector<FileEncodeTask> jobs;
    // With -outdir=out, a/x.wav and b/x.wav both lead to out/x.mp3: the first is encoded, and the
    // second holds the index of the first here.
    const auto earlier = EarlierJobWithSameOutput(command.jobs);
    for (std::size_t i = 0; i < command.jobs.size(); ++i) {
        if (!earlier[i]) {
            jobs.push_back(command.jobs[i]);
            continue;
        }
        allDone = false;
        PrintError("BladeEnc", "'" + command.jobs[i].source + "' skipped: its output '" + command.jobs[i].output +
                                   "' is also the output of '" + command.jobs[*earlier[i]].source + "'");
    }
    EncodeInParallel(jobs, command.settings, WorkerCount(jobs.size()), [&](std::size_t, const EncodeOutcome& outcome) {
        if (outcome.ok) {
            std::printf("%s\n", outcome.message.c_str());
            // Lets a reader on a pipe see each finished file at once.
            std::fflush(stdout);
        } else {
            allDone = false;
            PrintError("BladeEnc", outcome.message);
        }
    });
    // Comes before the exit status, so a caught signal outweighs the result of the jobs.
    if (CaughtSignal() != 0) DieByCaughtSignal();
    return allDone ? kExitDone : kExitFailed;
}
