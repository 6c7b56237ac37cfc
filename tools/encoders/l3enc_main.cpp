// l3enc: one WAV file to one MPEG Layer III file.
#include "L3encCommandLine.h"
#include "ToolMain.h"
#include "common/VersionOption.h"

int main(int argc, char** argv) {
    using namespace corvelle;
    if (AnswerVersionOption(argc, argv, "l3enc")) return kExitDone;
    const ToolCommand command = ParseL3encCommand(ArgumentsOf(argc, argv));
    if (command.action != ToolAction::Encode) return AnswerWithoutEncoding("l3enc", command, kL3encHelp);
    return RunSingleJob("l3enc", command);
}
