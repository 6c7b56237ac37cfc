// Parsing of BladeEnc's options and the output name of each source.
#include "BladeEncCommandLine.h"

#include <algorithm>

#include "ArgumentWords.h"
#include "common/FileSpec.h"

namespace corvelle {

// Turns a BladeEnc command line into a ToolCommand with one job for each source, or into a help or
// failure command. Options are applied in the order given, so a later one overrides an earlier
// one: "-128 -64" leaves 64. Outputs are named after the last option is read, so an -outdir behind
// the sources still counts for them. The bitrates and priorities in this text are repeated in the
// parser's error messages and have to be kept in step with them.
const char kBladeEncHelp[] =
    "Usage: BladeEnc [options] SOURCE...\n"
    "Encodes each WAV file SOURCE into an MPEG Layer III file named after its stem with\n"
    "\".mp3\", beside the source or in the folder of -outdir. Several sources are encoded\n"
    "in parallel, one worker per available processor core.\n"
    "\n"
    "  -32 -40 -48 -56 -64 -80 -96 -112 -128 -160 -192 -224 -256 -320\n"
    "               bitrate in kbit/s (default 128)\n"
    "  -mono        downmix stereo to mono\n"
    "  -crc         protect every frame with a CRC\n"
    "  -private     set the private bit of the frame headers\n"
    "  -copyright   set the copyright bit\n"
    "  -original    set the original bit (the default)\n"
    "  -copy        clear the original bit: the material is a copy\n"
    "  -prio=P      task priority: Highest, Higher, Normal, Lower, Lowest or Idle (nice\n"
    "               -10, -5, 0, 5, 10, 19); without the rights for Highest or Higher the\n"
    "               encoder runs at Normal and says so\n"
    "  -quit        accepted; the encoder never waits for a key when it is done\n"
    "  -outdir=DIR  write the MP3 files into DIR (which must exist)\n"
    "\n"
    "Environment: BLADEENC_WORKERS=N caps the number of parallel workers (1 encodes the\n"
    "sources one after another).\n"
    "SOURCE: PCM WAV of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.\n"
    "While an MP3 file is written it is held under an exclusive lock (flock); a source that\n"
    "fails leaves no file behind and the others are still encoded.\n"
    "Exit status: 0 all done, 1 some failed, 2 bad command line.\n";

namespace {

// "-128" gives 128, while "-mono" gives nullopt and goes on to the named options. NextOption hands
// out words of at least two characters, so substr(1) is in range.
std::optional<int> BitrateOption(const std::string& word) {
    const auto kbps = ParseWholeNumber(std::string_view(word).substr(1));
    if (!kbps) return std::nullopt;
    return static_cast<int>(*kbps);
}

// compare cuts its count to the length of the word, so a word shorter than the prefix is just
// unequal.
bool StartsWith(const std::string& word, std::string_view prefix) { return word.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string BladeOutputPath(const std::string& source, const std::optional<std::string>& outputFolder) {
    std::string folder, name;
    dufile_SplitFileSpec(source, folder, name);
    const std::size_t dot = name.rfind('.');
    // "a.b.wav" gives "a.b". A name whose only dot comes first, such as ".wav", is kept whole and
    // becomes ".wav.mp3".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    // The source's own folder is dropped here, so a/x.wav and b/x.wav get the same output; main
    // looks for such pairs before encoding.
    if (outputFolder) return JoinFolderFile(*outputFolder, stem + ".mp3");
    // A bare file name lies in the working folder; an empty folder before a "/" is the root.
    if (source.find('/') == std::string::npos) return stem + ".mp3";
    return JoinFolderFile(folder, stem + ".mp3");
}

ToolCommand ParseBladeEncCommand(const std::vector<std::string>& args) {
    ArgumentWords words(args);
    // Comes before the options are parsed, so help is given even when another option is wrong.
    if (words.AsksForHelp()) return HelpCommand();
    ToolCommand command;
    EncodeSettings& settings = command.settings;
    std::optional<std::string> outputFolder;
    std::vector<std::string> sources;
    // NextOption adds the operands it passes to sources, so when it runs out of options the list
    // of sources is complete.
    while (const auto option = words.NextOption(sources)) {
        const std::string& word = *option;
        if (const auto kbps = BitrateOption(word)) {
            // Numbers are tried before the named options, so "-100" is reported as a wrong bitrate
            // and not as an unknown option.
            if (std::find(kLayer3Kbps.begin(), kLayer3Kbps.end(), *kbps) == kLayer3Kbps.end())
                return FailedCommand("bitrate '" + word + "' is not one of -32 -40 -48 -56 -64 -80 -96 -112 -128 "
                                     "-160 -192 -224 -256 -320");
            settings.bitrateKbps = *kbps;
        } else if (word == "-mono") {
            settings.mode = ChannelMode::Mono;
        } else if (word == "-crc") {
            settings.crc = true;
        } else if (word == "-private") {
            settings.privateBit = true;
        } else if (word == "-copyright") {
            settings.copyright = true;
        } else if (word == "-original") {
            settings.original = true;
        } else if (word == "-copy") {
            settings.original = false;
        } else if (word == "-quit") {
            // Nothing to do: the encoder ends by itself.
        } else if (StartsWith(word, "-prio=")) {
            // "-prio=" is 6 characters long. Without this option the priority stays empty and main
            // leaves the nice level alone.
            command.priority = ParseTaskPriority(std::string_view(word).substr(6));
            if (!command.priority)
                return FailedCommand("unknown priority '" + word.substr(6) +
                                     "'; use Highest, Higher, Normal, Lower, Lowest or Idle");
        } else if (StartsWith(word, "-outdir=")) {
            // "-outdir=" is 8 characters long, so a word of that size names no folder.
            if (word.size() == 8) return FailedCommand("missing folder after -outdir=");
            outputFolder = word.substr(8);
        } else {
            return FailedCommand("unknown option '" + word + "' (see --help)");
        }
    }
    // Has to wait for the end of the loop, as sources may stand before, between or after the
    // options.
    if (sources.empty()) return FailedCommand("no SOURCE files given (see --help)");
    for (const auto& source : sources) command.jobs.push_back({source, BladeOutputPath(source, outputFolder)});
    // Reached only when every check has passed; main encodes for this action alone.
    command.action = ToolAction::Encode;
    return command;
}

}  // namespace corvelle
