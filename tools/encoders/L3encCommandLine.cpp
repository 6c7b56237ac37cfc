// Parsing of l3enc's options.
#include "L3encCommandLine.h"

#include "ArgumentWords.h"

namespace corvelle {

// Turns l3enc's argument words into a ToolCommand. Words are taken one at a time: options change
// an EncodeSettings that starts from its defaults, and operands collect in a separate list. The
// first bad option ends parsing with a failure, so operands are judged by SingleJobCommand only
// once the options have passed.
const char kL3encHelp[] =
    "Usage: l3enc SOURCE OUTPUT [-br BITS_PER_SECOND] [-dm] [-hq] [-crc]\n"
    "Encodes the WAV file SOURCE into the MPEG Layer III file OUTPUT.\n"
    "\n"
    "  -br N   bitrate in bits per second, 8000 to 320000 (default 128000); the nearest\n"
    "          bitrate the stream allows is used, and low bitrates lower the sample rate\n"
    "  -dm     downmix stereo to mono\n"
    "  -hq     high quality: slower, better encoding\n"
    "  -crc    protect every frame with a CRC\n"
    "\n"
    "SOURCE: PCM WAV of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.\n"
    "While OUTPUT is written it is held under an exclusive lock (flock); on failure no\n"
    "file is left behind. Exit status: 0 done, 1 failed, 2 bad command line.\n";

ToolCommand ParseL3encCommand(const std::vector<std::string>& args) {
    ArgumentWords words(args);
    if (words.AsksForHelp()) return HelpCommand();
    EncodeSettings settings;
    std::vector<std::string> operands;
    while (const auto option = words.NextOption(operands)) {
        const std::string& word = *option;
        if (ApplyDownmixOrQuality(word, settings)) continue;
        if (word == "-crc") {
            settings.crc = true;
        } else if (const auto value = words.ValueOf(word, "-br")) {
            const auto bps = NumberInRange(*value, 8000, 320000);
            if (!bps) return FailedCommand("bitrate '" + *value + "' must be 8000 to 320000 bits per second");
            // EncodeSettings holds kbit/s, so bits per second are rounded to the nearest thousand:
            // 127600 becomes 128, 127499 becomes 127. The range check above keeps the result
            // within 8 to 320.
            settings.bitrateKbps = static_cast<int>((*bps + 500) / 1000);
        } else if (word == "-br") {
            // Reached only when ValueOf gave no value for a bare -br.
            return FailedCommand("missing bitrate after -br");
        } else {
            return FailedCommand("unknown option '" + word + "' (see --help)");
        }
    }
    return SingleJobCommand(operands, settings);
}

}  // namespace corvelle
