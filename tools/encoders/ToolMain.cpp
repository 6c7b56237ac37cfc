// The shared main-function steps of the four encoders.
#include "ToolMain.h"

#include <cstdio>

#include "CancelSignals.h"
#include "EncodeFile.h"

namespace corvelle {

// Carries a parsed command to an exit status. A caller sends commands whose action is not Encode
// to AnswerWithoutEncoding, and the others to RunSingleJob, which needs at least one job in the
// list.
std::vector<std::string> ArgumentsOf(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

void PrintError(const char* program, const std::string& message) {
    // One call per line, so lines of parallel workers never mix.
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
}

int AnswerWithoutEncoding(const char* program, const ToolCommand& command, const char* help) {
    if (command.action == ToolAction::ShowHelp) {
        std::fputs(help, stdout);
        return kExitDone;
    }
    PrintError(program, command.error);
    return kExitUsage;
}

int RunSingleJob(const char* program, const ToolCommand& command) {
    // Handlers go in before encoding starts, so that a signal sets the flag EncodeFile polls
    // between blocks.
    InstallCancelSignals();
    const EncodeOutcome outcome = EncodeFile(command.jobs.front(), command.settings);
    if (outcome.interrupted) {
        PrintError(program, outcome.message);
        // Does not return: the process ends by the caught signal itself, not with kExitFailed.
        DieByCaughtSignal();
    }
    if (!outcome.ok) {
        PrintError(program, outcome.message);
        return kExitFailed;
    }
    std::printf("%s\n", outcome.message.c_str());
    return kExitDone;
}

}  // namespace corvelle
