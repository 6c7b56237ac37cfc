// Parsing of dwav2mp3's options.
#include "Dwav2mp3CommandLine.h"

#include "ArgumentWords.h"

namespace corvelle {

// Turns a dwav2mp3 command line into a ToolCommand with a single job, or into a help or failure
// command. Settings start at the program's default bitrate, options change them, and
// SingleJobCommand then joins them with the operands. The 128 kbit/s in this text stands for
// kDwav2mp3DefaultKbps and has to change with it.
const char kDwav2mp3Help[] =
    "Usage: dwav2mp3 SOURCE OUTPUT [-dm] [-hq] [-_acmgui]\n"
    "Encodes the WAV file SOURCE into the MPEG Layer III file OUTPUT at 128 kbit/s,\n"
    "joint stereo for a stereo source.\n"
    "\n"
    "  -dm       downmix stereo to mono\n"
    "  -hq       high quality: slower, better encoding\n"
    "  -_acmgui  choose bitrate and channel mode from a menu on the terminal; when\n"
    "            standard input is not a terminal the defaults above are used\n"
    "\n"
    "SOURCE: PCM WAV of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.\n"
    "While OUTPUT is written it is held under an exclusive lock (flock); on failure no\n"
    "file is left behind. Exit status: 0 done, 1 failed, 2 bad command line.\n";

ToolCommand ParseDwav2mp3Command(const std::vector<std::string>& args) {
    ArgumentWords words(args);
    if (words.AsksForHelp()) return HelpCommand();
    EncodeSettings settings;
    settings.bitrateKbps = kDwav2mp3DefaultKbps;
    bool acmMenu = false;
    std::vector<std::string> operands;
    while (const auto option = words.NextOption(operands)) {
        const std::string& word = *option;
        // The shared options are tried first; a false answer leaves the word to the tests below.
        if (ApplyDownmixOrQuality(word, settings)) continue;
        if (word == "-_acmgui") {
            acmMenu = true;
        } else {
            return FailedCommand("unknown option '" + word + "' (see --help)");
        }
    }
    // Called after the loop, so options may also stand before or between SOURCE and OUTPUT.
    ToolCommand command = SingleJobCommand(operands, settings);
    command.acmMenu = acmMenu;
    return command;
}

}  // namespace corvelle
