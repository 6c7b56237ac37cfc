// Parsing of tompg's options and their mapping onto the two layers' encoders.
#include "TompgCommandLine.h"

#include "ArgumentWords.h"

namespace corvelle {

// Turns tompg's argument words into a ToolCommand for one of three layers. Each option writes its
// own fields of a single EncodeSettings, so a repeated option overrides its earlier value. Nothing
// is checked across options here, for example -N together with -L2. A bad option returns a failure
// at once; otherwise SingleJobCommand checks the operands and builds the job.
const char kTompgHelp[] =
    "Usage: tompg SOURCE OUTPUT [-B KBITS] [-M0|-M1|-M2|-M3] [-L1|-L2] [-N4|-N8|-N12|-N16]\n"
    "             [-P0|-P1|-P2] [-A1|-A2]\n"
    "Encodes the WAV file SOURCE into the MPEG audio file OUTPUT (Layer III unless -L1 or -L2).\n"
    "\n"
    "  -B N    bitrate per channel in kbit/s, 8 to 192 (default 64); a stereo stream gets\n"
    "          twice N; the nearest bitrate the stream allows is used (\"-B64\" or \"-B 64\")\n"
    "  -M0     stereo   -M1 joint stereo   -M2 dual channel   -M3 mono (downmix)\n"
    "  -L1     MPEG Layer I (our own encoder)   -L2 Layer II (libtwolame)\n"
    "  -L3     Layer III (the default)\n"
    "  -P0 -P1 -P2  psychoacoustic effort: fast, normal, thorough. Layer III: encoder\n"
    "          quality 7, 3 or 2; Layer II: psychoacoustic model 0, 3 or 4; Layer I\n"
    "          has one masking model for all three\n"
    "  -A1     MPEG-1 sample rates (32, 44.1, 48 kHz)\n"
    "  -A2     MPEG-2 sample rates (16, 22.05, 24 kHz); the source is resampled\n"
    "  -N4 -N8 -N12 -N16  Layer I joint stereo: the subbands coded per channel, the\n"
    "          rest coded once for both (intensity stereo). Without it the encoder\n"
    "          chooses frame by frame; Layers II and III always choose themselves\n"
    "\n"
    "Without -A the Layer III encoder picks the sample rate for the bitrate; Layers I and II\n"
    "use MPEG-1 rates. SOURCE: PCM WAV of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.\n"
    "While OUTPUT is written it is held under an exclusive lock (flock); on failure no\n"
    "file is left behind. Exit status: 0 done, 1 failed, 2 bad command line.\n";

namespace {

// -P0, -P1, -P2 on each layer: fast, normal, thorough.
void ApplyModelEffort(int effort, EncodeSettings& settings) {
    // Both tables are indexed by effort without a bounds check, so it must be 0 to 2. For example,
    // -P2 gives LAME quality 2 and Layer II model 4.
    static constexpr int kLameQuality[] = {kLameFastQuality, kLameDefaultQuality, kLameHighQuality};
    static constexpr int kTwolameModel[] = {0, 3, 4};
    // Both layers' fields are set whatever the current layer is, because -L may come after -P on
    // the command line.
    settings.lameQuality = kLameQuality[effort];
    settings.layer2PsyModel = kTwolameModel[effort];
}

}  // namespace

ToolCommand ParseTompgCommand(const std::vector<std::string>& args) {
    ArgumentWords words(args);
    if (words.AsksForHelp()) return HelpCommand();
    EncodeSettings settings;
    // The bitrate counts per channel: RequestedTotalKbps multiplies it by the output channels, so
    // the default 64 asks for 128 kbit/s in stereo and 64 in mono.
    settings.bitrateKbps = 64;
    settings.bitratePerChannel = true;
    std::vector<std::string> operands;
    while (const auto option = words.NextOption(operands)) {
        const std::string& word = *option;
        if (word == "-M0" || word == "-M1" || word == "-M2" || word == "-M3") {
            static constexpr ChannelMode kModes[] = {ChannelMode::Stereo, ChannelMode::JointStereo,
                                                     ChannelMode::DualChannel, ChannelMode::Mono};
            // The digit is the index, so kModes must stay in the order of -M0 to -M3. The exact
            // word comparisons above keep it within the array.
            settings.mode = kModes[word[2] - '0'];
        } else if (word == "-L1" || word == "-L2" || word == "-L3") {
            settings.layer = word[2] - '0';
        } else if (word == "-N4" || word == "-N8" || word == "-N12" || word == "-N16") {
            // The number starts after "-N", so "-N12" gives 12. Only the four words listed get
            // here, so stoi always has digits to read.
            settings.jointBound = std::stoi(word.substr(2));
        } else if (word == "-P0" || word == "-P1" || word == "-P2") {
            ApplyModelEffort(word[2] - '0', settings);
        } else if (word == "-A1" || word == "-A2") {
            settings.version = word == "-A1" ? MpegVersionChoice::Mpeg1 : MpegVersionChoice::Mpeg2;
        } else if (const auto value = words.ValueOf(word, "-B")) {
            // The limits apply to one channel; 192 on a stereo stream requests 384 in total.
            const auto kbps = NumberInRange(*value, 8, 192);
            if (!kbps) return FailedCommand("bitrate '" + *value + "' must be 8 to 192 kbit/s per channel");
            settings.bitrateKbps = static_cast<int>(*kbps);
        } else if (word == "-B") {
            // Reached only when ValueOf gave no value for a bare -B.
            return FailedCommand("missing bitrate after -B");
        } else {
            return FailedCommand("unknown option '" + word + "' (see --help)");
        }
    }
    return SingleJobCommand(operands, settings);
}

}  // namespace corvelle
