// tompg: one WAV file to one MPEG Layer III or Layer II file.
#include "TompgCommandLine.h"
#include "ToolMain.h"
#include "common/VersionOption.h"

int main(int argc, char** argv) {
    using namespace corvelle;
    if (AnswerVersionOption(argc, argv, "tompg")) return kExitDone;
    const ToolCommand command = ParseTompgCommand(ArgumentsOf(argc, argv));
    if (command.action != ToolAction::Encode) return AnswerWithoutEncoding("tompg", command, kTompgHelp);
    return RunSingleJob("tompg", command);
}
