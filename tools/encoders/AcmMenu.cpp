// The menu's lists, prompts and answer checking.
#include "AcmMenu.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

#include "ArgumentWords.h"

namespace corvelle {
namespace {

// Prints numbered lists and turns the typed numbers into a copy of the defaults with the new
// choices filled in. The lists count from 1 and the arrays from 0; Choose converts between them.
// This array sets the order of the mode list, and AskAcmMenu's fallback index 1 points at
// JointStereo in it, so the two have to change together.
constexpr std::array<ChannelMode, 4> kModes{ChannelMode::Stereo, ChannelMode::JointStereo, ChannelMode::DualChannel,
                                            ChannelMode::Mono};

// The 0-based entry chosen; the default on an empty line or at the end of input.
std::size_t Choose(std::istream& in, std::ostream& out, std::size_t count, std::size_t defaultEntry) {
    for (;;) {
        out << "Choose 1-" << count << " [" << defaultEntry + 1 << "]: " << std::flush;
        std::string line;
        if (!std::getline(in, line)) {
            out << '\n';
            return defaultEntry;
        }
        line.erase(0, line.find_first_not_of(" \t\r"));
        // On a blank line the erase above has emptied the string; npos + 1 then wraps to 0, and
        // erasing from 0 does nothing.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty()) return defaultEntry;
        const auto number = ParseWholeNumber(line);
        // The lower bound matters: 0 would pass the upper one and become -1, a huge index after
        // the cast.
        if (number && *number >= 1 && static_cast<std::size_t>(*number) <= count)
            return static_cast<std::size_t>(*number - 1);
        out << "Please type a number from 1 to " << count << ".\n";
    }
}

template <typename List, typename Value>
std::size_t IndexOf(const List& list, const Value& value, std::size_t fallback) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? fallback : static_cast<std::size_t>(found - list.begin());
}

}  // namespace

AcmChoice AskAcmMenu(std::istream& in, std::ostream& out, const std::string& source, const AcmChoice& defaults,
                     bool askMode) {
    AcmChoice choice = defaults;
    out << "Format for '" << source << "'\nBitrate (kbit/s):\n";
    for (std::size_t i = 0; i < kLayer3Kbps.size(); ++i) {
        const std::string entry = std::to_string(i + 1) + ") " + std::to_string(kLayer3Kbps[i]);
        // Seven entries to a row, padded to 10 columns: 5 characters get 5 spaces. The cap of 9
        // leaves at least one space and keeps the unsigned subtraction from wrapping.
        out << (i % 7 == 0 ? "  " : "") << entry << std::string(10 - std::min<std::size_t>(entry.size(), 9), ' ')
            << (i % 7 == 6 ? "\n" : "");
    }
    // A default bitrate that is not in the list preselects index 8, shown as 9.
    choice.bitrateKbps = kLayer3Kbps[Choose(in, out, kLayer3Kbps.size(), IndexOf(kLayer3Kbps, defaults.bitrateKbps, 8))];
    if (askMode) {
        out << "Channel mode:\n";
        for (std::size_t i = 0; i < kModes.size(); ++i) out << "  " << i + 1 << ") " << ChannelModeName(kModes[i]);
        out << '\n';
        choice.mode = kModes[Choose(in, out, kModes.size(), IndexOf(kModes, defaults.mode, 1))];
    }
    return choice;
}

}  // namespace corvelle
