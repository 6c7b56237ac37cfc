// dwav2mp3: one WAV file to one MPEG Layer III file, the format optionally chosen from a menu.
#include <unistd.h>

#include <iostream>

#include "AcmMenu.h"
#include "Dwav2mp3CommandLine.h"
#include "PcmBlockReader.h"
#include "ToolMain.h"
#include "common/VersionOption.h"

int main(int argc, char** argv) {
    using namespace corvelle;
    if (AnswerVersionOption(argc, argv, "dwav2mp3")) return kExitDone;
    ToolCommand command = ParseDwav2mp3Command(ArgumentsOf(argc, argv));
    if (command.action != ToolAction::Encode) return AnswerWithoutEncoding("dwav2mp3", command, kDwav2mp3Help);
    if (command.acmMenu && isatty(STDIN_FILENO)) {
        // The source is checked first, so nobody answers a menu for a file that cannot be encoded.
        std::string error;
        const auto source = PcmBlockReader::Open(command.jobs.front().source, &error);
        if (!source) {
            PrintError("dwav2mp3", error);
            return kExitFailed;
        }
        const bool stereo = source->Channels() == 2 && command.settings.mode != ChannelMode::Mono;
        const AcmChoice choice = AskAcmMenu(std::cin, std::cerr, command.jobs.front().source,
                                            {kDwav2mp3DefaultKbps, ChannelMode::JointStereo}, stereo);
        command.settings.bitrateKbps = choice.bitrateKbps;
        if (stereo) command.settings.mode = choice.mode;
    }
    return RunSingleJob("dwav2mp3", command);
}
